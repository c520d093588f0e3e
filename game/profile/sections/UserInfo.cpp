/*
 * Holds the player's identity fields and fills in missing locale codes. A refresh runs
 * AutoSetData, which replaces a code only when its check finds it unusable, so a valid stored
 * choice survives.
 */
#include "game/profile/sections/UserInfo.h"

#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/Setting.h"

namespace Data {

UserInfo::UserInfo() : SectionT(std::string(PlayerPrefsConstants::USER_INFO)) {}

void UserInfo::InitData() {
  token_id.clear();
  name.clear();
  google_name.clear();
}

void UserInfo::InsertData(const IChildrenData& data) {
  const UserInfo* stored = As<UserInfo>(data);
  if (!stored) return;
  token_id = stored->token_id;
  name = stored->name;
  country = stored->country;
  auth_provider = stored->auth_provider;
  language = stored->language;
  google_name = stored->google_name;
  Gmail = stored->Gmail;
  GmailOld = stored->GmailOld;
}

bool UserInfo::CheckNeedSetCountry() const { return country.size() != 2; }
// The value "iv" has two letters but still counts as missing. An empty string or "eng" fails on
// length, while "en" is kept.
bool UserInfo::CheckNeedSetLanguage() const { return language.size() != 2 || language == "iv"; }

void UserInfo::AutoSetData() {
  if (CheckNeedSetCountry()) {
    country = ProfileHooks::CountryCode();
    Log::Info("Init country: " + country);
  }
  if (CheckNeedSetLanguage()) {
    // Read from the settings section, so that section must hold the player's language before this
    // refresh runs.
    language = std::string(Language::LanguageCode(BaseUser::Instance().SettingData().GetLanguageType()));
    Log::Info("Init language: " + language);
  }
}

template class SectionT<UserInfo>;

}  // namespace Data
