/*
 * Wraps OpenSSL's key derivation, cipher, digest and HMAC calls, and does Base64 and hexadecimal
 * text by hand. Both AES entry points run through one routine that checks sizes, feeds the input
 * in slices and trims the output; the MD5 and SHA-256 functions share one digest helper in the
 * same way. Failures come back as an empty optional, or as an empty string from the functions that
 * return hexadecimal text, and OpenSSL's error queue is cleared when one of its calls fails. No
 * state is kept between calls: the Base64 tables are constants, and each cipher context lives for
 * a single call.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace engine {
namespace {

// OpenSSL keeps failures in a per-thread queue; drop ours so they never show up
// as the cause of someone else's later error (curl reads the same queue).
template <class T>
std::optional<T> Fail() {
  ERR_clear_error();
  return std::nullopt;
}

// Guards the casts to int below: a larger size would turn into a wrong, possibly negative, length.
bool FitsInt(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

// Frees the context on every way out of RunAes128Cbc, including the early failure returns.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The numbers matter: they are passed as the `enc` argument of EVP_CipherInit_ex, where 1 encrypts
// and 0 decrypts.
enum class Direction { Decrypt = 0, Encrypt = 1 };

std::optional<Bytes> RunAes128Cbc(Direction direction, ByteSpan key, ByteSpan iv, ByteSpan input,
                                  AesPadding padding) {
  // EVP receives bare pointers and reads 16 bytes from each, so a shorter key or IV would be read
  // past its end.
  if (key.size() != kAes128KeySize || iv.size() != kAesBlockSize) return std::nullopt;
  // Without padding nothing fills up a last partial block, so 20 bytes are refused here while
  // Pkcs7 would encrypt them to 32.
  if (padding == AesPadding::None && input.size() % kAesBlockSize != 0) return std::nullopt;
  if (direction == Direction::Decrypt && input.size() % kAesBlockSize != 0) return std::nullopt;

  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return Fail<Bytes>();
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                        static_cast<int>(direction)) != 1) {
    return Fail<Bytes>();
  }
  // Has to follow the init call and come before the final one, which adds or checks the padding.
  // EVP pads by default, so None must be switched on explicitly.
  EVP_CIPHER_CTX_set_padding(context.get(), padding == AesPadding::Pkcs7 ? 1 : 0);

  // One spare block, because Pkcs7 adds a whole block when the input already fills its last one:
  // 16 bytes in, 32 out.
  Bytes output(input.size() + kAesBlockSize);
  std::size_t written = 0;
  // EVP takes int lengths; feed whole blocks in slices so any size works.
  constexpr std::size_t kSlice = (INT_MAX / 2) / kAesBlockSize * kAesBlockSize;
  // Empty input skips the loop. Encrypting with Pkcs7 then still gives 16 bytes, all from the
  // final call.
  for (std::size_t offset = 0; offset < input.size(); offset += kSlice) {
    const std::size_t size = std::min(kSlice, input.size() - offset);
    int produced = 0;
    if (EVP_CipherUpdate(context.get(), output.data() + written, &produced,
                         input.data() + offset, static_cast<int>(size)) != 1) {
      return Fail<Bytes>();
    }
    // `produced` can be smaller than `size`: when decrypting with padding, EVP holds back the last
    // block until the final call, since part of it may be padding.
    written += static_cast<std::size_t>(produced);
  }
  int produced = 0;
  // When decrypting with Pkcs7, this is where bad padding shows up. The bytes already written are
  // then dropped with the buffer.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &produced) != 1) {
    return Fail<Bytes>();
  }
  // Cuts off the unused room: 5 bytes encrypted with Pkcs7 start with a 21-byte buffer and end
  // with 16.
  output.resize(written + static_cast<std::size_t>(produced));
  return output;
}

// Two digits per byte, high half first, so 0x0a becomes "0a" and leading zeros are kept.
std::string Hex(const unsigned char* data, unsigned int size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(static_cast<std::size_t>(size) * 2, '0');
  for (unsigned int i = 0; i < size; ++i) {
    text[2 * i] = kDigits[data[i] >> 4];
    text[2 * i + 1] = kDigits[data[i] & 0x0f];
  }
  return text;
}

// A failure gives an empty string, which can't be mistaken for a digest because a real one has at
// least 32 characters here.
std::string DigestHex(const EVP_MD* type, ByteSpan data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  // EVP_Digest takes a size_t length, so no slicing is needed here.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, type, nullptr) != 1) {
    ERR_clear_error();
    return {};
  }
  return Hex(digest.data(), size);
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Can't clash with a real value, as those run from 0 to 63.
constexpr std::uint8_t kNotBase64 = 0xff;

// Inverts the alphabet: 'A' maps to 0 and '/' to 63, while every other byte, "=" included, keeps
// kNotBase64. With 256 entries any unsigned char is a valid index.
constexpr std::array<std::uint8_t, 256> MakeBase64Values() {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotBase64);
  for (std::uint8_t i = 0; i < 64; ++i) {
    values[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
  }
  return values;
}
constexpr std::array<std::uint8_t, 256> kBase64Values = MakeBase64Values();

}  // namespace

std::optional<Bytes> Pbkdf2HmacSha1(ByteSpan password, ByteSpan salt, int iterations,
                                    std::size_t length) {
  if (iterations < 1 || length == 0) return std::nullopt;
  // All three lengths are cast to int in the OpenSSL call, so they are checked before the output
  // is allocated.
  if (!FitsInt(password.size()) || !FitsInt(salt.size()) || !FitsInt(length)) return std::nullopt;
  Bytes output(length);
  // OpenSSL wants non-null pointers even for empty inputs.
  static constexpr unsigned char kEmpty = 0;
  // The placeholder byte is never taken as part of the password, because the length passed along
  // is still 0.
  const char* passwordData =
      password.empty() ? reinterpret_cast<const char*>(&kEmpty)
                       : reinterpret_cast<const char*>(password.data());
  const unsigned char* saltData = salt.empty() ? &kEmpty : salt.data();
  if (PKCS5_PBKDF2_HMAC(passwordData, static_cast<int>(password.size()), saltData,
                        static_cast<int>(salt.size()), iterations, EVP_sha1(),
                        static_cast<int>(length), output.data()) != 1) {
    return Fail<Bytes>();
  }
  return output;
}

std::optional<Bytes> Aes128CbcEncrypt(ByteSpan key, ByteSpan iv, ByteSpan plain,
                                      AesPadding padding) {
  return RunAes128Cbc(Direction::Encrypt, key, iv, plain, padding);
}

std::optional<Bytes> Aes128CbcDecrypt(ByteSpan key, ByteSpan iv, ByteSpan cipher,
                                      AesPadding padding) {
  return RunAes128Cbc(Direction::Decrypt, key, iv, cipher, padding);
}

std::string Md5Hex(ByteSpan data) { return DigestHex(EVP_md5(), data); }
std::string Md5Hex(std::string_view text) { return Md5Hex(AsBytes(text)); }
std::string Sha256Hex(ByteSpan data) { return DigestHex(EVP_sha256(), data); }
std::string Sha256Hex(std::string_view text) { return Sha256Hex(AsBytes(text)); }

std::string HmacSha256Hex(ByteSpan key, ByteSpan data) {
  static constexpr unsigned char kEmpty = 0;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The size test comes first so that an oversized key never reaches the cast to int. The data
  // length is passed as size_t and needs no such limit.
  if (key.size() > static_cast<std::size_t>(INT_MAX) ||
      HMAC(EVP_sha256(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()),
           data.empty() ? &kEmpty : data.data(), data.size(), digest, &length) == nullptr) {
    ERR_clear_error();
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xf];
  }
  return text;
}

// Texts of different lengths return at once. For equal lengths the loop visits every byte and
// gathers the differing bits, instead of stopping at the first mismatch.
bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string Base64Encode(ByteSpan data) {
  std::string text;
  // The exact final size, with each started group of 3 bytes giving 4 characters: 4 bytes give (4
  // + 2) / 3 * 4 = 8.
  text.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    // Three bytes form 24 bits, read back as four 6-bit values: "Man" is 0x4D616E and becomes
    // "TWFu".
    const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    text += kBase64Alphabet[(group >> 18) & 0x3f];
    text += kBase64Alphabet[(group >> 12) & 0x3f];
    text += kBase64Alphabet[(group >> 6) & 0x3f];
    text += kBase64Alphabet[group & 0x3f];
  }
  const std::size_t rest = data.size() - i;
  if (rest == 0) return text;
  // The absent bytes count as zero, which leaves the spare bits zero as Base64Decode demands. "M"
  // gives "TQ==" and "Ma" gives "TWE=".
  const std::uint32_t group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
  text += kBase64Alphabet[(group >> 18) & 0x3f];
  text += kBase64Alphabet[(group >> 12) & 0x3f];
  text += rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3f] : '=';
  text += '=';
  return text;
}

std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // Looking at the last character but one is within bounds: a text that isn't empty has at least 4
  // characters by now.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  const std::size_t dataChars = text.size() - padding;
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < dataChars; ++i) {
    const std::uint8_t value = kBase64Values[static_cast<unsigned char>(text[i])];
    if (value == kNotBase64) return std::nullopt;  // also "=" before the end
    group = (group << 6) | value;
    // Four characters complete 24 bits, so the group is written out and restarted. What remains in
    // it after the loop belongs to a padded last group.
    if (i % 4 == 3) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
    }
  }
  if (padding == 1) {  // 3 characters carry 2 bytes and 2 spare zero bits
    // Refusing set spare bits leaves one accepted spelling for each byte sequence: "TQ==" decodes
    // to "M", while "TR==" would carry the same byte and is rejected.
    if ((group & 0x3) != 0) return std::nullopt;
    // The group holds 18 bits here: the top 8 are the first byte, the next 8 the second, and the
    // last 2 are spare.
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  } else if (padding == 2) {  // 2 characters carry 1 byte and 4 spare zero bits
    if ((group & 0xf) != 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  }
  return bytes;
}

}  // namespace engine
