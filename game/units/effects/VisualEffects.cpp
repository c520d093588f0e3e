/*
 * Dresses and starts short visuals such as combat words, pick-ups, speech bubbles and blown-away
 * bodies. An Init fills in the picture, text, force or sound through handles that may be empty, in
 * which case that part is skipped, and BaseEffect::Init handles the common start. TextEffect
 * differs: it arms its own timer to push itself back. SpriteList serves it by loading each path
 * once and then picking one at random.
 */
#include "game/units/effects/VisualEffects.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitKinds.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// An empty clip or a missing sound manager means silence, so callers need no check of their own.
void PlayClip(const engine::AudioClipRef& clip) {
  if (clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}
}  // namespace

void SpriteList::Resolve(engine::Engine& engine) {
  if (resolved_) return;
  // Loading happens once: paths changed after this are not loaded, and ShowOne needs both lists to
  // have the same length.
  resolved_ = true;
  loaded_.clear();
  loaded_.reserve(paths.size());
  // A failed load is stored too, which keeps each index in loaded_ matched to its path.
  for (const std::string& path : paths) loaded_.push_back(engine.resources().LoadSprite(path));
}

bool SpriteList::ShowOne(engine::Engine& engine, engine::SpriteRenderer& renderer) {
  Resolve(engine);
  // An empty list has no valid index to pick, so the renderer keeps what it shows.
  if (paths.empty()) return false;
  const auto pick = static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(paths.size())));
  // A picture the data lacks keeps its path, for the window's stand-in.
  if (loaded_[pick])
    renderer.SetSprite(loaded_[pick]);
  else
    renderer.SetSpritePath(paths[pick]);
  return true;
}

// Combat words

void TextEffect::Awake() {
  size_t longest = atkSpeedText.size();
  for (SpriteList* list : {&explodeText, &magicText, &bowText, &meleeText, &critText, &headshotText}) {
    list->Resolve(engine());
    for (const std::string& path : list->paths) longest = std::max(longest, path.size());
  }
  // Room for the longest path is reserved up front, so switching words later should not need a
  // larger buffer.
  if (auto* r = myRenderer.Get()) r->ReserveSpritePath(longest);
}

SpriteList* TextEffect::ListOf(TEXT_TYPE type) {
  switch (type) {
    case TEXT_TYPE::EXPLODE: return &explodeText;
    case TEXT_TYPE::MAGIC: return &magicText;
    case TEXT_TYPE::BOW: return &bowText;
    case TEXT_TYPE::MELEE: return &meleeText;
    case TEXT_TYPE::CRIT: return &critText;
    case TEXT_TYPE::HEADSHOT: return &headshotText;
    // This word has a single path instead of a list; Init deals with it before asking here.
    case TEXT_TYPE::ATK_SPEED: break;
  }
  return nullptr;
}

void TextEffect::Init(TEXT_TYPE type) {
  if (auto* r = myRenderer.Get()) {
    if (type == TEXT_TYPE::ATK_SPEED) {
      r->SetSpritePath(atkSpeedText);
    } else if (SpriteList* list = ListOf(type)) {
      list->ShowOne(engine(), *r);
    }
    // Any other value keeps the picture it showed last.
  }
  // The + 1 makes the upper end reachable: a kMaxTilt of 10 gives whole degrees from -10 to 10.
  transform().SetLocalRotation(static_cast<float>(RandomUtils::Range(-kMaxTilt, kMaxTilt + 1)));
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  // BaseEffect::Init is not called on this path, so the return after liveTime is armed here.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseEffect::PushEffect, liveTime);
}

void TextEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  // Only the paths are exposed as data; the loaded sprites are derived from them in Resolve.
  v.Field("explodeText", explodeText.paths);
  v.Field("magicText", magicText.paths);
  v.Field("bowText", bowText.paths);
  v.Field("meleeText", meleeText.paths);
  v.Field("critText", critText.paths);
  v.Field("headshotText", headshotText.paths);
  v.Field("atkSpeedText", atkSpeedText);
}

// Pick-ups

void GemEffect::Init(int number, TYPE type) {
  const bool gem = type == TYPE::GEM;
  // Anything other than GEM shows the gold picture, and it plays no sound here.
  if (auto* picture = unit.Get()) picture->SetSpritePath(gem ? gemImage : goldImage);
  if (gem && SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::GEM_PICK);
  if (auto* text = textUI.Get()) {
    // Large enough for every 32-bit int: the prefix, a sign, ten digits and the terminator take 14
    // characters.
    char line[24];
    std::snprintf(line, sizeof line, "+ %d", number);
    text->SetText(line);
  }
  BaseEffect::Init();
}

void GemEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("textUI", textUI);
  v.Field("unit", unit);
  v.Field("gemImage", gemImage);
  v.Field("goldImage", goldImage);
}

// Speech bubbles

void DialogEffect::Init(const std::string& text) {
  content = text;
  if (auto* t = myText.Get()) t->SetText(content);
  BaseEffect::Init();
}

void DialogEffect::Init(const std::string& text, engine::Color bubble, engine::Color words, DIALOG_POSITION pos) {
  dialogColor = bubble;
  textColor = words;
  if (auto* r = myRenderer.Get()) r->SetColor(dialogColor);
  if (auto* t = myText.Get()) t->SetColor(textColor);
  // Hands over to the text-only overload, which also runs BaseEffect::Init. That overload sets no
  // colours, so used alone later it keeps the ones applied last.
  Init(text);
  if (auto* anim = myAnim.Get()) anim->SetInteger("pos", static_cast<int>(pos));
}

void DialogEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("dialogColor", dialogColor);
  v.Field("textColor", textColor);
  v.Field("myText", myText);
}

// Final wave

void FinalWaveEffect::Init() {
  BaseEffect::Init();
  PlayClip(finalWave.Get(engine().resources()));
}

void FinalWaveEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  finalWave.VisitField(v, "finalWave");
}

// Blown away

void FlyAwayEffect::Init(int direction, BaseUnit* who) {
  if (who) {
    auto* own = myRenderer.Get();
    auto* theirs = who->myRenderer.Get();
    if (own && theirs) {
      // By path when there is one (a frame set by the animator carries its path): loaded
      // when drawn, not in the blast's frame.
      if (!theirs->spritePath().empty())
        own->SetSpritePath(theirs->spritePath());
      else
        own->SetSprite(theirs->sprite());
    }
    // Undoes the unit's effect point: for an offset of 0.5 upward the part sits 0.5 lower, so an
    // effect placed at that point draws the body where the unit stood.
    if (auto* part = go.Get()) part->transform().SetLocalPosition(engine::Vec3{} - who->effectPoint);
  }
  if (auto* body = myRigidbody.Get()) {
    // Only the sideways force takes the direction: with a range of 2 to 4, a direction of -1 gives
    // -2 to -4, and 0 gives a purely vertical push.
    const float x = static_cast<float>(direction) * RandomUtils::Range(minX, maxX);
    body->AddForce({x, RandomUtils::Range(minY, maxY)});
  }
  if (auto* anim = myAnim.Get()) anim->SetInteger("direction", direction);
  BaseEffect::Init();
}

void FlyAwayEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  v.Field("go", go);
  v.Field("minX", minX);
  v.Field("maxX", maxX);
  v.Field("minY", minY);
  v.Field("maxY", maxY);
}

// Rebirth

void HeroRebornEffect::Init() {
  BaseEffect::Init();
  // Switched on before Play, so the particles start on an active object.
  gameObject().SetActive(true);
  if (auto* p = particle.Get()) p->Play();
}

void HeroRebornEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("particle", particle);
  v.Field("timeDelay", timeDelay);
}

void ThraldinRebornEffect::Init() {
  BaseEffect::Init();
  gameObject().SetActive(true);
  if (auto* p = particle.Get()) p->Play();
}

void ThraldinRebornEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("particle", particle);
}

// Impact

void ImpactEffect::Init() {
  BaseEffect::Init();
  // The handle may hold a component without the clip interface; the cast then gives null and
  // nothing is played.
  if (auto* sounds = dynamic_cast<ISoundClips*>(impactSound.Get())) PlayClip(sounds->GetClip(-1));
}

void ImpactEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("impactSound", impactSound);
}

// Explosion parts

void MagicExplodeEffect::SetData(engine::Vec3 at, engine::Vec3 body) {
  position = at;
  bodyPosition = body;
  // The effect moves first and its parts afterwards, so a part that is its child still ends at its
  // own world position.
  SetPosition(position);
  if (auto* p = positionGo.Get()) p->transform().SetPosition(position);
  if (auto* b = bodyPositionGo.Get()) b->transform().SetPosition(bodyPosition);
}

void MagicExplodeEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("positionGo", positionGo);
  v.Field("bodyPositionGo", bodyPositionGo);
}

// Spread

void SpreadEffect::Init() {
  BaseEffect::Init();
  for (auto& part : list)
    if (auto* anim = part.Get()) anim->SetTrigger("idle");
}

void SpreadEffect::StopEffect() {
  // Pending timers are cancelled before the push, or one of them could push the effect again after
  // it has gone back.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  PushEffect();
}

bool SpreadEffect::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  // The id is built once, on the first message. Only this message is handled here, and true
  // reports that; others go to the base.
  static const engine::MessageId kStop("StopEffect");
  if (id != kStop) return BaseEffect::HandleMessage(id, arg);
  StopEffect();
  return true;
}

void SpreadEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("list", list);
}

void ExplodeEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("aboveTf", aboveTf);
  v.Field("underTf", underTf);
}
