/*
 * Packs text as length prefix, gzip member and Base64, and unpacks in reverse order, checking each
 * layer before the next one uses it.
 */
#include "game/profile/net/StringCompressor.h"

#include <cstdint>
#include <vector>

#include "engine/compress/Gzip.h"
#include "engine/crypto/Crypto.h"

std::string StringCompressor::CompressString(std::string_view text) {
  const std::vector<std::uint8_t> member = engine::GzipCompress(text);
  const auto n = static_cast<std::uint32_t>(text.size());
  std::vector<std::uint8_t> buffer;
  buffer.reserve(4 + member.size());
  // Lowest byte first, whatever the machine's own order: 300 is written as 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) buffer.push_back(static_cast<std::uint8_t>(n >> shift));
  buffer.insert(buffer.end(), member.begin(), member.end());
  return engine::Base64Encode(buffer);
}

std::optional<std::string> StringCompressor::DecompressString(std::string_view text, std::string& error) {
  std::optional<engine::Bytes> bytes = engine::Base64Decode(text);
  if (!bytes) {
    error = "not Base64";
    return std::nullopt;
  }
  // Exactly four bytes pass, leaving an empty member for GunzipMember to judge.
  if (bytes->size() < 4) {
    error = "shorter than its length prefix";
    return std::nullopt;
  }
  std::uint32_t n = 0;
  // Starts from the highest byte, so 2C 01 00 00 gives 300 again.
  for (int i = 3; i >= 0; --i) n = (n << 8) | (*bytes)[i];
  // Must come before inflating, because n is handed to GunzipMember.
  if (n > kMaxPlainBytes) {
    error = "length prefix " + std::to_string(n) + " above the limit";
    return std::nullopt;
  }
  const engine::GunzipResult inflated =
      engine::GunzipMember(std::span<const std::uint8_t>(*bytes).subspan(4), n);
  if (!inflated) {
    error = std::string(engine::GunzipStatusText(inflated.status));
    return std::nullopt;
  }
  // Catches a member that inflates without error but to another length than its prefix.
  if (inflated.bytes.size() != n) {
    error = "holds " + std::to_string(inflated.bytes.size()) + " bytes, its prefix says " + std::to_string(n);
    return std::nullopt;
  }
  return std::string(inflated.bytes.begin(), inflated.bytes.end());
}
