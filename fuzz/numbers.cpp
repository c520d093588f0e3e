// Strict numbers and composite formatting: any text parses or is refused,
// parsed numbers print back in a form that parses to the same value, and any
// pattern formats within the size cap or fails without a fault.
#include <cmath>
#include <vector>

#include "FuzzInput.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  (void)engine::ParseInt(text);
  (void)engine::ParseInt64(text);
  (void)engine::ParseBool(text);
  if (const auto value = engine::ParseDouble(text); value && std::isfinite(*value)) {
    fuzz::Require(engine::ParseDouble(engine::ShortestText(*value)) == *value, "doubles print round-trip");
  }
  if (const auto value = engine::ParseFloat(text); value && std::isfinite(*value)) {
    fuzz::Require(engine::ParseFloat(engine::ShortestText(*value)) == *value, "floats print round-trip");
  }

  const std::vector<engine::FormatArg> args = {engine::FormatArg(42), engine::FormatArg(-3.25), engine::FormatArg(0.5f),
                                               engine::FormatArg(std::string("text")), engine::FormatArg(true)};
  const engine::FormatResult formatted = engine::TryFormat(text, args);
  fuzz::Require(formatted.text.size() <= engine::kMaxFormattedSize, "a formatted text stays within the cap");
  for (const engine::FormatArg& arg : args) (void)engine::TryFormatValue(arg, text);
  return 0;
}
