/*
 * Turns text into an encrypted form that carries its own digest, and back again. Key and IV are
 * derived once, on construction, and the const calls afterwards reuse them. Encrypting hashes the
 * plain text and joins digest and Base64 with the delimiter. Decrypting splits at the delimiter,
 * decrypts the second piece, decodes it as UTF-8 and hashes that result to compare it with the
 * first piece. The settings loader gathers password and salt separately, from the file and then
 * the environment.
 */
#include "game/foundation/platform/DataEncryption.h"

#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/crypto/Crypto.h"
#include "engine/json/Json.h"
#include "game/foundation/Log.h"

namespace SecurityHelper {

namespace {

constexpr int kIterations = 100;

// The UTF-8 text of the bytes, each invalid sequence replaced by U+FFFD.
std::string DecodeUtf8(const engine::Bytes& bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    uint8_t b = bytes[i];
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte 0x82.
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Checked before the loop below reads ahead, so a sequence cut off by the end of the input is
    // never read past it.
    bool ok = length > 0 && i + length <= bytes.size();
    uint32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; ok && k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (bytes[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    if (ok && ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) ||
               (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
      ok = false;
    if (!ok) {
      out += kReplacement;
      // Only one byte is skipped, so a valid character right after a broken sequence survives: E2
      // 82 41 gives two U+FFFD and then "A".
      ++i;
      continue;
    }
    out.append(reinterpret_cast<const char*>(&bytes[i]), length);
    i += length;
  }
  return out;
}

std::string WithoutWhiteSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

std::string HashHelper::HashMD5(std::string_view input) { return engine::Md5Hex(input); }
std::string HashHelper::HashSHA256(std::string_view input) { return engine::Sha256Hex(input); }

AesEncryption::AesEncryption(std::string_view password, std::string_view saltKey) {
  auto derived = engine::Pbkdf2HmacSha1(engine::AsBytes(password), engine::AsBytes(saltKey), kIterations,
                                        2 * engine::kAes128KeySize);
  // When derivation fails, key and IV both stay empty; they are filled together or not at all.
  if (!derived) return;
  key_.assign(derived->begin(), derived->begin() + engine::kAes128KeySize);
  iv_.assign(derived->begin() + engine::kAes128KeySize, derived->end());
}

std::optional<std::string> AesEncryption::Encrypt(std::string_view plain) const {
  auto cipher = engine::Aes128CbcEncrypt(key_, iv_, engine::AsBytes(plain));
  if (!cipher) return std::nullopt;
  return engine::Base64Encode(*cipher);
}

std::optional<std::string> AesEncryption::Decrypt(std::string_view encrypted) const {
  auto cipher = engine::Base64Decode(WithoutWhiteSpace(encrypted));
  if (!cipher) return std::nullopt;
  auto plain = engine::Aes128CbcDecrypt(key_, iv_, *cipher);
  if (!plain) return std::nullopt;
  return DecodeUtf8(*plain);
}

DataEncryption::DataEncryption(std::string_view password, std::string_view saltKey, HashMode mode)
    : hashMode(mode), aesEncryption(password, saltKey) {}

std::string DataEncryption::Hash(std::string_view plain) const {
  switch (hashMode) {
    case HashMode::MD5: return HashHelper::HashMD5(plain);
    case HashMode::SHA256: return HashHelper::HashSHA256(plain);
    case HashMode::NO_HASH: break;
  }
  return {};
}

std::optional<std::string> DataEncryption::Encrypt(std::string_view plain) const {
  std::optional<std::string> cipher = aesEncryption.Encrypt(plain);
  if (hashMode == HashMode::NO_HASH) return cipher;
  return Hash(plain) + delimiter + cipher.value_or("");
}

std::optional<std::string> DataEncryption::Decrypt(std::string_view encrypted) const {
  if (hashMode == HashMode::NO_HASH) return aesEncryption.Decrypt(encrypted);
  // Empty pieces are skipped, so "ab..cd" splits like "ab.cd". For "ab.cd" the delimiter at 2
  // yields "ab", the search resumes at 3 and yields "cd", and start becomes 6, past the size of 5,
  // which ends the loop.
  std::string_view pieces[2];
  int count = 0;
  size_t start = 0;
  while (start <= encrypted.size()) {
    size_t end = encrypted.find(delimiter, start);
    if (end == std::string_view::npos) end = encrypted.size();
    if (end > start) {
      // A third non-empty piece is refused here, before it could be written past the two-element
      // array.
      if (count == 2) return std::nullopt;
      pieces[count++] = encrypted.substr(start, end - start);
    }
    start = end + 1;
  }
  if (count != 2) return std::nullopt;
  std::optional<std::string> plain = aesEncryption.Decrypt(pieces[1]);
  // The digest covers the decoded text, so decrypted bytes that needed a U+FFFD replacement no
  // longer match the digest of the original bytes.
  if (!plain || Hash(*plain) != pieces[0]) return std::nullopt;
  return plain;
}

CipherSettings CipherSettings::Load(const engine::Resources& resources) {
  CipherSettings settings;
  // A missing file is not reported by itself; it shows up only through the empty-value checks at
  // the end, and the environment may still fill both values.
  if (std::optional<std::string> text = resources.LoadText("config/server-cipher.json")) {
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(*text, error);
    if (json && json->is_object()) {
      // A member that is absent or not a string leaves its setting empty instead of failing the
      // load.
      if (auto it = json->find("password"); it != json->end() && it->is_string()) settings.password = *it;
      if (auto it = json->find("salt"); it != json->end() && it->is_string()) settings.saltKey = *it;
    } else {
      Log::Error("[Security] config/server-cipher.json is not a JSON object");
    }
  }
  // A variable that is set but empty counts as unset, so it cannot blank out a value from the
  // file.
  if (const char* env = std::getenv("TD_CIPHER_PASSWORD"); env && *env) settings.password = env;
  if (const char* env = std::getenv("TD_CIPHER_SALT"); env && *env) settings.saltKey = env;
  if (settings.password.empty()) Log::Error("[Security] No cipher password configured");
  if (settings.saltKey.empty()) Log::Error("[Security] No cipher salt configured");
  return settings;
}

}  // namespace SecurityHelper
