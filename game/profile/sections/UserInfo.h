// Who the player is towards the servers (stored key "user_info"): the
// platform login's user id (the "auth_token" header), the login provider,
// the ranking name, the login's own name, the two-letter country and
// language codes and the mail of the account linked now and before. The
// start-up chain, the server client and the tournament write the fields
// directly and save the section themselves.
#pragma once

#include <string>

#include "game/profile/sections/IData.h"

namespace Data {

class UserInfo : public SectionT<UserInfo> {
 public:
  UserInfo();

  std::string token_id;
  std::string name;
  std::string google_name;
  std::string country;
  std::string language;
  int auth_provider = 0;  // LoginProvider: GUEST 0, GOOGLE_PLAY_GAME 1, GAME_CENTER 2, FACEBOOK 3
  std::string Gmail;
  std::string GmailOld;
  // The game server said this login belongs to another player account (not stored).
  bool UserLoginOtherAccount = false;

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  void RefreshData() override { AutoSetData(); }

  bool CheckShowOldEmail() const { return !GmailOld.empty() && !Gmail.empty() && GmailOld != Gmail; }
  bool CheckAccountOldName(const std::string& mail) const { return !mail.empty() && !Gmail.empty() && mail != Gmail; }
  void SetAccountOldName(const std::string& mail) { GmailOld = mail; }
  void SetAccountName(const std::string& mail) { Gmail = mail; }
  void SetUserLoginOtherAccount(bool value) { UserLoginOtherAccount = value; }
  // Fills a missing country from the social hub and a missing language from
  // the settings; no save.
  void AutoSetData();
  bool CheckNeedSetCountry() const;
  bool CheckNeedSetLanguage() const;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("i", token_id);
    f.Field("n", name);
    f.Field("g", google_name);
    f.Field("c", country);
    f.Field("l", language);
    f.Field("a", auth_provider);
    f.Field("0", Gmail);
    f.Field("1", GmailOld);
  }
};

}  // namespace Data
