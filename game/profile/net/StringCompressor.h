// The cloud-save text: Base64 of the UTF-8 byte length (unsigned 32-bit,
// little-endian) followed by one gzip member of those bytes. Sent as the body
// of a backup and expected as the body of a download.
//
// Reading is strict and bounded: the length must be at most kMaxPlainBytes and
// the member must inflate to exactly that length, so a cut, padded or hostile
// text is refused instead of sizing a buffer from an unchecked prefix.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class StringCompressor {
 public:
  // 16 MiB: far above any profile.
  static constexpr std::size_t kMaxPlainBytes = std::size_t{16} << 20;

  static std::string CompressString(std::string_view text);
  // The plain text, or nothing with `error` saying why (for the log).
  static std::optional<std::string> DecompressString(std::string_view text, std::string& error);
};
