/*
 * Moves a section between memory and the key-value store, and shields loading from text that
 * cannot be used.
 */
#include "game/profile/sections/IData.h"

#include <exception>

#include "game/foundation/Log.h"
#include "game/profile/PlayerPrefs.h"

namespace Data {

std::string IData::LoadData() { return key.empty() ? std::string() : PlayerPrefs::GetString(key); }

bool IData::SaveData() {
  if (key.empty()) return true;
  return PlayerPrefs::SetString(key, ToJsonText());
}

// HasKey is asked first so that an absent entry is written, not mistaken for equal text.
bool IData::SaveDataIfChanged() {
  if (key.empty()) return true;
  const std::string text = ToJsonText();
  if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key) == text) return true;
  return PlayerPrefs::SetString(key, text);
}

void IData::ClearData() {
  if (!key.empty()) PlayerPrefs::DeleteKey(key);
}

bool IData::LoadAndInsertData() {
  // Defaults come first because sections such as Guide only fill lists that already have their
  // size.
  InitData();
  const std::string text = LoadData();
  if (text.empty()) return true;
  std::string error;
  std::unique_ptr<IData> copy;
  try {
    copy = ParseCopy(text, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Reached with null both when ParseCopy reports an error and when it throws.
  if (!copy) {
    KeepAside(text, error);
    return false;
  }
  if (InsertGuarded(*copy)) return true;
  KeepAside(text, "it could not be taken over");
  return false;
}

bool IData::InsertGuarded(const IChildrenData& copy) {
  try {
    InsertData(copy);
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
  // The failed take-over may have changed some members already, so the defaults are set again; a
  // throw here is logged too.
  try {
    InitData();
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
  return false;
}

void IData::KeepAside(const std::string& text, std::string_view why) {
  Log::Error("[Data] Section \"" + key + "\" unreadable (" + std::string(why) + "); it starts from its defaults and " +
             "the stored text is kept under \"" + UnreadableKey() + "\"");
  PlayerPrefs::SetString(UnreadableKey(), text);
}

}  // namespace Data
