/*
 * Counts four social actions, pays their rewards and draws a row for them. A successful answer
 * from the social service raises the action's count and recomputes its received flag; a payment
 * sets that flag, so the two together tell what is still owed. Like and join wait for
 * CheckReceive, which runs when the popup shows or the game resumes, while share and invite try to
 * pay as soon as they are answered. Both routes end in UpdateReward, which stores first and shows
 * the gift popup afterwards. Rows keep no state of their own: they show a change once RefreshRows
 * has run.
 */
#include "game/social/rewards/FacebookScene.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/QuestData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/SocialData.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/social/AnalyticsEvents.h"
#include "game/social/DravAnalytics.h"
#include "game/social/SocialManager.h"

namespace {

namespace PW = Gameplay::PopupWidgets;

const std::string kName = "FacebookScene";
constexpr engine::Color kGrey{0.5f, 0.5f, 0.52f, 1};
// The actions CheckReceive looks at, in the order their gifts are listed in the popup. LOGIN and
// LOGOUT are left out because they have neither a count nor a flag here.
constexpr std::array<FBType, 4> kSweepOrder = {FBType::LIKE, FBType::JOIN, FBType::INVITE, FBType::SHARE};

const char* Name(FBType type) {
  switch (type) {
    case FBType::LIKE: return "LIKE";
    case FBType::INVITE: return "INVITE";
    case FBType::SHARE: return "SHARE";
    case FBType::JOIN: return "JOIN";
    case FBType::LOGIN: return "LOGIN";
    case FBType::LOGOUT: return "LOGOUT";
    case FBType::NONE: break;
  }
  return "NONE";
}

// Null when the table is not loaded or has no row at the type's index, so callers must test the
// result; most of them then fall back to a limit or reward of 0.
std::shared_ptr<LocalData::FBItemData> Row(FBType type) {
  const Data::BaseData& store = Data::BaseData::Instance();
  const int index = static_cast<int>(type);
  if (!store.HasLocalData(LocalDataType::Facebook) || index >= store.GetNumberFromMap(LocalDataType::Facebook))
    return nullptr;
  return store.GetLocalData<LocalData::FBItemData>(LocalDataType::Facebook, index);
}

// Null while there is no SocialManager. The click handlers answer that with the error notice,
// while Create and OnApplicationPause just skip the set-up.
FacebookService* Service() { return SocialManager::Instance ? &SocialManager::Instance->Facebooks() : nullptr; }

void LogAnalytics(std::string_view name) {
  if (SocialManager::Instance) SocialManager::Instance->Analytics().LogEvent(name);
}

// Likes and joins sit in the social section and last for the whole game, invites and shares in the
// daily one. Both are looked up at each call instead of going through the scene's data and daily
// pointers.
Data::FacebookData& Likes() { return BaseUser::Instance().SocialData().Facebook(); }
Data::DailyFacebook& Today() { return BaseUser::Instance().Daily().Facebook(); }

int Count(FBType type) {
  switch (type) {
    case FBType::LIKE: return Likes().like;
    case FBType::JOIN: return Likes().join;
    case FBType::INVITE: return Today().invite;
    case FBType::SHARE: return Today().share;
    default: return 0;
  }
}

// A pointer, so that callers can both write the flag and learn from null that the type has no
// record. Count, Flag and SectionOf must agree on where a type lives, or a change would be saved
// in the wrong section.
bool* Flag(FBType type) {
  switch (type) {
    case FBType::LIKE: return &Likes().received_like;
    case FBType::JOIN: return &Likes().received_join;
    case FBType::INVITE: return &Today().received_invite;
    case FBType::SHARE: return &Today().received_share;
    default: return nullptr;
  }
}

// The section that holds the action's record.
Data::IData& SectionOf(FBType type) {
  if (type == FBType::LIKE || type == FBType::JOIN) return BaseUser::Instance().SocialData();
  return BaseUser::Instance().Daily();
}

}  // namespace

// ---- table copy ----

FBItem::FBItem(const LocalData::FBItemData& row)
    : Id(row.Id()), Type(row.Type()), Quantity(row.Quantity()), Gifts(row.Gifts()) {}

int FBItem::GetQuantityGift(int index, bool clamp) const {
  if (index >= 0 && index < static_cast<int>(Gifts.size())) return Gifts[static_cast<size_t>(index)];
  // With entries 10, 20, 30, index 5 gives 30 when clamped and 0 when not. A negative index takes
  // the same path, so -1 clamped also gives the last entry, not the first. An empty list gives 0
  // either way.
  return clamp && !Gifts.empty() ? Gifts.back() : 0;
}

// ---- cells and rows ----

void FBGiftItemUI::SetData(int quantity, const std::string& nameKey, bool received) {
  if (engine::Text* t = lbQuantity.Get()) t->SetText(std::to_string(quantity));
  if (engine::Text* t = lbName.Get()) t->SetText(LocalizeUtils::GetText(nameKey));
  const engine::Color text = received ? kGrey : colorText;
  // The handles may be empty: BuildRow leaves lb unset, for instance, so each one is tested before
  // use. Both colours are written every time, which lets a cell go back from grey to normal.
  for (engine::Handle<engine::Text>* label : {&lbQuantity, &lbName, &lb})
    if (engine::Text* t = label->Get()) t->SetColor(text);
  if (engine::Image* picture = image.Get()) picture->SetColor(received ? kGrey : engine::Color::White());
}

void FBGiftItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("lbQuantity", lbQuantity);
  visitor.Field("lbName", lbName);
  visitor.Field("lb", lb);
  visitor.Field("image", image);
  visitor.Field("colorText", colorText);
}

// Redraws the whole row from the table and the profile, so it can be called again after any
// change. A missing table row hides the gift cells and shows a limit and next reward of 0.
void FBItemUI::SetData(FBType type) {
  const std::shared_ptr<LocalData::FBItemData> row = Row(type);
  const int count = Count(type);
  const int limit = row ? row->Quantity() : 0;
  const int entries = row ? static_cast<int>(row->Gifts().size()) : 0;
  for (size_t i = 0; i < Gifts.size(); ++i) {
    FBGiftItemUI* cell = Gifts[i].Get();
    if (!cell) continue;
    const int index = static_cast<int>(i);
    // Cells beyond the table's entries are hidden, so a row may be built with more cells than it
    // needs. Entries beyond the built cells are simply not drawn.
    const bool shows = row && index < entries && (type == FBType::INVITE || type == FBType::SHARE);
    cell->gameObject().SetActive(shows);
    if (!shows) continue;
    // Invite cells are never greyed. Share cells grey out as they are used up, except the last,
    // whose reward goes on being paid for later shares: with 3 entries, 1 share greys cell 0, and
    // 2 or more grey cells 0 and 1. Share names count from 1, so cell 0 uses "social/share_1".
    if (type == FBType::INVITE)
      cell->SetData(row->GetQuantityGift(index, false), "social/friend", false);
    else
      cell->SetData(row->GetQuantityGift(index, false), "social/share_" + std::to_string(index + 1),
                    index < std::min(count, entries - 1));
  }
  if (engine::Text* t = lbCount.Get()) t->SetText(std::to_string(count) + " / " + std::to_string(limit));
  // The count of finished actions is also the index of the next one: after 1 action this shows
  // entry 1, the second reward. Past the end of the list it stays on the last entry.
  if (engine::Text* t = lbQuantity.Get()) t->SetText(std::to_string(row ? row->GetQuantityGift(count, true) : 0));
  if (engine::GameObject* done = receiveGo.Get()) done->SetActive(count >= limit);
}

void FBItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("lbQuantity", lbQuantity);
  visitor.Field("lbCount", lbCount);
  visitor.Field("receiveGo", receiveGo);
  visitor.Field("Gifts", Gifts);
}

// ---- screen ----

int FacebookScene::Limit(FBType type) {
  const std::shared_ptr<LocalData::FBItemData> row = Row(type);
  return row ? row->Quantity() : 0;
}

// The section decides from its own count and flag; only the limit comes from the table. Types
// without a record can never be paid.
bool FacebookScene::CheckCanReceive(FBType type) const {
  const int limit = Limit(type);
  switch (type) {
    case FBType::LIKE: return Likes().CheckCanReceiveLike(limit);
    case FBType::JOIN: return Likes().CheckCanReceiveJoin(limit);
    case FBType::INVITE: return Today().CheckCanReceiveInvite(limit);
    case FBType::SHARE: return Today().CheckCanReceiveShare(limit);
    default: return false;
  }
}

// True only when the count has gone past the limit. With a limit of 3, a count of 3 gives false,
// so the third action can still be paid, and 4 gives true. Without a table row it is false.
bool FacebookScene::CheckLimitCount(FBType type, int count) {
  if (!Row(type)) return false;
  return Limit(type) < count;
}

// Records new actions without paying them. The flag is recomputed after the count is raised:
// within the limit it is cleared, which makes the new action payable even if the one before was
// paid; past the limit it is set, as if already paid. Limit 3, count 2 plus 1 clears it; count 3
// plus 1 sets it.
void FacebookScene::SetDataCanReceive(FBType type, int added) {
  Log::Info(std::string("Set Count Data: ") + Name(type));
  bool* flag = Flag(type);
  if (!flag) return;
  int* count = nullptr;
  switch (type) {
    case FBType::LIKE: count = &Likes().like; break;
    case FBType::JOIN: count = &Likes().join; break;
    case FBType::INVITE: count = &Today().invite; break;
    case FBType::SHARE: count = &Today().share; break;
    default: return;
  }
  *count += added;
  *flag = CheckLimitCount(type, *count);
  // Saved before any payment is tried, so an action that was counted but not yet paid can be found
  // by a later CheckReceive.
  SectionOf(type).SaveData();
}

void FacebookScene::SetDataReceived(FBType type) {
  Log::Info(std::string("Set Receive Data: ") + Name(type));
  if (bool* flag = Flag(type)) {
    *flag = true;
    SectionOf(type).SaveData();
  }
}

void FacebookScene::SetDataReceived(const std::vector<FBType>& list) {
  for (FBType type : list) SetDataReceived(type);
}

// Gathers what is owed and pays it as one claim with one popup. Running it again is harmless to
// the totals, because a paid type has its flag set and is passed over.
void FacebookScene::CheckReceive() {
  Log::Info("[Tournament] Check receive");
  // Both lists are rebuilt in step, so that types[i] is the action that earned gifts[i]. An action
  // with no gift to pay is put in neither list and keeps its flag.
  types.clear();
  gifts.clear();
  for (FBType type : kSweepOrder) {
    const std::shared_ptr<LocalData::FBItemData> row = Row(type);
    if (!row || !CheckCanReceive(type)) continue;
    const bool daily = type == FBType::INVITE || type == FBType::SHARE;
    // The count already includes the action being paid, hence the minus 1: after the second like,
    // count 2 reads entry 1. Shares and invites past the end of the list repeat the last entry,
    // while likes and joins past it give 0 and are skipped.
    const int quantity = row->GetQuantityGift(Count(type) - 1, daily);
    if (quantity <= 0) continue;
    gifts.emplace_back(Data::BaseItem(0, quantity, row->Type()));
    types.push_back(type);
  }
  // Called even with empty lists, because UpdateReward also takes down the loading overlay.
  UpdateReward(types, gifts);
}

// The one place where rewards are granted. The lists are read before the popup opens, and what the
// popup needs later is copied.
void FacebookScene::UpdateReward(const std::vector<FBType>& list, const std::vector<Data::RewardItem>& rewards) {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideLoading();
  if (rewards.empty()) return;
  std::vector<Data::BaseItemRef> granted;
  // Copies are made so that the grant and the popup work on items that do not depend on the
  // caller's list.
  for (const Data::RewardItem& gift : rewards) granted.push_back(std::make_shared<Data::BaseItem>(gift));
  // The received flags and the rewards in one claim: a kill pays each once.
  const bool stored = ProfileClaim::Run("social rewards", [&](ProfileClaim& claim) {
    for (FBType type : list) {
      // Checked again inside the claim, just before the flag is set, so a type listed twice or
      // paid in the meantime is refused. The throw leaves before AddData, so nothing in the list
      // is granted, not even the gifts of types already passed.
      if (!CheckCanReceive(type)) throw std::runtime_error(std::string("reward no longer ready: ") + Name(type));
      SetDataReceived(type);
    }
    RewardUtils::AddData(granted, false);
    // Both sections are written whatever the list holds, since a sweep can mix likes and joins
    // with shares and invites.
    claim.Write(BaseUser::Instance().SocialData());
    claim.Write(BaseUser::Instance().Daily());
  });
  // Nothing was stored, so no gift popup is shown. Create takes the section pointers again and
  // every row is redrawn from the profile as it now stands, in case it differs from what the rows
  // show.
  if (!stored) {
    Create();
    RefreshAll();
    PopUpUtils::ShowNotifyError();
    return;
  }
  // The popup's callback runs later, when the scene may be gone, so it holds a handle and tests
  // it. The list is captured by value because it may be the member types, which the next
  // CheckReceive clears. The update notice is posted even without the scene, since other screens
  // may show the balance.
  engine::Handle<FacebookScene> self(this);
  PopUpUtils::ShowGiftPopup(std::any(granted), {}, [self, list] {
    if (self) self->RefreshRows(list);
    SceneUtils::PostNotificationUpdateData();
  });
}

// Pays a single action through the list version, so it gets the same check and claim. A quantity
// of 0 or less stops here and leaves the flag untouched.
void FacebookScene::UpdateReward(FBType type, const Data::RewardItem& gift) {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideLoading();
  if (gift.Quantity <= 0) return;
  Log::Info(std::string("reward finish: ") + Name(type) + " gift: " + std::to_string(gift.Quantity));
  UpdateReward(std::vector<FBType>{type}, std::vector<Data::RewardItem>{gift});
}

void FacebookScene::Create() {
  created_ = true;
  const Delegate<> restore(this, &FacebookScene::HandleRestoreData);
  // Create can run several times, from Start, OnShow and a failed claim. Removing the delegate
  // before adding it keeps a single registration.
  EventManager::OnRestoreData.Remove(restore);
  EventManager::OnRestoreData.Add(restore);
  data = &Likes();
  daily = &Today();
  if (FacebookService* service = Service()) service->InitFB();
}

void FacebookScene::RefreshRows(const std::vector<FBType>& list) {
  for (FBType type : list) {
    const auto index = static_cast<size_t>(type);
    // Items is indexed by the FBType value, so rows must be added in enum order. A type without a
    // row is ignored.
    if (index < Items.size())
      if (FBItemUI* row = Items[index].Get()) row->SetData(type);
  }
}

void FacebookScene::RefreshAll() { RefreshRows({FBType::LIKE, FBType::INVITE, FBType::SHARE, FBType::JOIN}); }

void FacebookScene::Start() {
  // Start and OnShow both test created_, so whichever comes first does the set-up and the other
  // does not repeat it.
  if (!created_) Create();
  RefreshAll();
}

void FacebookScene::OnDestroy() {
  // The delegate holds a plain pointer to this scene, so leaving it registered would let the event
  // call a destroyed object.
  EventManager::OnRestoreData.Remove(Delegate<>(this, &FacebookScene::HandleRestoreData));
}

void FacebookScene::OnShow() {
  // A restore only marks the scene through isRefreshData. The pointers and rows are renewed here,
  // before CheckReceive, so the sweep starts from a redrawn screen.
  if (!created_ || isRefreshData) {
    isRefreshData = false;
    Create();
    RefreshAll();
  }
  CheckReceive();
}

void FacebookScene::OnApplicationPause(bool paused) {
  // Taken down on pausing as well as on resuming, so an overlay raised before leaving for another
  // app does not stay up.
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideLoading();
  if (paused) return;
  // The sweep waits kSweepDelay after the return to the game, and only a popup that is active
  // starts it; a hidden one is swept by its next OnShow.
  if (isActiveAndEnabled())
    if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance)
      invoke->Invoke(this, &FacebookScene::CheckReceive, kSweepDelay);
  if (FacebookService* service = Service()) service->InitFB();
}

void FacebookScene::OnClickLikeButton() {
  LogAnalytics(AnalyticsEvents::FacebookLikeClick);
  FacebookService* service = Service();
  if (!service) return PopUpUtils::ShowNotifyError();
  engine::Handle<FacebookScene> self(this);
  // Only counts the like; the reward is left to CheckReceive. The answer may come after the scene
  // is destroyed, so the handle is tested before use.
  service->LikeFB([self](FBType type, FacebookResultCode code) {
    if (!self) return;
    if (code != FacebookResultCode::Success) return PopUpUtils::ShowNotifyError();
    if (type == FBType::LIKE) self->SetDataCanReceive(FBType::LIKE, 1);
    self->RefreshRows({FBType::LIKE});
  });
}

void FacebookScene::OnClickJoinGroupButton() {
  LogAnalytics(AnalyticsEvents::FacebookLikeJoin);
  FacebookService* service = Service();
  if (!service) return PopUpUtils::ShowNotifyError();
  engine::Handle<FacebookScene> self(this);
  service->JoinGroupFB([self](FBType type, FacebookResultCode code) {
    if (!self) return;
    if (code != FacebookResultCode::Success) return PopUpUtils::ShowNotifyError();
    if (type == FBType::JOIN) self->SetDataCanReceive(FBType::JOIN, 1);
    self->RefreshRows({FBType::JOIN});
  });
}

void FacebookScene::OnClickShareButton() {
  engine::Handle<FacebookScene> self(this);
  // Shares are counted per day, so the action goes through the synced-time check first. Two
  // callbacks are nested here, and each tests the handle again because the scene can go away
  // before either runs.
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (!self) return;
    LogAnalytics(AnalyticsEvents::FacebookLikeShare);
    FacebookService* service = Service();
    if (!service) return PopUpUtils::ShowNotifyError();
    // An answer that arrives after the popup closed is dropped.
    service->ShareFB([self](FBType type, FacebookResultCode code) {
      if (self && self->isActiveAndEnabled()) self->OnShareAnswer(type, code);
    });
  });
}

void FacebookScene::OnShareAnswer(FBType type, FacebookResultCode code) {
  if (code == FacebookResultCode::Error) return PopUpUtils::ShowNotifyError();
  if (type != FBType::SHARE || code != FacebookResultCode::Success) return;
  const std::shared_ptr<LocalData::FBItemData> row = Row(FBType::SHARE);
  // Read before the count is raised, while Today().share is still the index of this share: the
  // first share has count 0 and earns entry 0. Read after SetDataCanReceive it would give the next
  // share's reward.
  const Data::RewardItem gift(Data::BaseItem(0, row ? row->GetQuantityGift(Today().share, true) : 0,
                                             row ? row->Type() : 0));
  SetDataCanReceive(FBType::SHARE, 1);
  // A share past the limit is still counted, but SetDataCanReceive has then set the flag.
  if (CheckCanReceive(FBType::SHARE)) UpdateReward(FBType::SHARE, gift);
  RefreshRows({FBType::SHARE});
}

void FacebookScene::OnClickInviteButton() {
  engine::Handle<FacebookScene> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (!self) return;
    LogAnalytics(AnalyticsEvents::FacebookLikeInvite);
    FacebookService* service = Service();
    if (!service) return PopUpUtils::ShowNotifyError();
    service->InviteFB([self](FBType type, FacebookResultCode code) {
      if (self && self->isActiveAndEnabled()) self->OnInviteAnswer(type, code);
    });
  });
}

void FacebookScene::OnInviteAnswer(FBType type, FacebookResultCode code) {
  if (code == FacebookResultCode::Error) return PopUpUtils::ShowNotifyError();
  if (type != FBType::INVITE || code != FacebookResultCode::Success) return;
  FacebookService* service = Service();
  const int invited = service ? service->GetNumberInvite() : 0;
  const std::shared_ptr<LocalData::FBItemData> row = Row(FBType::INVITE);
  // One entry, picked by the count before this batch, is paid for each friend: 3 friends at an
  // entry of 20 give 60.
  const int quantity = invited * (row ? row->GetQuantityGift(Today().invite, true) : 0);
  // Leaves before anything is counted when nobody was invited or no reward is set. It also covers
  // a missing row, whose quantity is 0, so row is not null below.
  if (quantity <= 0) return;
  SetDataCanReceive(FBType::INVITE, invited);
  if (CheckCanReceive(FBType::INVITE)) UpdateReward(FBType::INVITE, Data::RewardItem(Data::BaseItem(0, quantity, row->Type())));
  RefreshRows({FBType::INVITE});
}

void FacebookScene::OnClickLoginFacebook() {
  FacebookService* service = Service();
  if (!service) return PopUpUtils::ShowNotifyError();
  // Replaces whatever callback the service held. The lambda captures nothing, so it may outlive
  // the popup.
  service->callback = [](FBType type, FacebookResultCode) {
    if (type == FBType::LOGIN) Log::Info("login finish");
  };
  service->AutoLogin();
}

void FacebookScene::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("Items", Items); }

// ---- building ----

namespace {

struct RowLook {
  FBType type;
  const char* title;
  const char* button;
  const char* picture;
  int cells;
};

FBItemUI& BuildRow(engine::Engine& e, engine::GameObject& parent, FacebookScene& scene, const RowLook& look, float y) {
  engine::GameObject& row =
      PW::Panel(e, (std::string("Row") + Name(look.type)).c_str(), parent, {0, y}, {1060, 104}, ShopWidgets::kCell);
  row.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto& ui = row.AddComponent<FBItemUI>();
  ShopWidgets::Picture(e, "Picture", row, {-475, 0}, {84, 84}, look.picture);
  engine::Text& title = PW::Label(e, "Title", row, {-310, 18}, {220, 40}, LocalizeUtils::GetText(look.title), 26);
  title.SetAlignment(engine::TextAnchor::MiddleLeft);
  ui.lbCount = &PW::Label(e, std::string("Count"), row, {-350, -24}, {140, 32}, 22);
  ui.lbCount->SetAlignment(engine::TextAnchor::MiddleLeft);
  engine::GameObject& done = PW::Part(e, "Done", row, {-250, -24}, {36, 36});
  ShopWidgets::Picture(e, "Check", done, {0, 0}, {36, 36}, "QuestIcons/check");
  ui.receiveGo = &done;
  // Cells are 70 wide and 76 apart, leaving gaps of 6. Five cells end at x = 199, just short of
  // the next-reward picture, which starts at 218; a sixth would overlap it.
  for (int i = 0; i < look.cells; ++i) {
    engine::GameObject& cellObject =
        PW::Panel(e, ("Gift" + std::to_string(i)).c_str(), row, {-140.0f + 76.0f * i, 0}, {70, 90}, {0.1f, 0.11f, 0.16f, 1});
    cellObject.GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto& cell = cellObject.AddComponent<FBGiftItemUI>();
    cell.image = &ShopWidgets::Picture(e, "Gem", cellObject, {0, 18}, {48, 48}, "SpentsIcons/gem_large");
    cell.lbQuantity = &PW::Label(e, std::string("Quantity"), cellObject, {0, -12}, {66, 22}, 18);
    cell.lbName = &PW::Label(e, std::string("Name"), cellObject, {0, -34}, {66, 20}, 13);
    cell.colorText = ShopWidgets::kGold;
    ui.Gifts.emplace_back(&cell);
  }
  // The next action's reward.
  ShopWidgets::Picture(e, "NextGem", row, {250, 0}, {64, 64}, "SpentsIcons/gem_large");
  ui.lbQuantity = &PW::Label(e, std::string("Quantity"), row, {310, 0}, {80, 40}, 28);
  ui.lbQuantity->SetColor(ShopWidgets::kGold);
  // The button keeps a handle and a copy of the type, because look is a reference into an array
  // that is gone once the scene is built.
  engine::Handle<FacebookScene> self(&scene);
  const FBType type = look.type;
  ShopWidgets::Button(e, "Button", row, {445, 0}, {160, 64}, LocalizeUtils::GetText(look.button), ShopWidgets::kBlue,
                      [self, type] {
                        if (!self) return;
                        switch (type) {
                          case FBType::LIKE: self->OnClickLikeButton(); break;
                          case FBType::JOIN: self->OnClickJoinGroupButton(); break;
                          case FBType::SHARE: self->OnClickShareButton(); break;
                          case FBType::INVITE: self->OnClickInviteButton(); break;
                          default: break;
                        }
                      });
  return ui;
}

}  // namespace

void FacebookScene::RegisterScene(engine::Engine& engine) {
  // Makes a repeated call do nothing. The function registered below runs when the scene is built,
  // not here.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName.c_str(), 30, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<FacebookScene>();
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 0}, {1120, 620}, ShopWidgets::kPanel);
    PW::Label(e, "Title", panel, {-200, 262}, {600, 60}, LocalizeUtils::GetText("facebook/title"), 38)
        .SetColor(ShopWidgets::kGold);
    engine::Handle<FacebookScene> self(&scene);
    ShopWidgets::Button(e, "ButtonLogin", panel, {220, 262}, {220, 56}, LocalizeUtils::GetText("facebook/login"),
                        {0.23f, 0.35f, 0.6f, 1}, [self] {
                          if (self) self->OnClickLoginFacebook();
                        });
    // Rows in FBType order, drawn like, join, share, invite from the top.
    const RowLook looks[] = {
        {FBType::LIKE, "facebook/like", "facebook/btn_like", "SocialIcons/like", 0},
        {FBType::INVITE, "facebook/invite", "facebook/btn_invite", "SocialIcons/invite", 5},
        {FBType::SHARE, "facebook/share", "facebook/btn_share", "SocialIcons/share", 3},
        {FBType::JOIN, "facebook/join", "facebook/btn_join", "SocialIcons/join", 0},
    };
    // Matched by index with looks, not sorted by height. Steps of 120 between rows 104 high leave
    // gaps of 16.
    const float rowY[] = {160, -200, -80, 40};
    for (int i = 0; i < 4; ++i) scene.Items.emplace_back(&BuildRow(e, panel, scene, looks[i], rowY[i]));
    AddCloseButton(e, panel, {450, 262}, {180, 56});  // in the header: the panel fills the corner
  });
}
