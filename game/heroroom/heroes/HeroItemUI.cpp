/*
 * Fills the hero cells and purchase buttons from profile records and shop rows, and loads and
 * draws the hero voices. A cell keeps only the hero's id and the callback; data() finds the record
 * again for each redraw, and a click passes the id on to OnSelect. The three buttons decide their
 * own visibility from the hero's lock and level, apart from whether a price row was given.
 * HeroVoices must be loaded before it can return a clip.
 */
#include "game/heroroom/heroes/HeroItemUI.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/names/BuildLimits.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/profile/BaseUser.h"

namespace HeroRoom {

namespace {

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Handle form of the above: a part that is unset or already destroyed is skipped, so a cell may
// lack any of them.
template <class T>
void Show(const engine::Handle<T>& part, bool on) {
  if (T* p = part.Get()) p->gameObject().SetActive(on);
}

// The outer index is the hero id, the inner lists hold that hero's sound names.
struct VoiceList {
  std::vector<std::vector<std::string>> heroes;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("heroes", heroes);
  }
};

}  // namespace

// ---- the hero cell ----

void HeroItemUI::Awake() {
  // The listener holds a handle instead of `this`, so a click arriving after the cell is gone does
  // nothing.
  engine::Handle<HeroItemUI> self(this);
  if (engine::Button* button = btn.Get())
    button->onClick().AddListener([self] {
      if (self) self->OnClickBtn();
    });
}

Data::HeroItem* HeroItemUI::data() const {
  return dataId >= 0 ? BaseUser::Instance().InfoData().GetHeroItem(dataId) : nullptr;
}

void HeroItemUI::DrawLevelAndLock(const Data::HeroItem& hero) {
  if (engine::Text* level = lbLevel.Get()) level->SetText(std::to_string(hero.Level));
  Show(imgLock, !hero.IsUnlocked());
}

void HeroItemUI::SetData(Data::HeroItem* hero, engine::SpriteRef icon, std::function<void(int)> callback, int) {
  // Without a hero the cell only forgets its id: the old picture, texts and callback stay, while
  // data() now returns null and RefreshData does nothing.
  dataId = hero ? hero->Id : -1;
  if (!hero) return;
  OnSelect = std::move(callback);
  if (engine::Image* image = img.Get()) image->SetSprite(std::move(icon));
  DrawLevelAndLock(*hero);
  UpdateBadge(hero->GetPointSkill());
}

void HeroItemUI::SetData(Data::HeroItem* hero, std::function<void(int)> callback, int) {
  dataId = hero ? hero->Id : -1;
  if (!hero) return;
  OnSelect = std::move(callback);
  if (engine::Image* image = img.Get()) image->SetSprite(PathUtils::LoadPicture(PathUtils::HeroIcon(hero->Id), true));
  DrawLevelAndLock(*hero);
  if (engine::Button* button = btn.Get()) button->SetInteractable(hero->IsUnlocked());
  Show(ImgBadge, false);
}

void HeroItemUI::RefreshData() {
  Data::HeroItem* hero = data();
  if (!hero) return;
  DrawLevelAndLock(*hero);
  UpdateBadge(hero->GetPointSkill());
}

void HeroItemUI::UpdateBadge(int count) { Show(ImgBadge, count > 0); }

void HeroItemUI::UpdateSelect(bool on) { Show(IsSelectedGo.Get(), on); }

void HeroItemUI::Select() {
  UpdateSelect(true);
  RefreshData();
}

// Given the same id, every cell but the matching one drops its frame, so a selection moves without
// knowing the previous one. Only the match redraws its level and lock.
void HeroItemUI::UpdateSelectRune(int heroId) {
  Data::HeroItem* hero = data();
  if (!hero) return;
  if (hero->Id != heroId) {
    UpdateSelect(false);
    return;
  }
  UpdateSelect(true);
  DrawLevelAndLock(*hero);
  Show(ImgBadge, false);
}

void HeroItemUI::OnClickBtn() {
  // A cell without a hero reports 0, not -1, so the callback never receives a negative id.
  if (OnSelect) OnSelect(dataId >= 0 ? dataId : 0);
}

void HeroItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("img", img);
  visitor.Field("imgLock", imgLock);
  visitor.Field("ImgBadge", ImgBadge);
  visitor.Field("lbLevel", lbLevel);
  visitor.Field("btn", btn);
  visitor.Field("IsSelectedGo", IsSelectedGo);
}

// ---- the buttons ----

void LevelUpButtonUI::SetData(const Data::HeroItem* hero, const LocalData::ShopItemData* row, int price) {
  // With a limit of 30, an owned hero at level 29 shows this button; at 30 it hides and
  // MaxLevelUpButtonUI's test becomes true.
  const bool shown = hero && hero->IsUnlocked() && hero->Level < BuildLimits().LimitMaxLevelHero;
  gameObject().SetActive(shown);
  // Visibility is settled before this return, so a missing row still shows or hides the button but
  // leaves the old price and icon.
  if (!row) return;
  if (engine::Text* label = priceLb.Get()) label->SetText(std::to_string(price));
  if (engine::Image* icon = iconImg.Get()) icon->SetSprite(PathUtils::GetIcon(row->ItemBuyType(), 0));
}

void LevelUpButtonUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("priceLb", priceLb);
  visitor.Field("iconImg", iconImg);
}

void MaxLevelUpButtonUI::SetData(const Data::HeroItem* hero) {
  gameObject().SetActive(hero && hero->Level >= BuildLimits().LimitMaxLevelHero);
}

void UnlockButtonUI::SetData(const Data::HeroItem* hero, const LocalData::ShopUnlockHeroItemData* row) {
  gameObject().SetActive(hero && !hero->IsUnlocked());
  if (!row) return;
  const std::string price = Widgets::Number(row->price);
  if (engine::Text* label = priceLb.Get()) label->SetText(price);
  if (engine::Text* label = priceOnlyBuyLb.Get()) label->SetText(price);
  // Both pairs of price and currency icon get the same values, whichever of them the layout shows.
  for (const auto& icon : {spentImg, spentOnlyBuyImg})
    if (engine::Image* image = icon.Get()) image->SetSprite(PathUtils::GetIcon(row->ItemBuyType(), 0));
}

void UnlockButtonUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("priceLb", priceLb);
  visitor.Field("priceOnlyBuyLb", priceOnlyBuyLb);
  visitor.Field("spentImg", spentImg);
  visitor.Field("spentOnlyBuyImg", spentOnlyBuyImg);
}

// ---- voices ----

engine::AudioClipRef HeroVoice::GetRandomVoice() const {
  // An empty list has no index to draw, so it must leave before the random pick.
  if (voices.empty()) return nullptr;
  return voices[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(voices.size())))];
}

engine::AudioClipRef HeroVoices::GetRandomVoice(int heroId) const {
  if (heroVoice.empty()) return nullptr;
  // With 10 entries, ids 12 and -1 both use entry 0. An id inside the list whose entry has no
  // clips gets null, not entry 0's voice.
  const size_t index = heroId >= 0 && static_cast<size_t>(heroId) < heroVoice.size() ? static_cast<size_t>(heroId) : 0;
  return heroVoice[index].GetRandomVoice();
}

void HeroVoices::Load(engine::Engine& e) {
  // Emptied first, so a failed reload leaves no clips from the earlier list.
  heroVoice.clear();
  const std::filesystem::path path = e.resources().root() / "config" / "hero_voices.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("[HeroRoom] no voice list at " + path.string() + "; heroes are silent");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<VoiceList> list = engine::FromJsonText<VoiceList>(text.str(), error);
  if (!list) {
    Log::Error("[HeroRoom] cannot read " + path.string() + ": " + error);
    return;
  }
  for (const auto& names : list->heroes) {
    HeroVoice voice;
    for (const std::string& name : names)
      if (engine::AudioClipRef clip = e.resources().LoadClip(name)) voice.voices.push_back(std::move(clip));
    // Added even when it holds no clips, because the position is the hero id: dropping an empty
    // entry 1 would give hero 1 the voices of hero 2.
    heroVoice.push_back(std::move(voice));
  }
}

}  // namespace HeroRoom
