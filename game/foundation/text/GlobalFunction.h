// Text helpers and small device questions used across the game.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Format.h"

class GlobalFunction {
 public:
  // The application identifier of the premium edition.
  static inline std::string PremiumIdentifier = "com.lanedefence.game.premium";

  // The text formatted with the arguments. On a format error the failure and
  // "[String] Format string error:" with the text are logged, and the text
  // comes back unchanged. Never throws.
  static std::string Format(std::string_view text, std::span<const engine::FormatArg> args);
  static std::string Format(std::string_view text, std::initializer_list<engine::FormatArg> args) {
    return Format(text, std::span<const engine::FormatArg>(args.begin(), args.size()));
  }

  // "PREMIUM VERSION" for the premium edition's identifier, else "FREE VERSION".
  static std::string GetVersionText();

  // Value list `type` of the table as a text: its first value alone when the
  // first three values (as many as there are) are equal, else every value
  // joined by "/" with the one at position level - 1 in "<color=red>" and
  // "</color>". Empty without a table, without such a list, or for an empty list.
  static std::string GetDetailsFrom(int type, int level, const std::map<int, std::vector<float>>* table);

  // Consecutive groups of groupSize items, the last one shorter. With
  // maxCount, no group is started once that many items are taken (the last
  // group may go past it). Empty for no items or a group size below 1.
  template <class T>
  static std::vector<std::vector<T>> SplitList(std::span<const T> items, int groupSize,
                                               std::optional<int> maxCount = std::nullopt) {
    std::vector<std::vector<T>> groups;
    if (items.empty() || groupSize < 1) return groups;
    const size_t size = static_cast<size_t>(groupSize);
    for (size_t taken = 0; taken < items.size(); taken += size) {
      if (maxCount && taken >= static_cast<size_t>(*maxCount < 0 ? 0 : *maxCount)) break;
      auto first = items.begin() + static_cast<std::ptrdiff_t>(taken);
      auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(taken + size, items.size()));
      groups.emplace_back(first, last);
    }
    return groups;
  }
  template <class T>
  static std::vector<std::vector<T>> SplitList(const std::vector<T>* items, int groupSize,
                                               std::optional<int> maxCount = std::nullopt) {
    if (!items) return {};
    return SplitList(std::span<const T>(*items), groupSize, maxCount);
  }

  // Whether the device reports any internet reachability.
  static bool IsConnect();
};
