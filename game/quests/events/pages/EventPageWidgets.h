// What the four event pages share: builders of their parts at the screen's
// 1280 x 720 reference (labels, bars, reward tiles, claim buttons, badges),
// and the claim every page makes.
//
// A claim is one profile claim: the claimed marks, the events section and
// the gifts are stored in one transaction, so a kill at any moment pays
// exactly once. A quest without a saved entry gets one first (its id, item
// type Quest, its count and level) in the event's quest map, bound to it,
// so the mark sticks and the claim is not paid again at the next tap.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "game/config/meta/ProfileItem.h"
#include "game/quests/events/EventRecords.h"

namespace engine {
class Button;
class Component;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Quest {
class BaseQuest;
}
class RewardItemUI;

namespace GameEvent::Pages {

inline constexpr engine::Color kRow{0.16f, 0.18f, 0.26f, 1};
inline constexpr engine::Color kDark{0.08f, 0.09f, 0.13f, 1};
inline constexpr engine::Color kDisabled{0.3f, 0.32f, 0.38f, 1};
inline constexpr engine::Color kYellow{0.98f, 0.85f, 0.25f, 1};

engine::Text& LeftLabel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        engine::Vec2 size, int fontSize);
// A bar: its dark track with the fill (returned) and, when asked, a label over it.
engine::Image& ProgressBar(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                           engine::Text** label);
// The fill to value, clamped to 0..1 (0 for a value that is no number).
void SetFill(engine::Image* bar, float value);
// A reward tile: its picture and its quantity below.
RewardItemUI& RewardTile(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                         engine::Vec2 size);
// A green claim button ("ButtonClaim") and, at the same place, the claimed sign ("Claimed", hidden).
engine::Button& ClaimButton(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                            std::function<void()> onClick, engine::GameObject** claimedSign,
                            engine::Text** caption = nullptr);
// Enabled or not, with the face's colour following the state.
void SetClaimState(engine::Button& button, bool can);
// A red dot in a corner of its parent ("Badge", hidden).
engine::GameObject& BadgeDot(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at);

// The saved entry of the quest in an event's quest map; made and bound when missing.
Data::QuestItem& EnsureEntry(Data::QuestRecords& records, Quest::BaseQuest& quest);
// One claim: `marks` sets the claimed marks, then the events section and
// the gifts are stored with them; `after` runs once they are (the popup, the
// badges' post, analytics). False when the store refused: the profile was
// read back and the quests are built again.
bool ClaimEventGifts(std::string_view name, const std::function<void()>& marks,
                     const std::vector<Data::BaseItemRef>& gifts, std::function<void()> after);
// A gift in a reward tile: an event gift with its event icon, anything else by its kind.
void ShowGift(RewardItemUI* tile, const Data::BaseItem& gift);
// The reward popup with the gifts.
void ShowGiftPopup(const std::vector<Data::BaseItemRef>& gifts);
// Tells the event screen that a claim changed a tab's badge.
void PostReloadNotifyTab(engine::Component& sender);

}  // namespace GameEvent::Pages
