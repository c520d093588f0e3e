/*
 * Draws one node of the world map from a star count and the last starred map index, and plays its
 * timed effects. Drawing has a fixed order: SetReference picks the campaign or challenge set of
 * widgets, then SetImageStar and SetImage fill the set that was picked. The timed effects are
 * routines on the engine's scheduler under this node's own tag, so StopEffects can end them before
 * a redraw, a new effect or destruction. Scale animations arrive separately as messages and run as
 * tweens. After a wait a routine reaches the node through a handle, since the node may have gone
 * meanwhile.
 */
#include "game/worldmap/map/ButtonMapUI.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Message.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/profile/BaseUser.h"

namespace {

const ConfigMap& Config() { return Data::BaseData::Instance().configMap; }

void Trigger(engine::Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Index 0 is the picture of a band in progress, 1 that of a full one. A list that is too short
// gives an empty string, which SetImage takes as "keep the current picture".
std::string Pick(const std::vector<std::string>& list, bool full) {
  const size_t index = full ? 1 : 0;
  return index < list.size() ? list[index] : std::string();
}

}  // namespace

void ButtonMapUI::OnDestroy() { StopEffects(); }

// The instance id keeps the tags of two nodes apart, so stopping one node's effects leaves the
// others running.
std::string ButtonMapUI::EffectTag() const { return "ButtonMapUI" + std::to_string(GetInstanceID()); }

void ButtonMapUI::StopEffects() { engine().routines().KillRoutines(EffectTag()); }

void ButtonMapUI::OnClickBtn() {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::POPUP_OPEN);
  const bool sound = IsSound;
  IsSound = false;  // the node's own sound instead of the click
  BaseButtonUI::OnClickBtn();
  IsSound = sound;
  if (onTap) onTap(*this);
}

bool ButtonMapUI::HandleMessage(engine::MessageId message, const engine::MessageArg& arg) {
  static const engine::MessageId kPulse("NodePulse"), kSettle("NodeSettle"), kRecall("NodeRecall"), kStar("StarPop");
  auto& tweens = engine().Service<engine::TweenManager>();
  engine::GameObject& node = gameObject();
  if (message == kPulse) {
    tweens.Kill(node);
    node.transform().SetLocalScale({1, 1, 1});
    tweens.PunchScale(node, {0.12f, 0.12f, 0}, 0.6f, 2, 0.5f);
  } else if (message == kSettle) {
    tweens.Kill(node);
    node.transform().SetLocalScale({1, 1, 1});
  } else if (message == kRecall) {
    tweens.Kill(node);
    node.transform().SetLocalScale({0.3f, 0.3f, 1});
    tweens.Scale(node, engine::Vec3{1, 1, 1}, 0.45f).SetEase(engine::Ease::OutBack);
  } else if (message == kStar) {
    const int index = arg.Int();
    engine::Image* star = index >= 0 && index < static_cast<int>(ListStar.size()) ? ListStar[static_cast<size_t>(index)].Get() : nullptr;
    if (star && star->gameObject().activeInHierarchy()) {
      tweens.Kill(star->gameObject());
      star->transform().SetLocalScale({1.8f, 1.8f, 1});
      tweens.Scale(star->gameObject(), engine::Vec3{1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
    }
  } else {
    return BaseButtonUI::HandleMessage(message, arg);
  }
  return true;
}

// ---- drawing ----

void ButtonMapUI::SetData(const Data::MapItem& record, int lastStarred) {
  data = record;
  hasData = true;
  // data is a copy, so clamping changes what this node draws and leaves the profile's record
  // alone.
  if (data.Star < 0 || data.Star > Config().MaxNumberStarChallenge) {
    Log::Warning("[WorldMap] map " + std::to_string(id) + " has " + std::to_string(data.Star) + " stars; clamped");
    data.Star = std::clamp(data.Star, 0, Config().MaxNumberStarChallenge);
  }
  const int star = data.Star;
  SetReference(star);
  idMapCurrent = lastStarred;
  // Ids count from 0 but are shown from 1: id 0 is drawn as "1".
  const std::string number = std::to_string(id + 1);
  if (lbIdMapNew) lbIdMapNew->SetText(number);
  if (lbIdMapCampaign) lbIdMapCampaign->SetText(number);
  if (lbIdMapChallenge) lbIdMapChallenge->SetText(number);
  numberStarHas = star;
  const bool revealed = lastStarred >= data.RequireMapId;
  // The map lies beyond the last starred one. With lastStarred 4, map 5 requiring map 4 is shown
  // as new, while map 6 requiring map 5 is hidden.
  if (lastStarred < data.Id) {
    SetImageStar(star);
    SetImage(star, revealed);
    if (!revealed) {
      gameObject().SetActive(false);
      return;
    }
    gameObject().SetActive(true);
    Trigger(myAnim.Get(), "new");
    return;
  }
  gameObject().SetActive(true);
  SetImageStar(star);
  SetImage(star, revealed);
  Trigger(myAnim.Get(), star == 0 ? "new" : "finish");
}

void ButtonMapUI::ReloadData(int lastStarred) {
  // A routine still waiting would later switch parts of the node on or off over the fresh drawing,
  // so it has to go first.
  StopEffects();
  // Before the first SetData there is no record to take the id from, so the node's own id is used.
  // A map without a record hides the node.
  const Data::MapItem* record = BaseUser::Instance().InfoData().GetMap(hasData ? data.Id : id);
  if (!record) {
    gameObject().SetActive(false);
    return;
  }
  SetData(*record, lastStarred);
}

// Must run before SetImageStar and SetImage, which write through img, ListStar and starsGo. With
// bands ending at 3, 6 and 9, a count of 7 to 9 takes the challenge widgets and 0 to 6 the
// campaign ones.
void ButtonMapUI::SetReference(int star) {
  const bool challenge = star > Config().MaxNumberStarHard && star <= Config().MaxNumberStarChallenge;
  img = challenge ? imgchallenge : imgCampaign;
  ListStar = challenge ? ListStarChallenge : ListStarCampaign;
  starsGo = challenge ? starChallengeGo : starCampaginGo;
  lbIdMap = challenge ? lbIdMapChallenge : lbIdMapCampaign;
}

// Turns all three panels off before turning one on, so a node that changes band doesn't show two.
// 0 stars give newGo, 6 give infoGo, 7 give challengeGo.
void ButtonMapUI::ShowInfo(int star) {
  SetActive(infoGo.Get(), false);
  SetActive(newGo.Get(), false);
  SetActive(challengeGo.Get(), false);
  if (star > Config().MaxNumberStarHard)
    SetActive(challengeGo.Get(), true);
  else if (star < 1)
    SetActive(newGo.Get(), true);
  else
    SetActive(infoGo.Get(), true);
}

void ButtonMapUI::SetImageStar(int star) {
  SetActive(starsGo.Get(), star > 0);
  if (star <= 0) return;
  const int challenge = Data::Info::GetNumberStar(star, Data::StarType::CHANGLLENGE);
  const int nightmare = Data::Info::GetNumberStar(star, Data::StarType::HARD);
  int number = Data::Info::GetNumberStar(star, Data::StarType::NORMAL);
  size_t sprite = 0;
  // The hardest mode with stars decides both count and colour: with challenge 0 and nightmare 2,
  // two icons are lit with picture 1, whatever the normal count is.
  if (challenge > 0) {
    number = challenge;
    sprite = 2;
  } else if (nightmare > 0) {
    number = nightmare;
    sprite = 1;
  }
  const std::string picture = sprite < listStarSprite.size() ? listStarSprite[sprite] : std::string();
  for (size_t i = 0; i < ListStar.size(); ++i) {
    engine::Image* image = ListStar[i].Get();
    if (!image) continue;
    image->gameObject().SetActive(static_cast<int>(i) < number);
    if (!picture.empty()) image->SetSpritePath(picture);
    // StarPop starts a star at 1.8, so a redraw restores the normal size.
    image->transform().SetLocalScale({1, 1, 1});
  }
}

// isNext matters just for a node without stars: true keeps it visible, false hides it. In the
// nightmare band, 5 stars take listHardSprite[0] and 6, the band's maximum, take
// listHardSprite[1].
void ButtonMapUI::SetImage(int star, bool isNext) {
  ShowInfo(star);
  const ConfigMap& c = Config();
  std::string picture;
  if (star > c.MaxNumberStarHard) {
    picture = Pick(_challengeSprites, star == c.MaxNumberStarChallenge);
  } else if (star > c.MaxNumberStarNormal) {
    picture = Pick(listHardSprite, star == c.MaxNumberStarHard);
  } else if (star > 0) {
    picture = Pick(listNormalSprite, star == c.MaxNumberStarNormal);
  } else if (!isNext) {
    gameObject().SetActive(false);
  }
  if (img && !picture.empty()) img->SetSpritePath(picture);
}

bool ButtonMapUI::CheckShowFlagCompleteNewMode(int oldStar, int newStar) {
  return Data::Info::GetStarMode(oldStar) != Data::Info::GetStarMode(newStar);
}

// ---- effects ----

void ButtonMapUI::ShowEffect(const std::any& value) {
  std::shared_ptr<Gameplay::RewardGamePlayData> result;
  // The result may come as a shared pointer or as a plain value. The plain one is copied into a
  // shared pointer, because the full effect still needs it after this call has returned.
  if (const auto* shared = std::any_cast<std::shared_ptr<Gameplay::RewardGamePlayData>>(&value))
    result = *shared;
  else if (const auto* plain = std::any_cast<Gameplay::RewardGamePlayData>(&value))
    result = std::make_shared<Gameplay::RewardGamePlayData>(*plain);
  if (!result) return;
  const int won = std::clamp(result->numberStar, 0, Config().MaxNumberStarChallenge);
  SetReference(won);
  const Data::MapItem* stored = BaseUser::Instance().InfoData().GetMap(Gameplay::StartGameData::selectedMapId());
  const int storedStar = stored ? stored->Star : 0;
  // The profile already holds the new stars, so "raised" compares with what the map had before.
  const int before = result->previousStar >= 0 ? result->previousStar : storedStar;
  // Winning no more stars than before plays nothing. Going from 2 to 3 stays in the normal band
  // and animates the stars alone; 3 to 4 changes band, which hides starsGo and so selects the full
  // effect below.
  if (won > before) {
    SetImage(won, false);
    SetImageStar(won);
    // A new difficulty band shows the whole node again, not only its stars.
    if (CheckShowFlagCompleteNewMode(before, won) && starsGo) starsGo->SetActive(false);
    StopEffects();
    if (starsGo && starsGo->activeInHierarchy())
      engine().routines().Run(IEStars(), EffectTag());
    else
      engine().routines().Run(IEFullEffect(result), EffectTag());
  }
  numberStarHas = storedStar;
}

engine::Routine ButtonMapUI::IEStars() {
  engine::Handle<ButtonMapUI> self(this);
  if (starsGo) starsGo->SetActive(false);
  co_await engine::WaitSeconds(kEffectDelay);
  // The node may have been destroyed during the wait, so from here on members are reached through
  // self and not through this.
  if (!self) co_return;
  if (self->starsGo) self->starsGo->SetActive(true);
  Trigger(self->myAnimStar.Get(), "idle");
}

// The node vanishes at once, returns with "recall" after 1 second, gets its stars at 1.5 and runs
// the result's callback at 2. Taking result by value keeps it alive across the waits.
engine::Routine ButtonMapUI::IEFullEffect(std::shared_ptr<Gameplay::RewardGamePlayData> result) {
  if (!result) co_return;
  engine::Handle<ButtonMapUI> self(this);
  gameObject().SetActive(false);
  if (starsGo) starsGo->SetActive(false);
  co_await engine::WaitSeconds(kEffectDelay);
  if (!self) co_return;
  self->gameObject().SetActive(true);
  Trigger(self->myAnim.Get(), "recall");
  co_await engine::WaitSeconds(kEffectStep);
  if (!self) co_return;
  if (self->starsGo) self->starsGo->SetActive(true);
  Trigger(self->myAnimStar.Get(), "idle");
  co_await engine::WaitSeconds(kEffectStep);
  if (!self) co_return;
  if (result->callback) result->callback(Gameplay::PopupCallbackType::Animation);
}

void ButtonMapUI::ShowEffectNew() {
  if (gameObject().activeInHierarchy()) return;
  SetReference(0);
  // The node stays hidden during the delay, so a second call passes the check above; stopping the
  // first routine leaves one running.
  StopEffects();
  engine().routines().Run(IENewMap(), EffectTag());
}

engine::Routine ButtonMapUI::IENewMap() {
  engine::Handle<ButtonMapUI> self(this);
  co_await engine::WaitSeconds(kEffectDelay);
  if (!self) co_return;
  if (self->starsGo) self->starsGo->SetActive(false);
  // Passing true keeps SetImage from hiding a node that has 0 stars.
  self->SetImage(0, true);
  self->gameObject().SetActive(true);
  Trigger(self->myAnim.Get(), "new");
}
