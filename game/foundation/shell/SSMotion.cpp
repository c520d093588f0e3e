/*
 * Turns a transition call into motion by storing start and end values, then working out the pose
 * in Update from real elapsed time. The rect and scale transitions measure from one start stamp,
 * while the clip transition adds up frame deltas and samples a frozen animator. Update sets
 * m_State back to NO_ANIM when a move is over. Nothing here reports the end to a caller, who has
 * to wait for the seconds given by the Time methods. Start plays the show transition by itself
 * only when no screen stack is registered.
 */
#include "game/foundation/shell/SSMotion.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ServiceHooks.h"

namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

double SSMotion::RealNow() const { return engine().time().realtimeSinceStartup(); }

// SSSceneManager registers itself in this hook in Awake and takes itself out when it goes.
bool SSMotion::NoManager() { return ServiceHooks::screenStack == nullptr; }

// ---- rect transitions ----

void SSuGUIBaseAnimation::Awake() { m_RectTrans = GetComponent<engine::RectTransform>(); }

void SSuGUIBaseAnimation::Start() {
  if (NoManager()) PlayShow();
}

// Looks again while the handle is empty, so a call made before Awake works too. Gives null on an
// object without a RectTransform, hence the checks in the Update methods.
engine::RectTransform* SSuGUIBaseAnimation::Rect() {
  if (!m_RectTrans) m_RectTrans = GetComponent<engine::RectTransform>();
  return m_RectTrans.Get();
}

engine::Vec2 SSuGUIBaseAnimation::ScreenSize() const {
  const auto& app = engine().app();
  return {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

void SSuGUIBaseAnimation::Reset(AnimType) { Rect(); }

// A play during a running move replaces it: the next Update continues from the new start position,
// not from where the rect was.
void SSuGUIBaseAnimation::Play(AnimType kind, engine::Vec2 from, engine::Vec2 to) {
  m_State = kind;
  m_Time = RealNow();
  m_MaxTime = COMMON_TIME;
  m_Start = from;
  m_End = to;
}

void SSuGUIBaseAnimation::Update() {
  if (m_State == AnimType::NO_ANIM) return;
  const float t = Elapsed();
  // Clamped so a late frame lands exactly on m_End: 0.3 s into 0.25 s gives 1.2, used as 1. The
  // end test follows the move, so the last pose is written first.
  if (auto* rect = Rect()) rect->SetAnchoredPosition(engine::Vec2::Lerp(m_Start, m_End, Clamp01(t / m_MaxTime)));
  if (t >= m_MaxTime) m_State = AnimType::NO_ANIM;
}

void SSuGUIHorizontalSlideAnimation::PlayShow() { Play(AnimType::SHOW, {ScreenSize().x, 0}, {0, 0}); }
void SSuGUIHorizontalSlideAnimation::PlayHide() { Play(AnimType::HIDE, {0, 0}, {ScreenSize().x, 0}); }

// Half the width as a whole number, as the device reports whole pixels.
void SSuGUIHorizontalSlideAnimation::PlayShowBack() {
  // A width of 1125 gives 562, since the division is done before the cast.
  const float half = static_cast<float>(engine().app().screenWidth / 2);
  Play(AnimType::SHOW_BACK, {-half, 0}, {0, 0});
}
void SSuGUIHorizontalSlideAnimation::PlayHideBack() {
  const float half = static_cast<float>(engine().app().screenWidth / 2);
  Play(AnimType::HIDE_BACK, {0, 0}, {-half, 0});
}

// On a screen 1920 high, FROM_BOTTOM starts at y = -1920 and rises to 0; FROM_TOP starts at +1920
// and comes down.
void SSuGUIVerticalSlideAnimation::PlayShow() { Play(AnimType::SHOW, {0, Sign() * ScreenSize().y}, {0, 0}); }
void SSuGUIVerticalSlideAnimation::PlayHide() { Play(AnimType::HIDE, {0, 0}, {0, Sign() * ScreenSize().y}); }

void SSuGUIVerticalSlideAnimation::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("m_Direction", m_Direction);
}

// ---- scale transition ----

void SSuGUIScaleAnimation::Reset(AnimType kind) {
  Rect();
  // Set before the frame the stack waits between Reset and play, so the popup is not seen at full
  // size during it.
  if (kind == AnimType::SHOW) transform().SetLocalScale(engine::Vec3{0, 0, 0});
  if (kind == AnimType::HIDE) transform().SetLocalScale(engine::Vec3{1, 1, 1});
}

void SSuGUIScaleAnimation::PlayScale(AnimType kind, engine::Vec3 from, engine::Vec3 to, float overshootShare) {
  m_State = kind;
  m_Time = RealNow();
  m_MaxTime = COMMON_TIME;
  m_StartV3 = from;
  m_EndV3 = to;
  m_BeforeEnd = {1.15f, 1.15f, 1};
  // Show: 0.7 * 0.25 = 0.175 s from 0 up to 1.15, then 0.075 s back to 1. Hide: 0.075 s from 1 up
  // to 1.15, then 0.175 s down to 0.
  m_BeforeEndTime = overshootShare * m_MaxTime;
  m_Reposition = false;
}

void SSuGUIScaleAnimation::PlayShow() { PlayScale(AnimType::SHOW, {0, 0, 0}, {1, 1, 1}, 0.7f); }
void SSuGUIScaleAnimation::PlayHide() { PlayScale(AnimType::HIDE, {1, 1, 1}, {0, 0, 0}, 0.3f); }

void SSuGUIScaleAnimation::Update() {
  if (m_State == AnimType::NO_ANIM) return;
  // The stack parks a newly loaded scene's motion far out of view. The first Update of a play
  // brings it back; later ones change only the scale.
  if (!m_Reposition) {
    if (auto* rect = Rect()) rect->SetAnchoredPosition({0, 0});
    m_Reposition = true;
  }
  const float t = Elapsed();
  engine::Vec3 scale;
  if (t <= m_BeforeEndTime) {
    scale = engine::Vec3::Lerp(m_StartV3, m_BeforeEnd, m_BeforeEndTime > 0 ? Clamp01(t / m_BeforeEndTime) : 1);
  } else {
    const float rest = m_MaxTime - m_BeforeEndTime;
    scale = engine::Vec3::Lerp(m_BeforeEnd, m_EndV3, rest > 0 ? Clamp01((t - m_BeforeEndTime) / rest) : 1);
  }
  transform().SetLocalScale(scale);
  if (t >= m_MaxTime) m_State = AnimType::NO_ANIM;
}

// ---- clip transitions ----

engine::Animator* SSAnimation::animationCurrent() const { return GetComponent<engine::Animator>(); }

void SSAnimation::Awake() {
  // Seeds the clock, or the first delta would span the whole time since the engine started.
  m_TimeAtLastFrame = RealNow();
  m_TimeAtCurrentFrame = m_TimeAtLastFrame;
}

void SSAnimation::Start() {
  if (NoManager()) PlayShow();
}

const std::string& SSAnimation::ClipOf(AnimType kind) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string none;
  switch (kind) {
    case AnimType::SHOW:
      return m_ShowClip;
    case AnimType::SHOW_BACK:
      return m_ShowBackClip;
    case AnimType::HIDE:
      return m_HideClip;
    case AnimType::HIDE_BACK:
      return m_HideBackClip;
    default:
      return none;
  }
}

float SSAnimation::ClipLength(const std::string& clip) const {
  engine::Animator* animator = animationCurrent();
  if (clip.empty() || !animator || !animator->runtimeAnimatorController()) return 0;
  const auto& controller = *animator->runtimeAnimatorController();
  const int index = controller.FindState(clip);
  return index < 0 ? 0 : controller.states()[static_cast<size_t>(index)].length;
}

void SSAnimation::Sample(const std::string& clip, float normalizedTime) {
  engine::Animator* animator = animationCurrent();
  if (clip.empty() || !animator || !animator->HasState(0, engine::Animator::StringToHash(clip))) return;
  // Frozen: the clip moves only when sampled here, on real time.
  animator->SetSpeed(0);
  animator->Play(clip, normalizedTime);
}

void SSAnimation::Reset(AnimType kind) { Sample(ClipOf(kind), 0); }

void SSAnimation::Play(AnimType kind, const std::string& clip) {
  m_State = kind;
  m_CurrState = clip;
  m_AccumTime = 0;
  Sample(clip, 0);
  m_IsPlaying = !clip.empty();
  m_IsEndAnim = false;
}

void SSAnimation::Update() {
  const double now = RealNow();
  // Measured while idle too, so a starting clip does not count the idle time before it.
  m_DeltaTime = static_cast<float>(now - m_TimeAtLastFrame);
  m_TimeAtLastFrame = now;
  m_TimeAtCurrentFrame = now;
  if (!m_IsPlaying) return;
  // Reached one Update after the clip's end, so the final pose stays for a frame before the state
  // clears.
  if (m_IsEndAnim) {
    m_IsPlaying = false;
    m_State = AnimType::NO_ANIM;
    return;
  }
  const float length = ClipLength(m_CurrState);
  m_AccumTime += m_DeltaTime;
  if (m_AccumTime >= length) {
    m_AccumTime = length;
    m_IsEndAnim = true;
  }
  // 0.1 s into a 0.4 s clip samples 0.25. A length of 0 goes straight to the end instead of
  // dividing by zero.
  Sample(m_CurrState, length > 0 ? m_AccumTime / length : 1);
}

void SSAnimation::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("m_ShowClip", m_ShowClip);
  visitor.Field("m_HideClip", m_HideClip);
  visitor.Field("m_ShowBackClip", m_ShowBackClip);
  visitor.Field("m_HideBackClip", m_HideBackClip);
}
