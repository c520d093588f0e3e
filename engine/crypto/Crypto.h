// Cryptographic primitives the online features speak with the server: PBKDF2 key
// derivation, AES-128-CBC, MD5/SHA-256 hex digests and Base64. Thin wrappers over
// OpenSSL that never throw for bad input: every failure is an empty std::optional.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// Views the bytes of a text (UTF-8 or binary); no copy, valid while the text lives.
inline ByteSpan AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Copies bytes into a text unchanged (no UTF-8 check).
inline std::string AsText(ByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// PBKDF2 with HMAC-SHA1 (RFC 2898): `length` bytes derived from the password and
// salt with `iterations` rounds. Longer outputs continue the same stream, so the
// first bytes never depend on `length`. Empty when iterations < 1 or length is 0.
std::optional<Bytes> Pbkdf2HmacSha1(ByteSpan password, ByteSpan salt, int iterations,
                                    std::size_t length);

inline constexpr std::size_t kAes128KeySize = 16;
inline constexpr std::size_t kAesBlockSize = 16;

enum class AesPadding {
  Pkcs7,  // the normal choice: any input length, output padded to whole blocks
  None,   // raw blocks: input must be a multiple of the block size
};

// AES-128 in CBC mode. Key and IV must be 16 bytes each, else the result is empty.
// With Pkcs7 the cipher text is always 1 to 16 bytes longer than the plain text.
std::optional<Bytes> Aes128CbcEncrypt(ByteSpan key, ByteSpan iv, ByteSpan plain,
                                      AesPadding padding = AesPadding::Pkcs7);

// Reverses Aes128CbcEncrypt. Empty for a bad key/IV size, a length that is not a
// whole number of blocks, or (Pkcs7) a bad padding. Trap: a wrong key is only seen
// through the padding check, which a wrong key still passes about once in 256
// tries, so callers that must know check a digest of the plain text as well.
std::optional<Bytes> Aes128CbcDecrypt(ByteSpan key, ByteSpan iv, ByteSpan cipher,
                                      AesPadding padding = AesPadding::Pkcs7);

// Lower-case hexadecimal digests: 32 characters for MD5, 64 for SHA-256.
std::string Md5Hex(ByteSpan data);
std::string Md5Hex(std::string_view text);
std::string Sha256Hex(ByteSpan data);
std::string Sha256Hex(std::string_view text);
// HMAC-SHA-256 (RFC 2104) of the data under the key, in lower-case hexadecimal.
std::string HmacSha256Hex(ByteSpan key, ByteSpan data);
// Compares two texts in a time that does not depend on where they differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

// Standard Base64 (RFC 4648: "+", "/", "=" padding), one line without breaks.
std::string Base64Encode(ByteSpan data);
std::string Base64Encode(std::string_view text);

// Strict decoding of the form Base64Encode writes: the length must be a multiple
// of 4, only the alphabet is allowed (no white space: trim first when reading
// replies), "=" only as the last one or two characters, and unused bits zero.
// Anything else gives an empty result; the empty text decodes to no bytes.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
