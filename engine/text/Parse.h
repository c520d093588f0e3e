// Strict, culture-invariant number and flag parsing for table cells, stored
// values and server fields. The whole text must be one number: "12abc", "1,5",
// " 7" and "" all fail. Nothing here reads the C locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Whitespace policy: none is accepted anywhere, leading or trailing. Readers
// that allow padding (the table reader) trim the cell before calling.
// Integers: optional '+' or '-', then decimal digits only; out of range fails.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// Decimal or exponent notation with '.' as the decimal point ("1.5", "-.5",
// "2.", "1e-3", "+3"). Hexadecimal, "inf", "nan" and values outside the type's
// finite range fail: a table or save never needs them and they poison maths.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// "true"/"false" in any letter case, and "1"/"0".
std::optional<bool> ParseBool(std::string_view text);

}  // namespace engine
