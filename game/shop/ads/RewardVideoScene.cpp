/*
 * Runs the screen on which finished videos earn the day's tiers of gifts. LoadUI collects the tier
 * rows and hands them to the cells with the number of videos left, from which a cell works out its
 * own state. A tap comes back through the cell's callback to HandleOnClick, which grants a waiting
 * gift or asks AdsManager for a video. HandleRewardVideo turns a finished video into a waiting
 * gift and UpdateReceivedData pays it out, so the saved mark in AdsData links the two steps. After
 * a grant LoadUI runs again to redraw the cells.
 */
#include "game/shop/ads/RewardVideoScene.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ShopData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/EnumNames.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/ads/AdsData.h"
#include "game/shop/ads/AdsManager.h"
#include "game/shop/hooks/ShopHooks.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
using LocalData::RewardVideoData;

constexpr int kFirstTier = static_cast<int>(RewardVideoType::WorldMapReward0);
constexpr int kNone = static_cast<int>(RewardVideoType::None);

// The table is indexed by the tier's number, so its order has to follow the numbers of
// RewardVideoType. Used for the error log only.
std::string TierName(int tier) {
  static constexpr std::string_view kNames[] = {"CampaignBonus",   "TournamentEnergy", "WorldMapReward0",
                                                "WorldMapReward1", "WorldMapReward2",  "None"};
  return NameOrNumber(kNames, tier);
}

Data::DailyAds& DayVideos() { return BaseUser::Instance().Daily().Ads(); }

// The video gifts' saved state, the manager's (a fresh one stands in without it).
AdsData& VideoData() {
  if (AdsManager::Instance) return AdsManager::Instance->Data();
  // Static, so repeated calls return the same object and a mark set by HandleRewardVideo is still
  // there when UpdateReceivedData reads it.
  static AdsData fallback;
  return fallback;
}

}  // namespace

// ---- a tier ----

void RewardVideoItemUI::SetData(int index, int videosLeft, const std::vector<LocalData::RewardItemDataRef>& gifts,
                                std::function<void(int)> action) {
  onClick = std::move(action);
  giftsData = gifts;
  // Without gifts the cell keeps its previous look; only the callback and the empty list have been
  // taken over.
  if (gifts.empty()) return;
  if (engine::Text* details = detailsLb.Get())
    details->SetText(LocalizeUtils::GetText("social/share_" + std::to_string(index + 1)));
  for (size_t k = 0; k < giftsUI.size(); ++k) {
    RewardItemUI* tile = giftsUI[k].Get();
    if (!tile) continue;
    // A tile with no gift behind it, or a null one, is hidden, so a tier with one gift shows one
    // tile.
    tile->gameObject().SetActive(k < gifts.size() && gifts[k]);
    if (k < gifts.size() && gifts[k]) tile->SetData(*gifts[k]);
  }
  shown_.claimText = LocalizeUtils::GetText("button/reward_video_claim");
  // -1 equals neither 0 nor 1, so unless SetStateBtn records a state below, the next ready test in
  // Update counts as a change and sets the button.
  shown_.interactable = -1;
  // The cell's place is compared with the videos already watched. If the day allows 3 and 2 are
  // left, watched is 1: cell 0 is received, cell 1 claimable and cell 2 locked.
  const int watched = Data::DailyAds::kVideosPerDay - videosLeft;
  SetStateBtn(index == watched, index < watched);
}

void RewardVideoItemUI::SetStateBtn(bool claimable, bool received) {
  if (engine::GameObject* claim = claimGo.Get()) claim->SetActive(!received);
  if (engine::GameObject* mark = waitGo.Get()) mark->SetActive(received);
  if (claimable) isCanUpdate = true;
  if (engine::Button* button = rewardBtn.Get(); button && claimGo) {
    SceneUtils::SetStateButton(*button, claimable, engine::Color::White());
    shown_.interactable = claimable ? 1 : 0;
    // A cell that can't be claimed gets its plain caption here. A claimable one leaves the caption
    // to Update, which chooses between it and the countdown.
    if (!claimable) ShopWidgets::SetText(watchText.Get(), shown_.claimText);
  }
}

void RewardVideoItemUI::OnClickBtn() {
  if (onClick) onClick(itemIndex);
}

void RewardVideoItemUI::Update() {
  if (!isCanUpdate) return;
  AdsManager* ads = AdsManager::Instance;
  // Without a manager the gap is placed just past the interval, so no countdown shows and the
  // button depends on a waiting gift alone.
  const double gap = ads ? ads->GetRemainingTimeToViewAds() : AdsManager::VIEW_ADS_INTERVAL + 1;
  if (gap > AdsManager::VIEW_ADS_INTERVAL) {
    ShopWidgets::SetText(watchText.Get(), shown_.claimText);
    // A waiting gift is granted without a video, so it needs none ready.
    const int ready = (ads && ads->IsCanShowAds()) || VideoData().RewardVideo().IsCanReceive() ? 1 : 0;
    // The button is touched only when its state differs from the last one recorded, since Update
    // runs again and again.
    if (engine::Button* button = rewardBtn.Get(); button && ready != shown_.interactable) {
      shown_.interactable = ready;
      SceneUtils::SetStateButton(*button, ready == 1, engine::Color::White());
    }
  } else {
    ShopWidgets::TextBuffer text;
    // The 1 added before the cut makes a part of a second count as a whole one: a gap of -12.4
    // gives 13.4 and passes 13 to Duration.
    ShopWidgets::SetText(watchText.Get(), text.Duration(static_cast<int64_t>(std::trunc(1 - gap))).view());
  }
}

// Only the widget links and itemIndex are visited. The callback, the gifts and the shown state
// come from SetData at run time.
void RewardVideoItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("detailsLb", detailsLb);
  visitor.Field("watchText", watchText);
  visitor.Field("giftsUI", giftsUI);
  visitor.Field("claimGo", claimGo);
  visitor.Field("waitGo", waitGo);
  visitor.Field("rewardBtn", rewardBtn);
  visitor.Field("itemIndex", itemIndex);
}

// ---- the screen ----

int RewardVideoScene::TierOfVideo(int videosLeft) {
  // With 3 videos left the default gives the first tier, 2 gives the second and 1 the third. Any
  // other count, 0 included, also falls to the first.
  switch (videosLeft) {
    case 2:
      return static_cast<int>(RewardVideoType::WorldMapReward1);
    case 1:
      return static_cast<int>(RewardVideoType::WorldMapReward2);
    default:
      return kFirstTier;
  }
}

void RewardVideoScene::LoadUI() {
  // The rows are read once and kept for later calls. They stay in table order, and cell k shows
  // the k-th row kept, so the table's order decides which tier stands where.
  if (gifts.empty()) {
    if (auto rows = Data::BaseData::Instance().GetAllLocalData<RewardVideoData>(LocalDataType::AdsRewardVideo)) {
      for (auto& row : *rows) {
        if (!row) continue;
        const int id = static_cast<int>(row->rewardId);
        if (id >= kFirstTier && id < kFirstTier + kTiers) gifts.push_back(row);
      }
    }
  }
  if (gifts.empty()) return;
  engine::Handle<RewardVideoScene> self(this);
  const int left = DayVideos().NumberRewardVideo();
  for (size_t k = 0; k < ItemsUI.size() && k < gifts.size(); ++k) {
    if (RewardVideoItemUI* cell = ItemsUI[k].Get()) cell->SetData(static_cast<int>(k), left, gifts[k]->GetGifts(), [self](int i) {
        if (self) self->HandleOnClick(i);
      });
  }
}

// The tapped index is ignored: the tier granted comes from the saved mark, and the tier of a new
// video from the day's count.
void RewardVideoScene::HandleOnClick(int /*index*/) {
  // Tested before the day's limit, because storing the gift has already changed the count.
  // Otherwise the gift of the day's last video could be held back by IsCanReward.
  if (VideoData().RewardVideo().IsCanReceive()) {
    UpdateReceivedData();
    return;
  }
  if (!DayVideos().IsCanReward()) return;
  engine::Handle<RewardVideoScene> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (!self) return;
    AdsManager* ads = AdsManager::Instance;
    // The same gap test as the cell's countdown, made again at the moment of showing. A gap equal
    // to the interval is still too early.
    if (!ads || !(ads->GetRemainingTimeToViewAds() > AdsManager::VIEW_ADS_INTERVAL)) {
      PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/no_video"));
      return;
    }
    // Raised before ShowAds, so that an answer given during the call itself is not dropped by
    // HandleRewardVideo.
    self->awaitingVideo_ = true;
    ads->ShowAds(AdsPlacementType::DAILY_GIFT, [self](AdShowResult result) {
      if (self) self->HandleRewardVideo(result);
    });
  });
}

void RewardVideoScene::HandleRewardVideo(AdShowResult result) {
  // One answer per video asked for.
  if (!std::exchange(awaitingVideo_, false)) return;
  switch (result) {
    case AdShowResult::Failed:
      PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/no_video"));
      return;
    case AdShowResult::Skipped:
      PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/skip_video"));
      return;
    case AdShowResult::Finished:
      break;
    default:
      return;
  }
  AdsData& ads = VideoData();
  // The watched video waits as a gift before anything is granted.
  const bool stored = ProfileClaim::Run("video watched", [&](ProfileClaim& claim) {
    AdsRewardVideoData& waiting = ads.RewardVideo();
    Data::DailyAds& day = DayVideos();
    // Returning here changes nothing: a gift already waiting keeps its tier and the day's count
    // stays as it was.
    if (waiting.IsCanReceive() || !day.IsCanReward()) return;
    // The tier has to be taken from the count before the next line changes it. With 2 videos left
    // it is WorldMapReward1.
    waiting.SetCanReceive(true, TierOfVideo(day.NumberRewardVideo()));
    day.SetNumberRewardVideo(1);
    claim.Write(ads);
    claim.Write(BaseUser::Instance().Daily());
  });
  if (!stored) {
    PopUpUtils::ShowNotifyError();
    return;
  }
  // A screen closed meanwhile grants it at its next tap.
  if (isActiveAndEnabled()) UpdateReceivedData();
}

void RewardVideoScene::UpdateReceivedData() {
  AdsData& ads = VideoData();
  AdsRewardVideoData& waiting = ads.RewardVideo();
  if (!waiting.IsCanReceive()) return;
  // Copied out first, because the claim below overwrites the saved type with -1.
  const int tier = waiting.ReceiveType();
  std::shared_ptr<RewardVideoData> row;
  const Data::BaseData& store = Data::BaseData::Instance();
  // The tier doubles as the row's index in the table, so it is checked against the table's size,
  // and the row found must then name the same tier in its rewardId.
  if (tier != kNone && tier >= 0 && store.HasLocalData(LocalDataType::AdsRewardVideo) &&
      tier < store.GetNumberFromMap(LocalDataType::AdsRewardVideo)) {
    row = store.GetLocalData<RewardVideoData>(LocalDataType::AdsRewardVideo, tier);
    if (row && static_cast<int>(row->rewardId) != tier) row = nullptr;
  }
  const bool stored = ProfileClaim::Run("video gift", [&](ProfileClaim& claim) {
    // Cleared even when no row was found. HandleOnClick looks at the mark first, so a tier without
    // a row would otherwise take up each later tap and no video could start.
    waiting.SetCanReceive(false, -1);
    claim.Write(ads);
    if (row) RewardUtils::AddData(row->GetGifts(), true);
  });
  if (!stored) {
    PopUpUtils::ShowNotifyError();
    return;
  }
  if (!row) {
    Log::Error("[Ads] Receive type error: " + TierName(tier));
    return;
  }
  // Redrawn before the popup opens, so the tiers behind it already show the new count.
  LoadUI();
  Shop::ShopHooks::SetShowPopupRewardVideo(true);
  EventDispatcherExtension::PostEvent(this, EventID::REWARD_VIDEO, std::any(static_cast<RewardVideoType>(tier)));
  PopUpUtils::ShowGiftPopup(std::any(row->GetGifts()));
}

namespace {

// Builds one cell and links its widgets. The cells stand 370 apart around the middle: k of 0, 1
// and 2 gives x of -370, 0 and 370.
RewardVideoItemUI& BuildTier(engine::Engine& e, engine::GameObject& parent, int k) {
  const engine::Vec2 size{340, 430};
  engine::GameObject& cell =
      PW::Panel(e, ("Tier" + std::to_string(k)).c_str(), parent, {-370.0f + 370.0f * k, -30}, size, ShopWidgets::kCell);
  auto& ui = cell.AddComponent<RewardVideoItemUI>();
  ui.itemIndex = k;
  engine::GameObject& header = PW::Panel(e, "Header", cell, {0, 180}, {size.x, 70}, {0.32f, 0.2f, 0.45f, 1});
  ui.detailsLb = &PW::Label(e, std::string("Details"), header, {0, 0}, {size.x - 20, 60}, 34);
  ShopWidgets::Picture(e, "Chest", cell, {0, 80}, {120, 110}, ("ShopIcons/video_chest_" + std::to_string(k)).c_str());
  // Two tiles at x -75 and 75. SetData fills no more than these, while the grant passes on the
  // row's whole gift list.
  for (int g = 0; g < 2; ++g) {
    engine::GameObject& tile = PW::Part(e, "Gift" + std::to_string(g), cell, {-75.0f + 150.0f * g, -45}, {130, 120});
    auto& reward = tile.AddComponent<RewardItemUI>();
    engine::Image& picture = ShopWidgets::Picture(e, "Picture", tile, {0, 15}, {110, 110}, "SpentsIcons/item_unknown");
    reward.image = &picture;
    engine::Text& quantity = PW::Label(e, std::string("Quantity"), tile, {0, -45}, {130, 36}, 28);
    quantity.SetColor(ShopWidgets::kGold);
    reward.lbQuantity = &quantity;
    ui.giftsUI.emplace_back(&reward);
  }
  engine::Text* caption = nullptr;
  engine::Handle<RewardVideoItemUI> self(&ui);
  engine::Button& claim = ShopWidgets::Button(e, "ButtonClaim", cell, {0, -165}, {260, 70}, "", ShopWidgets::kOrange,
                                              [self] {
                                                if (self) self->OnClickBtn();
                                              },
                                              &caption);
  ui.rewardBtn = &claim;
  ui.claimGo = &claim.gameObject();
  ui.watchText = caption;
  // Lies exactly over the claim button; SetStateBtn shows one of the two and hides the other.
  engine::GameObject& received = PW::Panel(e, "Received", cell, {0, -165}, {260, 70}, {0.15f, 0.4f, 0.2f, 1});
  ShopWidgets::Picture(e, "Check", received, {-90, 0}, {50, 50}, "ShopIcons/achieved");
  PW::Label(e, "Text", received, {30, 0}, {190, 60}, LocalizeUtils::GetText("rewardvideo/received"), 28);
  ui.waitGo = &received;
  return ui;
}

}  // namespace

void RewardVideoScene::RegisterScene(engine::Engine& engine) {
  // A second call leaves the first registration in place.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 30, "Backgrounds/world_map", 0.55f);
    auto& scene = root.AddComponent<RewardVideoScene>();
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 30}, {1180, 560}, ShopWidgets::kPanel);
    PW::Label(e, "Title", panel, {0, 240}, {800, 70}, LocalizeUtils::GetText("rewardvideo/title"), 40);
    // The cells are added in tier order, because LoadUI pairs them with the rows by position.
    for (int k = 0; k < kTiers; ++k) scene.ItemsUI.emplace_back(&BuildTier(e, panel, k));
    AddCloseButton(e, root, {540, -318});
    Shop::ShopHooks::BuildRewardVideoPanel(root);
  });
}
