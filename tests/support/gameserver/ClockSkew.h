// The loopback server's freshness test of a request time, apart from the
// server so the fuzz targets reach it: any two 64-bit times compare without
// overflow, since the times come from the request.
#pragma once

#include <cstdint>

namespace test_support {

// Whether `sent` lies within `allowed` of `now` (all in the same unit).
constexpr bool WithinClockSkew(std::int64_t sent, std::int64_t now, std::int64_t allowed) {
  if (allowed < 0) return false;
  // The distance of two int64 values always fits an unsigned 64-bit value.
  const std::uint64_t distance = sent >= now ? static_cast<std::uint64_t>(sent) - static_cast<std::uint64_t>(now)
                                             : static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(sent);
  return distance <= static_cast<std::uint64_t>(allowed);
}

}  // namespace test_support
