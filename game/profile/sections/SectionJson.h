// The JSON definitions of SectionT, for the section .cpp files only (it pulls
// in the JSON library). Each section's .cpp ends with
// `template class Data::SectionT<Data::Money>;`.
#pragma once

#include "engine/json/Json.h"
#include "game/profile/sections/IData.h"

namespace Data {

template <class T, class Base>
std::string SectionT<T, Base>::ToJsonText() const {
  return engine::ToJsonText(static_cast<const T&>(*this));
}

template <class T, class Base>
std::unique_ptr<IData> SectionT<T, Base>::ParseCopy(std::string_view text, std::string& error) const {
  std::optional<T> copy = engine::FromJsonText<T>(text, error);
  if (!copy) return nullptr;
  return std::make_unique<T>(std::move(*copy));
}

}  // namespace Data
