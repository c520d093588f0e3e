#include "game/social/tournament/screens/TournamentPopups.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LanguageType.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/net/PlayerService.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/social/SocialManager.h"
#include "game/social/tournament/screens/TournamentScene.h"
#include "game/social/tournament/service/TournamentService.h"
#include "game/worldmap/language/SelectLanguageScene.h"

namespace Tournament {

namespace {

namespace PW = Gameplay::PopupWidgets;
using ShopWidgets::kGold;
using ShopWidgets::Picture;

constexpr engine::Color kTabActive{0.2f, 0.45f, 0.8f, 1};
constexpr engine::Color kTabInactive{0.14f, 0.16f, 0.22f, 1};
constexpr int kTilesPerRow = 4;
constexpr int kRewardRows = 8;

TournamentService& Service() { return TournamentService::Instance(); }
std::string Text(const char* key) { return LocalizeUtils::GetText(key); }

// A popup's canvas over a dimmed screen (the screen below stays in sight).
engine::GameObject& PopupRoot(engine::Engine& e, const char* name, int sortingOrder, float shade) {
  engine::Canvas& canvas = engine::CreateCanvas(e, name, sortingOrder);
  engine::GameObject& root = canvas.gameObject();
  root.AddComponent<SSRoot>();
  engine::GameObject& dim = engine::CreateUiObject(e, "Shade", &root);
  dim.GetComponent<engine::RectTransform>()->StretchToParent();
  dim.AddComponent<engine::Image>().SetColor({0, 0, 0, shade});
  return root;
}

void Close() {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
}

// A label and its value on one line of the result panel.
engine::Text& ResultLine(engine::Engine& e, engine::GameObject& panel, const char* name, const char* key, float y) {
  engine::Text& caption = PW::Label(e, std::string(name) + "Caption", panel, {-80, y}, {300, 44}, 28);
  caption.SetText(Text(key));
  caption.SetAlignment(engine::TextAnchor::MiddleLeft);
  engine::Text& value = PW::Label(e, std::string(name), panel, {170, y}, {220, 44}, 32);
  value.SetColor(kGold);
  value.SetAlignment(engine::TextAnchor::MiddleRight);
  return value;
}

}  // namespace

// ---- the result ----

void TournamentResultScene::OnSet(const std::any& value) {
  const auto* record = std::any_cast<GamePlayData>(&value);
  data = record ? std::optional<GamePlayData>(*record) : std::nullopt;
  for (engine::Text* label : {ScoreLb.Get(), EnemiesKilledLb.Get(), WaveLb.Get()}) ShopWidgets::SetText(label, "0");
}

void TournamentResultScene::OnShow() {
  isUpdateGem = false;
  UpdateData();
  LoadUI();
}

bool TournamentResultScene::GemsPaid() const { return isUpdateGem || (data && Service().IsRecordPaid(data->serial)); }

void TournamentResultScene::UpdateData() {
  if (!data || data->Score() == 0) return;
  TournamentService& service = Service();
  TournamentData& state = service.Data();
  const bool payGems = !GemsPaid();
  const GamePlayData record = *data;
  // The gems and the best score in one write; the mark of the record goes with them.
  const bool stored = ProfileClaim::Run("tournament result", [&](ProfileClaim& claim) {
    if (payGems && record.Gem() > 0) {
      const Data::BaseItem gems(0, record.Gem(), static_cast<int>(ItemType::Gem));
      RewardUtils::AddData(&gems, false, true);
    }
    state.SetBestScore(std::max(state.BestScore(), record.Score()));
    claim.Write(state);
  });
  if (stored && payGems) {
    isUpdateGem = true;
    service.SetRecordPaid(record.serial);
  }
  engine::Handle<TournamentResultScene> self(this);
  service.UpdateRanking(
      record,
      [self](int status) {
        if (status == 200) {
          PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("worldmap/update_score_complete"));
          return;
        }
        Log::Error("[Tournament] Update player data fail");
        if (Service().CheckDuringMaintenance()) {
          PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/server_maintain"));
          return;
        }
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("worldmap/require_connect_update"), [self](bool yes) {
          if (yes && self) self->UpdateData();
        });
      },
      true);
}

void TournamentResultScene::LoadUI() {
  if (data) {
    ShopWidgets::SetText(WaveLb.Get(), std::to_string(data->wave));
    ShopWidgets::SetText(EnemiesKilledLb.Get(), std::to_string(data->EnemyKill()));
    ShopWidgets::SetText(ScoreLb.Get(), std::to_string(static_cast<long long>(data->Score())));
    ShopWidgets::SetText(BestScoreLb.Get(), std::to_string(static_cast<long long>(data->BestScore())));
    ShopWidgets::SetText(gemLb.Get(), std::to_string(data->Gem()));
  }
  engine().time().SetTimeScale(0);
}

void TournamentResultScene::OnClickBtn() { Close(); }

void TournamentResultScene::OnHide() {
  engine().time().SetTimeScale(1);
  isUpdateGem = true;
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->GoHome();
}

void TournamentResultScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = PopupRoot(e, kName, 60, 0.6f);
    auto& scene = root.AddComponent<TournamentResultScene>();
    engine::Handle<TournamentResultScene> self(&scene);
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 10}, {640, 520}, ShopWidgets::kPanel);
    PW::Label(e, "Title", panel, {0, 214}, {560, 60}, Text("tournament/result_title"), 40).SetColor(kGold);
    Picture(e, "Trophy", panel, {0, 138}, {90, 90}, "Tournament/elo");
    scene.ScoreLb = &ResultLine(e, panel, "Score", "tournament/result_score", 66);
    scene.BestScoreLb = &ResultLine(e, panel, "BestScore", "tournament/result_best", 16);
    scene.WaveLb = &ResultLine(e, panel, "Wave", "tournament/result_wave", -34);
    scene.EnemiesKilledLb = &ResultLine(e, panel, "Kills", "tournament/result_kills", -84);
    scene.gemLb = &ResultLine(e, panel, "Gems", "tournament/result_gems", -134);
    Picture(e, "GemIcon", panel, {-256, -134}, {36, 36}, "SpentsIcons/gem_large");
    ShopWidgets::Button(e, "ButtonOk", panel, {0, -212}, {240, 70}, Text("tournament/result_ok"), ShopWidgets::kGreen,
                        [self] {
                          if (self) self->OnClickBtn();
                        });
  });
}

// ---- the rewards ----

std::string TournamentRewardItemUI::PlaceText(int starRate, int endRate) {
  if (starRate == -2) return "1st";
  if (starRate == -1) return "2nd-10th";
  return std::to_string(starRate) + "-" + std::to_string(endRate) + "%";
}

void TournamentRewardItemUI::SetTiles(const std::vector<TournamentConfig::Reward>& list) {
  for (std::size_t j = 0; j < listGift.size(); ++j) {
    RewardItemUI* tile = listGift[j].Get();
    if (!tile) continue;
    const bool shown = j < list.size();
    tile->gameObject().SetActive(shown);
    if (!shown) continue;
    const TournamentConfig::Reward& r = list[j];
    tile->SetTournamentSeasonReward(r, PathUtils::GetIcon(r.type, r.type == static_cast<int>(ItemType::Power) ? r.id : 0));
  }
}

void TournamentRewardItemUI::SetData(const std::vector<TournamentConfig::Reward>& list, int rankType) {
  ShopWidgets::SetText(RankNameLb.Get(), LocalizeUtils::GetText(RankNameKey(rankType)));
  if (engine::Image* icon = RankImg.Get()) {
    icon->gameObject().SetActive(true);
    icon->SetSpritePath(RankIconPath(rankType));
  }
  SetTiles(list);
}

void TournamentRewardItemUI::SetData(const std::vector<TournamentConfig::Reward>& list, int starRate, int endRate) {
  ShopWidgets::SetText(RankNameLb.Get(), PlaceText(starRate, endRate));
  if (engine::Image* icon = RankImg.Get()) icon->gameObject().SetActive(false);
  SetTiles(list);
}

namespace {

// The shown rows stacked from the top, as a vertical layout does.
void StackRows(const std::vector<engine::Handle<TournamentRewardItemUI>>& rows) {
  float y = 227;
  for (const auto& handle : rows) {
    TournamentRewardItemUI* row = handle.Get();
    if (!row || !row->gameObject().activeSelf()) continue;
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
    y -= 64;
  }
}

}  // namespace

void TournamentRewardsScene::OnShow() {
  if (ShopTabbarWidget* bar = tabbar.Get()) bar->SetSelected(bar->activeIndex);
}

bool TournamentRewardsScene::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  if (id != engine::MessageId("OnTabbarChanged")) return SSController::HandleMessage(id, arg);
  if (arg.Int() == 0) LoadUI();
  else LoadGrandUI();
  return true;
}

void TournamentRewardsScene::LoadUI() {
  if (!rewardsTaken) {
    rewardsTaken = true;
    const TournamentConfig& config = Service().Config();
    if (config.season && !config.season->rewards.empty()) rewards = config.season->rewards;
    else Log::Warning("[Tournament] No season rewards in the configuration");
  }
  engine::GameObject* container = layout.Get();
  if (!container) return;
  container->SetActive(rewards.has_value());
  if (!rewards) return;
  const int n = static_cast<int>(UIItems.size());
  for (int i = 0; i < n; ++i) {
    TournamentRewardItemUI* row = UIItems[static_cast<std::size_t>(i)].Get();
    if (!row) continue;
    const int tier = n - 1 - i;
    auto found = rewards->find(tier);
    row->gameObject().SetActive(found != rewards->end());
    if (found != rewards->end()) row->SetData(found->second, tier);
  }
  StackRows(UIItems);
}

void TournamentRewardsScene::BuildGrand(const TournamentConfig::GrandReward& grand, int rows,
                                        std::vector<std::vector<TournamentConfig::Reward>>& lists,
                                        std::vector<int>& rates) {
  for (int k = 0; k < rows; ++k) {
    const int key = k == 0 ? 0 : k == 1 ? 1 : k + 98;
    if (auto found = grand.rewards.find(key); found != grand.rewards.end()) lists.push_back(found->second);
    auto rate = [&](int index) {
      if (index >= 0 && index < static_cast<int>(grand.rate.size())) rates.push_back(grand.rate[static_cast<std::size_t>(index)]);
    };
    if (k == 0) {
      rates.push_back(-3);
    } else if (k == 1) {
      rates.push_back(-2);
    } else if (k == 2) {
      rates.push_back(-1);
      rate(0);
    } else {
      rate(k - 2);
    }
    if (k == rows - 1) rates.push_back(100);
  }
}

void TournamentRewardsScene::LoadGrandUI() {
  if (!grandBuilt_) {
    grandBuilt_ = true;
    const TournamentConfig& config = Service().Config();
    if (config.grandReward) {
      list.emplace();
      BuildGrand(*config.grandReward, grandNumberGift, *list, listRate);
    } else {
      Log::Warning("[Tournament] No grand-season rewards in the configuration");
    }
  }
  engine::GameObject* container = layout.Get();
  if (!container) return;
  container->SetActive(true);
  for (std::size_t i = 0; i < UIItems.size(); ++i) {
    TournamentRewardItemUI* row = UIItems[i].Get();
    if (!row) continue;
    const bool shown = list && i < list->size() && i < listRate.size();
    row->gameObject().SetActive(shown);
    if (!shown) continue;
    const int start = listRate[i] + 1;
    const int end = i + 1 < listRate.size() ? listRate[i + 1] : 100;
    row->SetData((*list)[i], start, end);
  }
  StackRows(UIItems);
}

void TournamentRewardsScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = PopupRoot(e, kName, 50, 0.65f);
    auto& scene = root.AddComponent<TournamentRewardsScene>();
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 0}, {900, 660}, ShopWidgets::kPanel);
    PW::Label(e, "Title", panel, {0, 296}, {600, 56}, Text("tournament/rewards_title"), 38).SetColor(kGold);
    engine::GameObject& bar = PW::Part(e, "Tabbar", panel, {0, 236}, {600, 56});
    bar.SetActive(false);
    const char* keys[] = {"tournament/rewards_season", "tournament/rewards_grand"};
    for (int i = 0; i < 2; ++i) {
      engine::Button& tab = PW::TextButton(e, ("Tab" + std::to_string(i)).c_str(), bar, {-150.0f + 300 * i, 0},
                                           {280, 52}, Text(keys[i]), kTabInactive, [] {});
      tab.gameObject().AddComponent<ShopTabbarTabWidget>().index = i;
    }
    auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
    tabbar.colorActive = kTabActive;
    tabbar.colorInactive = kTabInactive;
    tabbar.OnTabClickedListeners.push_back(&root);
    bar.SetActive(true);
    scene.tabbar = &tabbar;
    engine::GameObject& rows = PW::Part(e, "Layout", panel, {0, -50}, {860, 520});
    scene.layout = &rows;
    for (int i = 0; i < kRewardRows; ++i) {
      engine::GameObject& row = PW::Panel(e, "RewardRow", rows, {0, 227.0f - 64 * i}, {860, 58}, ShopWidgets::kCell);
      row.GetComponent<engine::Image>()->SetRaycastTarget(false);
      auto& item = row.AddComponent<TournamentRewardItemUI>();
      item.RankImg = &Picture(e, "Tier", row, {-390, 0}, {48, 48}, "");
      engine::Text& name = PW::Label(e, std::string("Name"), row, {-230, 0}, {240, 48}, 26);
      name.SetAlignment(engine::TextAnchor::MiddleLeft);
      item.RankNameLb = &name;
      for (int j = 0; j < kTilesPerRow; ++j) {
        engine::GameObject& tile = PW::Part(e, "Gift", row, {40.0f + 100 * j, 0}, {96, 56});
        auto& gift = tile.AddComponent<RewardItemUI>();
        gift.image = &Picture(e, "Picture", tile, {-22, 0}, {44, 44}, "");
        engine::Text& quantity = PW::Label(e, std::string("Quantity"), tile, {26, 0}, {54, 40}, 22);
        quantity.SetAlignment(engine::TextAnchor::MiddleLeft);
        gift.lbQuantity = &quantity;
        item.listGift.push_back(&gift);
      }
      scene.UIItems.push_back(&item);
    }
    AddCloseButton(e, panel, {420, 296});
  });
}

// ---- the name ----

void TournamentSetNameScene::OnSet(const std::any& value) {
  const auto* request = std::any_cast<TournamentSetNameData>(&value);
  OnClick = request ? request->callback : std::function<void(bool)>();
  isOk = false;
}

void TournamentSetNameScene::SetCountry(const std::string& code) {
  countryCode = PathUtils::IsCountryCode(code) ? code : std::string();
  if (FlagTileUI* flag = countryCodeImg.Get()) flag->SetCountry(countryCode);
}

void TournamentSetNameScene::OnShow() {
  sending_ = false;
  const Data::UserInfo& info = BaseUser::Instance().UserInfoData();
  std::string code = info.country;
  if (code.empty() && SocialManager::Instance) {
    code = SocialManager::Instance->countryCode;
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  SetCountry(code);
  if (engine::InputField* field = inputField.Get(); field && !info.name.empty()) field->SetText(info.name);
}

void TournamentSetNameScene::OnClickCountry() {
  SelectLanguageData request;
  request.type = SelectLanguageType::SetCountry;
  request.SplitCount = 7;
  for (const auto& [code, name] : Data::BaseData::Instance().GetCountries()) request.list.push_back(code);
  engine::Handle<TournamentSetNameScene> self(this);
  request.callback = [self](const std::string& code) {
    if (self && !code.empty()) self->SetCountry(code);
  };
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->PopUp(SceneNameConstants::SELECT_COUNTRY.data(), std::any(request));
}

void TournamentSetNameScene::OnClickBtn(bool ok) {
  if (!ok) {
    Close();
    return;
  }
  if (sending_) return;
  engine::InputField* field = inputField.Get();
  const std::string name = Trim(field ? field->text() : std::string());
  const std::size_t length = CharacterCount(name);
  if (length < kMinNameLength || length > kMaxNameLength) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText(
        "social/require_setname", {static_cast<int>(kMinNameLength), static_cast<int>(kMaxNameLength)}));
    return;
  }
  Data::UserInfo& info = BaseUser::Instance().UserInfoData();
  const std::string country = !countryCode.empty() ? countryCode : info.country;
  const std::string language(Language::LanguageCode(BaseUser::Instance().SettingData().GetLanguageType()));
  sending_ = true;
  engine::Handle<TournamentSetNameScene> self(this);
  PlayerService::Instance().UpdateUserInfo(
      name, country, language,
      [self, name, country, language](int code) {
        TournamentSetNameScene* popup = self.Get();
        if (!popup) return;
        popup->sending_ = false;
        if (code == 400) {
          Log::Info("[Tournament] Name exists: " + name);
          if (engine::InputField* input = popup->inputField.Get()) input->SetText("");
          PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/duplicate_name"));
          return;
        }
        if (code == 200) {
          popup->isOk = true;
          Data::UserInfo& user = BaseUser::Instance().UserInfoData();
          user.name = name;
          user.country = country;
          user.language = language;
          user.SaveData();
          EventManager::OnUserInfoChange.Invoke();
          Close();
          return;
        }
        if (SSSceneManager* stack = SSSceneManager::Instance())
          stack->Close(false, [] { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error")); });
      },
      true);
}

void TournamentSetNameScene::OnHide() {
  if (!OnClick) return;
  auto callback = std::move(OnClick);
  OnClick = nullptr;
  callback(isOk);
}

void TournamentSetNameScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = PopupRoot(e, kName, 55, 0.65f);
    auto& scene = root.AddComponent<TournamentSetNameScene>();
    engine::Handle<TournamentSetNameScene> self(&scene);
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 20}, {640, 400}, ShopWidgets::kPanel);
    PW::Label(e, "Title", panel, {0, 150}, {560, 56}, Text("tournament/setname_title"), 36).SetColor(kGold);
    PW::Label(e, "Hint", panel, {0, 96}, {580, 36}, Text("tournament/setname_hint"), 22);
    // The country: a flag tile that opens the country choice.
    engine::Button& countryButton = ShopWidgets::Button(e, "ButtonCountry", panel, {-230, 20}, {110, 72}, "",
                                                         ShopWidgets::kCell, [self] {
                                                           if (self) self->OnClickCountry();
                                                         });
    engine::GameObject& tile = PW::Panel(e, "Flag", countryButton.gameObject(), {0, 0}, {90, 56}, {0.3f, 0.3f, 0.35f, 1});
    tile.GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto& flag = tile.AddComponent<FlagTileUI>();
    flag.face = tile.GetComponent<engine::Image>();
    engine::Text& code = PW::Label(e, std::string("Code"), tile, {0, 0}, {90, 56}, 30);
    code.SetRichText(false);
    flag.code = &code;
    scene.countryCodeImg = &flag;
    // The name field.
    engine::GameObject& back = PW::Panel(e, "InputField", panel, {60, 20}, {420, 72}, {0.05f, 0.06f, 0.09f, 1});
    engine::Text& typed = PW::Label(e, std::string("Text"), back, {0, 0}, {400, 60}, 30);
    typed.SetRichText(false);
    typed.SetRaycastTarget(false);
    engine::Text& placeholder = PW::Label(e, std::string("Placeholder"), back, {0, 0}, {400, 60}, 26);
    placeholder.SetText(Text("tournament/setname_placeholder"));
    placeholder.SetColor({0.5f, 0.52f, 0.58f, 1});
    placeholder.SetRaycastTarget(false);
    auto& field = back.AddComponent<engine::InputField>();
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(40);
    scene.inputField = &field;
    ShopWidgets::Button(e, "ButtonCancel", panel, {-130, -120}, {220, 68}, Text("tournament/setname_cancel"),
                        ShopWidgets::kBlue, [self] {
                          if (self) self->OnClickBtn(false);
                        });
    ShopWidgets::Button(e, "ButtonOk", panel, {130, -120}, {220, 68}, Text("tournament/setname_ok"),
                        ShopWidgets::kGreen, [self] {
                          if (self) self->OnClickBtn(true);
                        });
  });
}

// ---- the rules ----

void TournamentRules::OnShow() {
  ShopWidgets::SetText(GrandSeasonLb.Get(), LocalizeUtils::GetFormattedText("tournament/rules_grand", {4}));
  ShopWidgets::SetText(LimitItemLb.Get(), LocalizeUtils::GetFormattedText("tournament/rules_items", {5}));
  ShopWidgets::SetText(GroupLb.Get(), LocalizeUtils::GetFormattedText("tournament/rules_group", {30, 5}));
}

void TournamentRules::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 40, "Backgrounds/world_map", 0.7f);
    auto& scene = root.AddComponent<TournamentRules>();
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 0}, {960, 560}, ShopWidgets::kPanel);
    PW::Label(e, "Title", panel, {0, 236}, {700, 56}, Text("tournament/rules_title"), 38).SetColor(kGold);
    auto line = [&](const char* name, float y) -> engine::Text& {
      engine::Text& label = PW::Label(e, std::string(name), panel, {0, y}, {880, 100}, 26);
      label.SetAlignment(engine::TextAnchor::MiddleLeft);
      return label;
    };
    engine::Text& season = line("SeasonLb", 140);
    season.SetText(Text("tournament/rules_season"));
    scene.GrandSeasonLb = &line("GrandSeasonLb", 40);
    scene.GroupLb = &line("GroupLb", -60);
    scene.LimitItemLb = &line("LimitItemLb", -160);
    AddCloseButton(e, panel, {450, 236});
  });
}

}  // namespace Tournament
