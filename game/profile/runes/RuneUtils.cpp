/*
 * Formats rune bonuses, draws new runes and sells bag slots, working on the current user's rune
 * bag and the rune-chest table. Summoning picks a chest row, draws a star from its rates and a
 * random kind, and returns runes the caller still has to add to the bag. Expansion runs in two
 * stages: ExpandRuneBag checks and asks, then BuyExpansion repeats the checks once the player
 * agrees and makes the change. Chest rows are looked up anew for each call, and a missing one is
 * handled by the caller.
 */
#include "game/profile/runes/RuneUtils.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/text/Format.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/Money.h"

namespace {

Data::RuneData& Bag() { return Data::BaseUser::Instance().Accessories().RuneData(); }

std::shared_ptr<LocalData::RuneSummomItemData> SummonRow(int index) {
  Data::BaseData& store = Data::BaseData::Instance();
  if (!store.HasLocalData(LocalDataType::RuneSummon)) {
    Log::Error("[Rune] no rune-chest table");
    return nullptr;
  }
  return store.GetLocalData<LocalData::RuneSummomItemData>(LocalDataType::RuneSummon, index);
}

// A ratio is stored as a fraction: 0.05 becomes 5, to be followed by a percent sign; other values
// pass unchanged.
float Shown(const RuneValueItem& value) { return value.isRatio ? value.value * 100 : value.value; }

// A pattern that fails to format is logged, and whatever text the result holds is still returned.
std::string Formatted(std::string_view pattern, std::initializer_list<engine::FormatArg> args) {
  engine::FormatResult result = engine::TryFormat(pattern, args);
  if (!result.ok()) Log::Error("[Rune] " + result.error);
  return result.text;
}

// The rune has level 0 and unique id 0 here; it gets its own id when it is added to the bag.
Data::RuneItemRef NewRune(int star) {
  auto rune = std::make_shared<Data::RuneItem>(static_cast<int>(ItemType::Rune));
  rune->Id = static_cast<int>(RuneUtils::RandomRuneType());
  rune->Quantity = 1;
  rune->Type = static_cast<int>(ItemType::Rune);
  rune->Star = star;
  return rune;
}

// The bag is at the largest size the build allows (owned runes or limit).
bool AtLargestBag() {
  // Either condition alone refuses: too many owned runes or a limit already at its maximum. The
  // notice is shown as part of the test, so call this only where a refusal should be visible.
  Data::RuneData& bag = Bag();
  if (!bag.CheckMaxNumber() && !bag.CheckMaxLimit()) return false;
  PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("shop/notify_bag_max"));
  return true;
}

// The price of the next slots for the bag as it is now; null (logged) without one.
std::shared_ptr<LocalData::RewardItemData> ExpandPrice(LocalData::RuneSummomItemData& row) {
  // The price depends on the present limit, so one fetched earlier may no longer fit after slots
  // were bought.
  auto price = row.GetExpandSpentItem(Bag().LimitNumber());
  if (!price) Log::Error("[Rune] the rune bag expansion has no price");
  return price;
}

void Call(const std::function<void(bool)>& callback, bool value) {
  if (callback) callback(value);
}

void BuyExpansion(const std::function<void(bool)>& callback) {
  // Everything again as it is now: another answer may have bought slots meanwhile.
  if (AtLargestBag()) return Call(callback, false);
  auto row = SummonRow(0);
  if (!row) return Call(callback, false);
  auto price = ExpandPrice(*row);
  if (!price) return Call(callback, false);
  // When the money doesn't suffice, nothing is changed or saved and the callback receives false.
  const bool affordable = Data::BaseUser::Instance().MoneyData().CheckCanBuyItem(price.get(), true);
  if (affordable) {
    Data::RuneData& bag = Bag();
    const int slots = row->ExpandReward()->Quantity();
    const int largest = BuildLimits().LimitMaxInventory;
    // Summed in 64 bits so that a large limit can't overflow before the cap applies. With limit
    // 190, 20 slots and a largest bag of 200, the sum 210 is stored as 200.
    const int64_t grown = static_cast<int64_t>(bag.LimitNumber()) + slots;
    // The slots and their price in one write.
    ProfileClaim::Run("rune bag expansion", [&](ProfileClaim&) {
      bag.SetLimitNumber(static_cast<int>(std::min<int64_t>(grown, largest)));
      RewardUtils::AddData(price, true);
      // Setting the limit doesn't save the bag by itself, so the save belongs here, after both the
      // limit and the charge.
      Data::BaseUser::Instance().Accessories().SaveData();
    });
    // Without a dispatcher the purchase still stands and the callback still runs.
    if (EventDispatcher::Instance) EventDispatcherExtension::PostEvent(EventDispatcher::Instance, EventID::OnReloadLimitNumberRune);
  }
  Call(callback, affordable);
}

}  // namespace

std::string RuneUtils::GetDetails(const RuneValueItem& value, const std::string& color) {
  const int type = static_cast<int>(value.type);
  const std::string name = LocalizeUtils::GetRuneValueName(type);
  const char* unit = value.isRatio ? "%" : "";
  const float number = Shown(value);
  const bool cooldown = value.type == RuneValueType::SKILL_COOLDOWN;
  const bool respawn = value.type == RuneValueType::RESPAWN_TIME;
  // The sign is part of the pattern, not of the number: a cooldown ratio of 0.05 reads " -5.00%"
  // and a respawn value of 1 reads " -1.00s".
  if (color.empty()) {
    const char* pattern = cooldown ? " -{0:F}{1}" : respawn ? " -{0:F}{1}s" : " +{0:F}{1}";
    return name + Formatted(pattern, {number, unit});
  }
  const char* pattern = cooldown  ? "<color={0}> -{1:F}{2}</color>"
                        : respawn ? "<color={0}> -{1:F}{2}</color>s"
                                  : "<color={0}> +{1:F}{2}</color>";
  return name + Formatted(pattern, {color, number, unit});
}

std::string RuneUtils::GetDetailsSet(const RuneValueItem& value) {
  const RuneValueType type = value.type;
  const bool noWord = type == RuneValueType::CRIT_RATE || type == RuneValueType::LIFE_STEAL ||
                      type == RuneValueType::SKILL_COOLDOWN || type == RuneValueType::RESPAWN_TIME;
  const std::string word = noWord ? std::string() : LocalizeUtils::GetText("rune/base_name");
  const std::string stat = LocalizeUtils::GetRuneValueName(static_cast<int>(type));
  // The percent sign here comes from the pattern and ignores isRatio, unlike the unit in
  // GetDetails; isRatio still decides whether the number is multiplied by 100.
  const char* pattern = type == RuneValueType::SKILL_COOLDOWN ? "-{0}% {1} {2}"
                        : type == RuneValueType::RESPAWN_TIME ? "-{0}s {1} {2}"
                                                              : "+{0}% {1} {2}";
  return Formatted(pattern, {Shown(value), word, stat});
}

int RuneUtils::RandomRuneStar(const std::vector<float>& rates, float r) {
  const int top = BuildLimits().LimitMaxStarRune;
  const int count = static_cast<int>(rates.size());
  float sum = 0;
  // With rates 70, 20, 10 and top star 6, a draw of 25 fails against 10, then passes against 30
  // and gives star 5; a draw of 95 needs the full sum of 100 and gives star 4. A draw equal to the
  // sum counts as reached, so 10 still gives star 6.
  for (int i = count - 1; i >= 0; --i) {
    sum += rates[static_cast<size_t>(i)];
    if (r <= sum) {
      const int star = top - (count - 1 - i);
      // A list longer than the range of stars can go below 0: five rates with top star 2 put the
      // first rate at star -2, which becomes 0.
      return star < 0 || star > top ? 0 : star;
    }
  }
  // Rates that add up to 90 send a draw of 95 here, and an empty list sends every draw here.
  return 0;
}

int RuneUtils::RandomRuneStar(const std::vector<float>* rates) {
  if (!rates) return 0;
  return RandomRuneStar(*rates, RandomUtils::Range(0.0f, 100.0f));
}

RuneType RuneUtils::RandomRuneType() { return static_cast<RuneType>(RandomRuneKind()); }

std::vector<Data::RuneItemRef> RuneUtils::SummonRune(int count) {
  std::vector<Data::RuneItemRef> runes;
  if (count < 1) return runes;
  auto row = SummonRow(count == 1 ? 0 : 1);
  if (!row) return runes;
  runes.reserve(static_cast<size_t>(count));
  // Each rune makes its own draw, so a larger count guarantees no particular star.
  for (int i = 0; i < count; ++i) runes.push_back(NewRune(RandomRuneStar(&row->Rates())));
  return runes;
}

std::vector<Data::RuneItemRef> RuneUtils::SummonRune(int count, int star) {
  std::vector<Data::RuneItemRef> runes;
  if (count < 1) return runes;
  // The inner max keeps the range valid if the build limit is negative. With top star 6, a
  // requested 9 becomes 6 and -1 becomes 0.
  const int clamped = std::clamp(star, 0, std::max(BuildLimits().LimitMaxStarRune, 0));
  runes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) runes.push_back(NewRune(clamped));
  return runes;
}

// CheckLimitNumber is true when the runes would not fit, hence the negation.
bool RuneUtils::CheckInventoryLimit(int count) { return !Bag().CheckLimitNumber(count); }

void RuneUtils::ExpandRuneBag(std::function<void(bool)> callback, bool isFull) {
  if (AtLargestBag()) return Call(callback, false);
  auto row = SummonRow(0);
  if (!row) return;
  auto price = ExpandPrice(*row);
  if (!price) return Call(callback, false);
  // The absolute value makes the question show the cost without a sign, however the price stores
  // it.
  const std::string question = LocalizeUtils::GetFormattedText(
      isFull ? "rune/require_expand_bag_full" : "rune/require_expand_bag",
      {std::abs(price->Quantity()), LocalizeUtils::GetText("quest/gems_name"), row->ExpandReward()->Quantity()});
  // The callback is moved into the popup's handler because the answer can come after this call has
  // returned. The row and price are not captured: the price passed here serves the question, while
  // BuyExpansion charges the one it fetches itself.
  PopUpUtils::ShowRequireBuyItemPopup(question, price, [callback = std::move(callback)](bool yes) {
    if (yes) BuyExpansion(callback);
  });
}
