/*
 * Holds the player's profile as one root object with a section for each kind of data, made blank
 * on first use. Loading, saving, first set-up and refreshing walk fixed lists of sections and
 * leave the work to them. The cloud text is a JSON object with some of the sections as members. A
 * restore parses it into a separate root and replaces the live one only when the whole text was
 * read, then saves, loads and refreshes in that order. Replacing or resetting the root destroys
 * its sections, so no reference to one may be kept across those calls.
 */
#include "game/profile/BaseUser.h"

#include <exception>
#include <functional>
#include <vector>

#include "engine/json/Json.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/DataVersion.h"
#include "game/profile/sections/EventData.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/sections/SocialData.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/sections/UserInfo.h"

namespace Data {

// The types are written with Data:: because BaseUser has methods of the same name, such as Daily
// and ShopData, which hide them in its scope.
struct BaseUser::Sections {
  std::unique_ptr<Data::Info> _i;
  std::unique_ptr<Data::Quest> _qe;
  std::unique_ptr<Data::Money> _mo;
  std::unique_ptr<Data::UserInfo> _user_info;
  std::unique_ptr<Data::ShopData> _shop_data;
  std::unique_ptr<Data::SocialData> _social;
  std::unique_ptr<Data::Daily> _daily;
  std::unique_ptr<Data::Accessory> _accessory;
  std::unique_ptr<Data::Guide> _gu;
  std::unique_ptr<Data::MineData> _crystalMine;
  std::unique_ptr<Data::EventData> _eventData;
  std::unique_ptr<Data::Setting> _se;
  std::unique_ptr<Data::AnalyticsData> _analytics;
  std::unique_ptr<Data::DataVersion> _data_version;
  std::unique_ptr<Data::TutorialData> _tutorial;
};

namespace {

// Gives a section that is never null: an empty field is filled with a default one first. Asking
// for a section is therefore enough to create it.
template <class T>
T& Make(std::unique_ptr<T>& field) {
  if (!field) field = std::make_unique<T>();
  return *field;
}

// The factory is asked first. Without one, or when it gives null, StoredEventData takes its place,
// so the section always exists.
std::unique_ptr<EventData> MakeEventData() {
  if (ProfileHooks::events) {
    if (auto made = ProfileHooks::events->MakeEventData()) return made;
    Log::Error("[Data] The events factory made nothing; the stored events are carried as they are");
  }
  return std::make_unique<StoredEventData>();
}

// Runs one section's step; a throw is logged and the other sections go on.
void Guarded(IData& section, const char* step, const std::function<void(IData&)>& run) {
  // Catches what derives from std::exception; anything else thrown still passes through and ends
  // the caller's loop.
  try {
    run(section);
  } catch (const std::exception& e) {
    Log::Error("[Data] " + std::string(step) + " of section \"" + section.key + "\" failed: " + e.what());
  }
}

// The cloud members in their order.
struct CloudMember {
  const char* name;
  IData& (*section)(BaseUser&);
};

// The members without which a cloud text is not a profile.
constexpr const char* kCoreCloudMembers[] = {"i", "mo"};

// Writing and parsing both use this table, so the names are the format of the text: after a
// rename, the member in an older text is no longer found. Settings, analytics, data version and
// tutorial are not in it. A new member also needs an Adopt line in ParseCopy and a place in
// SaveDataAfterRestore.
const std::vector<CloudMember>& CloudMembers() {
  static const std::vector<CloudMember> members = {
      {"i", [](BaseUser& u) -> IData& { return u.InfoData(); }},
      {"qe", [](BaseUser& u) -> IData& { return u.QuestData(); }},
      {"mo", [](BaseUser& u) -> IData& { return u.MoneyData(); }},
      {"ui", [](BaseUser& u) -> IData& { return u.UserInfoData(); }},
      {"sh", [](BaseUser& u) -> IData& { return u.ShopData(); }},
      {"so", [](BaseUser& u) -> IData& { return u.SocialData(); }},
      {"da", [](BaseUser& u) -> IData& { return u.Daily(); }},
      {"0", [](BaseUser& u) -> IData& { return u.Accessories(); }},
      {"1", [](BaseUser& u) -> IData& { return u.GuideData(); }},
      {"cm", [](BaseUser& u) -> IData& { return u.CrystalMine(); }},
      {"2", [](BaseUser& u) -> IData& { return u.EventData(); }},
  };
  return members;
}

// Takes a parsed section into the root's field of its class.
template <class T>
void Adopt(std::unique_ptr<T>& field, std::unique_ptr<IData>& parsed) {
  // Ownership moves only when the class fits; otherwise parsed keeps the section for the next try.
  // Once taken, parsed is null, the cast of null gives null, and the remaining calls do nothing.
  if (auto* typed = dynamic_cast<T*>(parsed.get())) {
    parsed.release();
    field.reset(typed);
  }
}

}  // namespace

BaseUser::BaseUser() : s_(std::make_unique<Sections>()) {}
// Defined here, where Sections is complete, because the unique_ptr must be able to delete it.
BaseUser::~BaseUser() = default;

// Makes a blank profile when there is none, so the first call after ResetInstance starts with
// empty sections.
BaseUser& BaseUser::Instance() {
  if (!instance_) instance_ = std::make_unique<BaseUser>();
  return *instance_;
}

void BaseUser::ResetInstance() {
  instance_.reset();
  // The number moves on so that one noted earlier no longer matches; LoadData raises it too.
  ++generation_;
}

Info& BaseUser::InfoData() { return Make(s_->_i); }
Quest& BaseUser::QuestData() { return Make(s_->_qe); }
Money& BaseUser::MoneyData() { return Make(s_->_mo); }
UserInfo& BaseUser::UserInfoData() { return Make(s_->_user_info); }
ShopData& BaseUser::ShopData() { return Make(s_->_shop_data); }
SocialData& BaseUser::SocialData() { return Make(s_->_social); }
Daily& BaseUser::Daily() { return Make(s_->_daily); }
Accessory& BaseUser::Accessories() { return Make(s_->_accessory); }
Guide& BaseUser::GuideData() { return Make(s_->_gu); }
MineData& BaseUser::CrystalMine() { return Make(s_->_crystalMine); }
// Does not use Make, because the class of this section is chosen by MakeEventData.
EventData& BaseUser::EventData() {
  if (!s_->_eventData) s_->_eventData = MakeEventData();
  return *s_->_eventData;
}
Setting& BaseUser::SettingData() { return Make(s_->_se); }
AnalyticsData& BaseUser::AnalyticData() { return Make(s_->_analytics); }
DataVersion& BaseUser::DataVersion() { return Make(s_->_data_version); }
TutorialData& BaseUser::TutorialData() { return Make(s_->_tutorial); }

// Leaves out the data version, which LoadVersionData loads; ReloadFromStore calls both.
std::string BaseUser::LoadData() {
  ++generation_;
  for (IData* section : std::initializer_list<IData*>{
           &AnalyticData(), &SocialData(), &Daily(), &InfoData(), &GuideData(), &CrystalMine(), &QuestData(),
           &MoneyData(), &SettingData(), &UserInfoData(), &ShopData(), &TutorialData(), &Accessories(), &EventData()}) {
    section->LoadAndInsertData();
  }
  return {};
}

void BaseUser::LoadUserInfoData() { UserInfoData().LoadAndInsertData(); }
void BaseUser::LoadSettingData() { SettingData().LoadAndInsertData(); }
void BaseUser::LoadVersionData() { DataVersion().LoadAndInsertData(); }

bool BaseUser::SaveData() {
  bool ok = true;
  for (IData* section : std::initializer_list<IData*>{
           &InfoData(), &QuestData(), &MoneyData(), &UserInfoData(), &ShopData(), &SocialData(), &Daily(),
           &Accessories(), &GuideData(), &CrystalMine(), &EventData(), &DataVersion(), &SettingData(),
           &AnalyticData(), &TutorialData()}) {
    // The call stands left of && so that every section is saved even after a failure. If the
    // quests fail, ok turns false, the money is still written, and the result stays false.
    ok = section->SaveData() && ok;
  }
  return ok;
}

// Writes the eleven sections the cloud text can carry. Settings are not among them, so they are
// set up afresh and saved. Analytics, data version and tutorial are not written here.
void BaseUser::SaveDataAfterRestore() {
  for (IData* section : std::initializer_list<IData*>{&InfoData(), &QuestData(), &MoneyData(), &UserInfoData(),
                                                       &ShopData(), &SocialData(), &Daily(), &Accessories(),
                                                       &GuideData(), &CrystalMine(), &EventData()}) {
    section->SaveData();
  }
  SettingData().InitData();
  SettingData().SaveData();
}

void BaseUser::InitData() {
  for (IData* section : std::initializer_list<IData*>{
           &SettingData(), &InfoData(), &GuideData(), &QuestData(), &MoneyData(), &CrystalMine(), &UserInfoData(),
           &ShopData(), &Accessories(), &AnalyticData(), &SocialData(), &Daily(), &DataVersion(), &TutorialData(),
           &EventData()}) {
    // Each section is guarded on its own, so one that throws does not keep the later ones from
    // being set up.
    Guarded(*section, "Init", [](IData& s) { s.InitData(); });
  }
}

void BaseUser::RefreshData() {
  Log::Info("[Data] BaseUser Refresh Data****************");
  for (IData* section : std::initializer_list<IData*>{&MoneyData(), &AnalyticData(), &InfoData(), &Daily(),
                                                       &GuideData(), &ShopData(), &UserInfoData(), &Accessories(),
                                                       &TutorialData(), &EventData()}) {
    Guarded(*section, "Refresh", [](IData& s) { s.RefreshData(); });
  }
  if (SoundManager::Instance) SoundManager::Instance->UpdateData();
  // Comes after the sections, so the hero cache is rebuilt from refreshed data.
  BaseData::Instance().UpdateCacheHero(-1);
  if (ProfileHooks::IsSignedIn()) ProfileHooks::social->InitAchievements();
  // Sent last, when the sections, the sound and the hero cache are up to date for whoever listens.
  SceneUtils::PostNotificationUpdateData();
}

void BaseUser::InsertData(const IChildrenData& data) {
  auto* root = const_cast<BaseUser*>(As<BaseUser>(data));
  // Data of another class is ignored, and so is the live root, which is already the profile.
  if (!root || root == instance_.get()) return;
  // The root becomes the profile: its sections move into a new instance.
  auto replacement = std::make_unique<BaseUser>();
  // Only the sections change hands: the caller's object stays valid and is left with the new
  // root's empty ones. The assignment below then destroys the previous profile.
  std::swap(replacement->s_, root->s_);
  instance_ = std::move(replacement);
}

void BaseUser::ReloadFromStore() {
  LoadData();
  LoadVersionData();
  RefreshData();
}

std::string BaseUser::GetDataCloud() {
  std::string text = "{";
  for (const CloudMember& member : CloudMembers()) {
    // At the first member the text is just "{", one character long, so no comma is written; each
    // later member gets one before it.
    if (text.size() > 1) text += ',';
    text += '"';
    text += member.name;
    text += "\":";
    text += member.section(*this).ToJsonText();
  }
  text += '}';
  return text;
}

std::string BaseUser::ToJsonText() const { return const_cast<BaseUser*>(this)->GetDataCloud(); }

// Builds a separate root and does not touch the live profile. Null is returned, with the reason in
// error, if the text is not a JSON object, a core member is missing or null, or any member cannot
// be read.
std::unique_ptr<IData> BaseUser::ParseCopy(std::string_view text, std::string& error) const {
  std::optional<engine::Json> json = engine::ParseJson(text, error);
  if (!json) return nullptr;
  if (!json->is_object()) {
    error = "expected an object";
    return nullptr;
  }
  // Every profile has its heroes and maps and its currencies; a text without
  // them would restore a blank profile over the player's.
  for (const char* core : kCoreCloudMembers) {
    auto found = json->find(core);
    if (found == json->end() || found->is_null()) {
      error = std::string("no profile: member \"") + core + "\" is missing";
      return nullptr;
    }
  }
  auto root = std::make_unique<BaseUser>();
  // A blank root that lends its sections: each parses the member of its own class, and the results
  // go to root.
  BaseUser prototypes;
  for (const CloudMember& member : CloudMembers()) {
    auto found = json->find(member.name);
    // A member other than the core ones may be absent or null; its section then starts blank. A
    // text with "i" and "mo" but no "qe" restores with empty quests.
    if (found == json->end() || found->is_null()) continue;
    std::unique_ptr<IData> parsed = member.section(prototypes).ParseCopy(engine::DumpJson(*found), error);
    if (!parsed) {
      error = "member \"" + std::string(member.name) + "\": " + error;
      return nullptr;
    }
    // At most one of these calls takes the section, the one whose field has its class.
    Sections& s = *root->s_;
    Adopt(s._i, parsed);
    Adopt(s._qe, parsed);
    Adopt(s._mo, parsed);
    Adopt(s._user_info, parsed);
    Adopt(s._shop_data, parsed);
    Adopt(s._social, parsed);
    Adopt(s._daily, parsed);
    Adopt(s._accessory, parsed);
    Adopt(s._gu, parsed);
    Adopt(s._crystalMine, parsed);
    Adopt(s._eventData, parsed);
  }
  return root;
}

// Every failure returns before the live root is touched, so the profile stays as it was. The error
// pointer may be null.
bool BaseUser::SetDataFromCloud(std::string_view data, std::string* error) {
  std::string why;
  if (data.empty()) {
    Log::Warning("[CLOUD] Data could is empty");
    why = "empty";
    if (error) *error = why;
    return false;
  }
  std::unique_ptr<IData> parsed = ParseCopy(data, why);
  if (!parsed) {
    Log::Error("[CLOUD] Restore text unreadable, the profile is unchanged: " + why);
    if (error) *error = why;
    return false;
  }
  // The old root stays alive until this call returns: it may be `this`.
  std::unique_ptr<BaseUser> old = std::move(instance_);
  // The cast fits because ParseCopy returns either null, ruled out above, or a BaseUser.
  instance_.reset(static_cast<BaseUser*>(parsed.release()));
  BaseUser& restored = *instance_;
  // Saved before the load: loading first would read the old stored sections over the restored
  // ones. The load also brings back sections the cloud text does not carry, such as analytics and
  // tutorial.
  restored.SaveDataAfterRestore();
  restored.LoadData();
  restored.RefreshData();
  return true;
}

// Counts how many of four rewards can be received now, from 0 to 4. Invite and share are tested on
// the daily record, like and join on the social one, each against its own limit; a share and a
// like open together give 2.
int BaseUser::GetCountNotifyFacebook(int maxShare, int maxInvite, int maxLike, int maxJoin) {
  const DailyFacebook& day = Daily().Facebook();
  const FacebookData& social = SocialData().Facebook();
  return (day.CheckCanReceiveInvite(maxInvite) ? 1 : 0) + (day.CheckCanReceiveShare(maxShare) ? 1 : 0) +
         (social.CheckCanReceiveLike(maxLike) ? 1 : 0) + (social.CheckCanReceiveJoin(maxJoin) ? 1 : 0);
}

}  // namespace Data
