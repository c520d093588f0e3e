/*
 * Turns reward records into what a tile shows, and untyped popup data into lists of those records.
 * RegisterKind claims a type here and adds its reader, so a kind must be registered before Read
 * can recognise it; the claims and readers are static and shared by the whole program. On a tile,
 * DisplayReward asks DescriptionOf for a text and falls back to an icon when that is empty, while
 * gifts and grouped rewards go straight to ShowPicture.
 */
#include "game/foundation/widgets/RewardItemUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/shell/ShellHooks.h"

namespace {

// Falls back to the bare number, so hero 7 reads "7" when the asset hook is unset or gives an
// empty name.
std::string HeroName(int id) {
  std::string name = ShellHooks::gameAssets ? ShellHooks::gameAssets->HeroTypeName(id) : std::string();
  return name.empty() ? std::to_string(id) : name;
}

}  // namespace

// True only for the first claim of a type; RegisterKind stops on false, which keeps one reader per
// type.
bool RewardEntries::Claim(std::type_index type) {
  if (std::find(kinds_.begin(), kinds_.end(), type) != kinds_.end()) return false;
  kinds_.push_back(type);
  return true;
}

std::vector<RewardEntry> RewardEntries::Read(const std::any& data) {
  std::vector<RewardEntry> out;
  if (auto* one = std::any_cast<RewardEntry>(&data)) {
    out.push_back(*one);
    return out;
  }
  if (auto* list = std::any_cast<std::vector<RewardEntry>>(&data)) return *list;
  // The first reader that returns true ends the search, even if it added nothing, as with an empty
  // list or a null shared item.
  for (const Reader& reader : readers_)
    if (reader(data, out)) return out;
  return {};
}

std::vector<RewardEntry> RewardEntries::Merge(const std::vector<RewardEntry>& rewards) {
  std::vector<RewardEntry> merged;
  for (const RewardEntry& reward : rewards) {
    // Quantities add with their sign: 5 and 7 of the same id and type become one entry of 12,
    // while 5 and -5 leave an entry of 0 in the list.
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const RewardEntry& m) { return m.Id == reward.Id && m.Type == reward.Type; });
    if (same == merged.end())
      merged.push_back(reward);
    else
      same->Quantity += reward.Quantity;
  }
  return merged;
}

// An empty result is the signal for DisplayReward to show the icon, so a new case here turns that
// kind from picture to text on tiles with a description.
std::string RewardItemUI::DescriptionOf(int itemType, int id, int quantity) {
  const std::string q = std::to_string(quantity);
  switch (static_cast<ItemKind>(itemType)) {
    case ItemKind::SaleBundle:
      return "Unlock bundle " + std::to_string(id);
    case ItemKind::CrystalMineLevel:
      return "Level up Crystal mine to " + q;
    case ItemKind::UpLevelHero:
      return "Level up " + HeroName(id);
    case ItemKind::Hero:
      return "Unlock " + HeroName(id);
    case ItemKind::UnlockEncylopedia:
      return "Unlock encylopedia";
    case ItemKind::Rune:
      return GlobalFunction::Format("Add {0} rune(s)", {quantity});
    case ItemKind::TournamentEnergy:
      return GlobalFunction::Format("Add {0} energy", {quantity});
    case ItemKind::UnlockMap:
      // Map ids count from 0 but are shown from 1: id 0 reads "Unlock map 1".
      return "Unlock map " + std::to_string(id + 1);
    case ItemKind::UnlockMapTo:
      return "Unlock to map " + std::to_string(id + 1);
    case ItemKind::RuneResetTimeFree:
      return "Reset free rune";
    case ItemKind::RuneClearAll:
      return "Clear all rune";
    case ItemKind::Invest:
      return "Unlock Arryn's gift";
    case ItemKind::Vip:
      return "Unlock VIP " + q;
    case ItemKind::ResetNewDay:
      return "Reset new day";
    case ItemKind::CrystalMineStorage:
      return "Fill Crystal mine " + q;
    case ItemKind::ResetBackupRestore:
      return "Reset Backup/Restore limit";
    case ItemKind::ClearData:
      return "Clear data";
    case ItemKind::UnlockCheat:
      return "Unlock dev";
    default:
      return {};
  }
}

void RewardItemUI::DisplayRewardWithQuantity(bool show) {
  if (image) image->gameObject().SetActive(show);
  if (lbQuantity) lbQuantity->gameObject().SetActive(show);
  if (description) description->gameObject().SetActive(!show);
}

void RewardItemUI::DisplayReward(int itemType, int id, int quantity) {
  if (description) {
    std::string text = DescriptionOf(itemType, id, quantity);
    if (!text.empty()) {
      DisplayRewardWithQuantity(false);
      description->SetText(text);
      return;
    }
    // Also undoes an earlier text, so a tile can be reused for a countable item.
    DisplayRewardWithQuantity(true);
  } else {
    if (image) image->gameObject().SetActive(true);
    if (lbQuantity) lbQuantity->gameObject().SetActive(true);
  }
  // A price of -50 is shown as 50.
  ShowPicture(PathUtils::GetIcon(itemType, id), std::abs(quantity));
}

void RewardItemUI::ShowPicture(engine::SpriteRef sprite, int quantity) {
  if (image) image->SetSprite(std::move(sprite));
  if (lbQuantity) lbQuantity->SetText(std::to_string(quantity));
}

void RewardItemUI::SetGift(const RewardEntry& gift, int star) {
  ShowPicture(PathUtils::GetEventIcon(gift.Type, gift.Id, star), std::abs(gift.Quantity));
}

void RewardItemUI::ShowSeveral() { ShowPicture(PathUtils::LoadPicture(PathUtils::PowerItemUnknown(), true), 1); }

void RewardItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("image", image);
  visitor.Field("lbQuantity", lbQuantity);
  visitor.Field("description", description);
}
