/*
 * Fills a step's pattern with its values: DescribeUpgradeStep picks the values by index, and
 * FormatUpgradeDescription formats them and logs a failure.
 */
#include "game/config/units/UpgradeDescription.h"

#include <vector>

#include "engine/text/Format.h"
#include "game/foundation/Log.h"

namespace LocalData {

std::string FormatUpgradeDescription(const std::string& plainText, std::initializer_list<float> values) {
  std::vector<engine::FormatArg> args(values.begin(), values.end());
  engine::FormatResult result = engine::TryFormat(plainText, args);
  if (result.ok()) return result.text;
  Log::Error("[Upgrade] Description \"" + plainText + "\" does not format: " + result.error);
  return {};
}

std::string DescribeUpgradeStep(int index, const std::string& plainText,
                                std::initializer_list<std::initializer_list<float>> steps) {
  // Guards the raw pointer access below. With three steps, index 3 or -1 returns the pattern with
  // its placeholders still in it.
  if (index < 0 || index >= static_cast<int>(steps.size())) return plainText;
  return FormatUpgradeDescription(plainText, steps.begin()[index]);
}

}  // namespace LocalData
