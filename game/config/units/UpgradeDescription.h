// The description texts of research steps (tower, hero and power-up research):
// a localised pattern with {0}, {1} ... filled by the step's values.
#pragma once

#include <initializer_list>
#include <string>

namespace LocalData {

// plainText with the values put in, in their plain number form. A failure (a
// placeholder past the values, a broken pattern) is logged as an error with
// the pattern and the reason, and gives "".
std::string FormatUpgradeDescription(const std::string& plainText, std::initializer_list<float> values);

// The description of step `index` (0-based), given the values each step
// shows: plainText filled with steps[index]; plainText unchanged for an index
// outside the steps.
std::string DescribeUpgradeStep(int index, const std::string& plainText,
                                std::initializer_list<std::initializer_list<float>> steps);

}  // namespace LocalData
