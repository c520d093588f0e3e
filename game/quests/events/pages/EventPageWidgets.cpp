/*
 * Builds the small parts the event pages are made of and carries out their claims. Builders return
 * the component a page keeps and hand extra parts back through optional out pointers; the claimed
 * sign and the badge start hidden until a page shows them. A claim sets its marks, writes the
 * events section and adds the gifts inside one ProfileClaim, and runs its follow-up after the
 * commit. That follow-up usually opens the gift popup and posts the event that refreshes the tab
 * badges.
 */
#include "game/quests/events/pages/EventPageWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/BaseItemData.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/quests/manager/QuestManager.h"
#include "game/quests/model/BaseQuest.h"
#include "game/shop/ShopWidgets.h"

namespace GameEvent::Pages {

namespace PW = Gameplay::PopupWidgets;

// The position is still the centre of the box, only the text is aligned left: a 480 wide label at
// x -90 starts at x -330.
engine::Text& LeftLabel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        engine::Vec2 size, int fontSize) {
  engine::Text& label = PW::Label(e, std::string(name), parent, at, size, fontSize);
  label.SetAlignment(engine::TextAnchor::MiddleLeft);
  return label;
}

engine::Image& ProgressBar(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                           engine::Text** label) {
  engine::GameObject& track = PW::Panel(e, "Track", parent, at, size, {0.05f, 0.05f, 0.08f, 1});
  track.GetComponent<engine::Image>()->SetRaycastTarget(false);
  // Six units smaller than the track, which leaves a border of 3 on each side. Aspect is not
  // preserved, so the fill stretches to the bar's shape.
  engine::Image& fill = ShopWidgets::Picture(e, "Fill", track, {0, 0}, {size.x - 6, size.y - 6}, "");
  fill.SetPreserveAspect(false);
  fill.SetColor(ShopWidgets::kGold);
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::OriginHorizontal::Left);
  fill.SetFillAmount(0);
  // Added after the fill, under the same track, so the text is drawn over it.
  if (label) *label = &PW::Label(e, std::string("Progress"), track, {0, 0}, {size.x - 12, size.y}, 20);
  return fill;
}

void SetFill(engine::Image* bar, float value) {
  if (!bar) return;
  // The finite test comes first because std::clamp passes a NaN through. An infinite value also
  // gives an empty bar, not a full one.
  bar->SetFillAmount(std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f);
}

RewardItemUI& RewardTile(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                         engine::Vec2 size) {
  engine::GameObject& tile = PW::Panel(e, name, parent, at, size, kDark);
  tile.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto& reward = tile.AddComponent<RewardItemUI>();
  // Sized by the shorter side so the square fits wide tiles too: a 120 x 126 tile gets a picture
  // of about 74, a 150 x 50 one gets 31.
  const float picture = std::min(size.x, size.y) * 0.62f;
  reward.image = &ShopWidgets::Picture(e, "Picture", tile, {0, size.y * 0.12f}, {picture, picture}, "");
  engine::Text& quantity = PW::Label(e, std::string("Quantity"), tile, {0, -size.y * 0.34f}, {size.x - 6, 26}, 20);
  quantity.SetColor(ShopWidgets::kGold);
  reward.lbQuantity = &quantity;
  return reward;
}

engine::Button& ClaimButton(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                            std::function<void()> onClick, engine::GameObject** claimedSign, engine::Text** caption) {
  engine::Button& claim = ShopWidgets::Button(e, "ButtonClaim", parent, at, size,
                                              LocalizeUtils::GetText("quest/claim_state_0"), ShopWidgets::kGreen,
                                              std::move(onClick), caption);
  // A sibling of the button, not its child, so a page can hide the button and show the sign in its
  // place.
  engine::GameObject& claimed = PW::Part(e, "Claimed", parent, at, size);
  engine::Text& text = PW::Label(e, std::string("Text"), claimed, {16, 0}, {size.x - 40, size.y - 8}, 24);
  text.SetText(LocalizeUtils::GetText("quest/claim_state_1"));
  text.SetColor(ShopWidgets::kGold);
  ShopWidgets::Picture(e, "Check", claimed, {-size.x / 2 + 26, 0}, {36, 36}, "QuestIcons/check");
  claimed.SetActive(false);
  if (claimedSign) *claimedSign = &claimed;
  return claim;
}

void SetClaimState(engine::Button& button, bool can) {
  SceneUtils::SetStateButton(button, can, engine::Color::White());
  if (auto* face = button.GetComponent<engine::Image>()) face->SetColor(can ? ShopWidgets::kGreen : kDisabled);
}

engine::GameObject& BadgeDot(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at) {
  engine::GameObject& dot = PW::Part(e, "Badge", parent, at, {26, 26});
  engine::Image& image = ShopWidgets::Picture(e, "Picture", dot, {0, 0}, {26, 26}, "QuestIcons/dot");
  image.SetColor({0.9f, 0.12f, 0.1f, 1});
  dot.SetActive(false);
  return dot;
}

// An existing entry is returned untouched and is not bound here. A new one copies the quest's
// count before SetData binds the two, so progress made so far is carried over. The quest is given
// the element's address, so the entry must stay in the map while the quest uses it.
Data::QuestItem& EnsureEntry(Data::QuestRecords& records, Quest::BaseQuest& quest) {
  if (auto found = records.find(quest.id); found != records.end()) return found->second;
  Data::QuestItem& entry = records[quest.id];
  entry.Id = quest.id;
  entry.Type = static_cast<int>(ItemKind::Quest);
  entry.Count = quest.currentCount();
  entry.Level = quest.level;
  quest.SetData(&entry);
  return entry;
}

bool ClaimEventGifts(std::string_view name, const std::function<void()>& marks,
                     const std::vector<Data::BaseItemRef>& gifts, std::function<void()> after) {
  Data::GameEventData* events = Data::Events();
  if (!events) return false;
  // The marks run before Write, since the section has to contain them when it is written. An empty
  // gift list still stores the marks. Without event data the function has already returned false,
  // with no mark set.
  const bool stored = ProfileClaim::Run(name, [&](ProfileClaim& claim) {
    marks();
    claim.Write(*events);
    if (!gifts.empty()) RewardUtils::AddData(gifts, true);
    if (after) claim.AfterCommit(std::move(after));
  });
  // Read back from the store: the quests' records are new objects.
  if (!stored && QuestManager::Instance) QuestManager::Instance->Init();
  return stored;
}

// A raised gem gift is a GiftItem, yet it takes the RewardEntry path because of its kind; a random
// rune GiftItem keeps its event icon.
void ShowGift(RewardItemUI* tile, const Data::BaseItem& gift) {
  if (!tile) return;
  // Gems, crystals and rune keys have their item pictures; the other kinds their event icons.
  const auto kind = static_cast<ItemKind>(gift.Type);
  const bool itemPicture = kind == ItemKind::Gem || kind == ItemKind::Crystal || kind == ItemKind::RuneKeyOpen;
  if (const auto* event = dynamic_cast<const GiftItem*>(&gift); event && !itemPicture) tile->SetData(*event);
  else tile->SetData(RewardEntry::From(gift));
}

void ShowGiftPopup(const std::vector<Data::BaseItemRef>& gifts) {
  std::vector<RewardEntry> entries;
  for (const Data::BaseItemRef& gift : gifts)
    if (gift) entries.push_back(RewardEntry::From(*gift));
  // The payload's type is exactly std::vector<RewardEntry>; whoever unpacks the std::any has to
  // name that same type.
  PopUpUtils::ShowGiftPopup(std::any(std::move(entries)));
}

// EventScene answers by recounting its badges. It listens only while enabled and reads neither the
// sender nor the payload.
void PostReloadNotifyTab(engine::Component& sender) {
  EventDispatcherExtension::PostEvent(&sender, EventID::OnReloadNotifyTabEventScene);
}

}  // namespace GameEvent::Pages
