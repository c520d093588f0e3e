// The saved-section contract. A section is one object of the profile stored
// as one JSON text under its own key; it is written by the operation that
// changes it, never on pause or quit.
//
// Loading (LoadAndInsertData) never stops at a bad section: the live section
// takes its defaults (InitData), the stored text is parsed into a fresh copy
// (its constructor first, then the members present) and the copy is taken
// over (InsertData). A text that does not parse, or a take-over that fails,
// leaves the section at its defaults, logs an error naming the section and
// keeps the stored text under UnreadableKey(), a key no section writes (the
// latest such copy), so nothing the player had is lost.
//
// Parsing has no side effects: only InsertData and the setters touch the
// device, the sound or other sections.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/config/meta/ProfileItem.h"

namespace Data {

class IData : public IChildrenData {
 public:
  IData() = default;
  explicit IData(std::string storageKey) : key(std::move(storageKey)) {}

  // The storage key; never written into JSON. Empty for the root.
  std::string key;

  // The text stored under the key, or the empty text.
  virtual std::string LoadData();
  // Writes the section's JSON under the key; false (logged) when the store
  // refused, in which case the next save writes it again.
  virtual bool SaveData();
  // SaveData, skipped when the store holds that text already (the loads and
  // refreshes that save, so an unchanged profile costs no disk flush).
  bool SaveDataIfChanged();
  // Deletes the entry under the key; nothing for an empty key.
  virtual void ClearData();

  // The section's JSON object as stored.
  virtual std::string ToJsonText() const = 0;
  // A fresh section of the same class filled from a JSON object text; null
  // with `error` set when the text does not parse or a member has the wrong type.
  virtual std::unique_ptr<IData> ParseCopy(std::string_view text, std::string& error) const = 0;

  // The guarded load described above; false when the stored text was kept aside.
  bool LoadAndInsertData();
  // The key under which an unreadable stored text of this section is kept.
  std::string UnreadableKey() const { return UnreadableKeyOf(key); }
  static std::string UnreadableKeyOf(std::string_view storageKey) { return std::string(storageKey) + ".unreadable"; }

 private:
  // The take-over of a parsed copy: false (logged, defaults given) when it threw.
  bool InsertGuarded(const IChildrenData& copy);
  void KeepAside(const std::string& text, std::string_view why);
};

// The JSON half of the contract for a section class T with JsonFields, over
// the section base Base (IData, or a base of several forms of one section);
// the definitions live in SectionJson.h, which each section's .cpp includes
// before instantiating SectionT<T> once.
template <class T, class Base = IData>
class SectionT : public Base {
 public:
  using Base::Base;
  std::string ToJsonText() const override;
  std::unique_ptr<IData> ParseCopy(std::string_view text, std::string& error) const override;
};

// The loaded copy as the section's own class, or null for another class.
template <class T>
const T* As(const IChildrenData& data) {
  return dynamic_cast<const T*>(&data);
}

}  // namespace Data
