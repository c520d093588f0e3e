// gzip (RFC 1952) in memory over zlib: one member out, one member in. Reading is
// bounded by a caller-given output size, so corrupt or hostile input can neither
// crash the reader nor make it allocate without limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Compresses bytes into one complete gzip member (header, deflate data, CRC-32 and
// size trailer). The empty input gives a valid member of no data. Throws only
// std::bad_alloc.
std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> GzipCompress(std::string_view text);

// 64 MiB: well above any profile, well below what a phone can spare.
inline constexpr std::size_t kDefaultGunzipLimit = std::size_t{64} << 20;

enum class GunzipStatus {
  Ok,
  Truncated,  // input ended before the member's trailer (includes the empty input)
  Corrupt,    // not gzip, bad deflate data, CRC or size mismatch, or bytes after the member
  TooLarge,   // the member holds more than the limit; nothing beyond it was allocated
};

// A short English description for log lines, e.g. "input truncated".
std::string_view GunzipStatusText(GunzipStatus status);

struct GunzipResult {
  GunzipStatus status = GunzipStatus::Corrupt;
  std::vector<std::uint8_t> bytes;  // the member's data; empty unless status is Ok

  bool ok() const { return status == GunzipStatus::Ok; }
  explicit operator bool() const { return ok(); }
};

// Decompresses exactly one gzip member filling the whole input. At most
// `maxOutput` bytes are produced: a member holding more is refused as TooLarge.
// Trap: a length prefix stored beside the member is as untrusted as the member;
// pass min(prefix, limit) as the bound and compare the result's size with it.
// Throws only std::bad_alloc, when memory runs out below the limit.
GunzipResult GunzipMember(std::span<const std::uint8_t> data,
                          std::size_t maxOutput = kDefaultGunzipLimit);
GunzipResult GunzipMember(std::string_view data, std::size_t maxOutput = kDefaultGunzipLimit);

}  // namespace engine
