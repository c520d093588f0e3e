// The reward tile (a picture and a quantity, or a description for rewards
// that are no countable item) used by the common popups and by the lists of
// later screens, and RewardEntry, the reward record the shell passes around.
//
// The tiles take any reward record of the game (table rows, profile items,
// reward entries) that has an id, a quantity and an item type, as fields (Id)
// or accessors (Id()); a record that also has a `star` member is an event
// gift and shows its event icon. The reward popup reads the kinds registered
// with RewardEntries::RegisterKind from its untyped data.
#pragma once

#include <any>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A reward, gift or price as the shell shows it; a negative quantity is an amount to spend.
struct RewardEntry {
  int Id = 0;
  int Quantity = 0;
  int Type = 0;  // an ItemKind number
  bool operator==(const RewardEntry&) const = default;

  // The id, quantity and type of any reward record.
  template <class Item>
  static RewardEntry From(const Item& item) {
    return {Read(
                item, [](const auto& i) -> decltype(i.Id) { return i.Id; },
                [](const auto& i) -> decltype(i.Id()) { return i.Id(); }),
            Read(
                item, [](const auto& i) -> decltype(i.Quantity) { return i.Quantity; },
                [](const auto& i) -> decltype(i.Quantity()) { return i.Quantity(); }),
            Read(
                item, [](const auto& i) -> decltype(i.Type) { return i.Type; },
                [](const auto& i) -> decltype(i.Type()) { return i.Type(); })};
  }

 private:
  template <class Item, class Field, class Method>
  static int Read(const Item& item, Field field, Method method) {
    if constexpr (std::is_invocable_v<Method, const Item&>)
      return static_cast<int>(method(item));
    else
      return static_cast<int>(field(item));
  }
};

// Readers of reward lists out of untyped popup data.
class RewardEntries {
 public:
  using Reader = std::function<bool(const std::any& data, std::vector<RewardEntry>& out)>;

  // Makes Item, a shared Item, and lists of either readable as rewards (once per type).
  template <class Item>
  static void RegisterKind() {
    if (!Claim(typeid(Item))) return;
    readers_.push_back([](const std::any& data, std::vector<RewardEntry>& out) {
      if (auto* one = std::any_cast<Item>(&data)) return Add(*one, out);
      if (auto* shared = std::any_cast<std::shared_ptr<Item>>(&data)) return Add(*shared, out);
      if (auto* list = std::any_cast<std::vector<Item>>(&data)) {
        for (const Item& item : *list) Add(item, out);
        return true;
      }
      if (auto* list = std::any_cast<std::vector<std::shared_ptr<Item>>>(&data)) {
        for (const auto& item : *list) Add(item, out);
        return true;
      }
      return false;
    });
  }
  // The rewards the data holds: a RewardEntry or a list of them, or any
  // registered kind; empty for anything else.
  static std::vector<RewardEntry> Read(const std::any& data);
  // Equal rewards (same id and type) merged into the first, quantities added,
  // in order of first appearance.
  static std::vector<RewardEntry> Merge(const std::vector<RewardEntry>& rewards);

 private:
  template <class Item>
  static bool Add(const Item& item, std::vector<RewardEntry>& out) {
    out.push_back(RewardEntry::From(item));
    return true;
  }
  template <class Item>
  static bool Add(const std::shared_ptr<Item>& item, std::vector<RewardEntry>& out) {
    if (item) out.push_back(RewardEntry::From(*item));
    return true;
  }
  static bool Claim(std::type_index type);
  static inline std::vector<Reader> readers_;
  static inline std::vector<std::type_index> kinds_;
};

template <class Item>
concept EventGiftRecord = requires(const Item& item) {
  item.star;
};

class RewardItemUI final : public engine::ComponentT<RewardItemUI> {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> lbQuantity;
  // Optional: when set, rewards that are no countable item show a text instead.
  engine::Handle<engine::Text> description;

  void SetData(const RewardEntry& item) { DisplayReward(item.Type, item.Id, item.Quantity); }
  // Any reward record; an event gift (with a star) shows its event icon and its quantity without sign.
  template <class Item>
  requires(!std::is_same_v<Item, RewardEntry>) void SetData(const Item& item) {
    RewardEntry entry = RewardEntry::From(item);
    if constexpr (EventGiftRecord<Item>)
      SetGift(entry, static_cast<int>(item.star));
    else
      SetData(entry);
  }
  template <class Item>
  void SetData(const std::shared_ptr<Item>& item) {
    if (item) SetData(*item);
  }
  // Several rewards in one tile: the placeholder power-up picture and "1".
  template <class Item>
  void SetData(const std::vector<Item>& /*items*/) {
    ShowSeveral();
  }
  // A tournament reward with its own picture; the quantity without sign.
  template <class Reward>
  void SetTournamentSeasonReward(const Reward& reward, engine::SpriteRef sprite) {
    ShowPicture(std::move(sprite), std::abs(static_cast<int>(reward.quantity)));
  }
  template <class Reward>
  void SetTournamentGrandSeasonReward(const Reward& reward, engine::SpriteRef sprite) {
    ShowPicture(std::move(sprite), std::abs(static_cast<int>(reward.quantity)));
  }

  // The picture and the quantity without sign, or for the kinds that are no
  // countable item (when the tile has a description) their description.
  void DisplayReward(int itemType, int id, int quantity);
  void DisplayRewardWithQuantity(bool show);
  void SetGift(const RewardEntry& gift, int star);
  void ShowSeveral();
  void VisitFields(engine::FieldVisitor& visitor) override;

  // The description of a kind that is no countable item; empty for the others.
  static std::string DescriptionOf(int itemType, int id, int quantity);

 private:
  void ShowPicture(engine::SpriteRef sprite, int quantity);
};
