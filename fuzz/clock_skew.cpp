// The loopback server's freshness test of a request time: any request time
// against any clock and skew compares without overflow, and the answer is
// the true distance weighed against the skew. The input is up to three
// decimal numbers (request time, clock, skew; the server's 300 s when
// missing), or else its first 24 bytes as three 64-bit numbers.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/text/Parse.h"
#include "tests/support/gameserver/ClockSkew.h"

namespace {

std::optional<std::vector<std::int64_t>> Numbers(std::string_view text) {
  std::vector<std::int64_t> numbers;
  size_t at = 0;
  while (numbers.size() < 3) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
    const std::optional<std::int64_t> number = engine::ParseInt64(text.substr(at, end - at));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    at = end;
  }
  if (numbers.size() < 2) return std::nullopt;
  return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int64_t sent = 0, now = 0, allowed = 300;
  if (const auto numbers = Numbers(fuzz::Text(data, size))) {
    sent = (*numbers)[0];
    now = (*numbers)[1];
    if (numbers->size() > 2) allowed = (*numbers)[2];
  } else {
    std::int64_t raw[3] = {0, 0, 300};
    std::memcpy(raw, data, std::min(size, sizeof raw));
    sent = raw[0], now = raw[1], allowed = raw[2];
  }
  const __int128 distance = static_cast<__int128>(sent) - now;
  const bool expected = allowed >= 0 && (distance < 0 ? -distance : distance) <= allowed;
  fuzz::Require(test_support::WithinClockSkew(sent, now, allowed) == expected,
                "the skew test weighs the true distance");
  return 0;
}
