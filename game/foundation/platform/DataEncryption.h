// The text cipher shared with the game server: the security header of every
// request is encrypted with it and the region reply decrypted. An encrypted
// text is the digest of the plain text, ".", and the Base64 of its
// AES-128-CBC cipher text, so the receiver can tell a correct decryption from
// a wrong one. Key and IV are bytes 0-15 and 16-31 of one PBKDF2-HMAC-SHA1
// output (100 iterations) of the password and salt; the IV is fixed, so the
// same text always encrypts the same way (the server expects that).
//
// Nothing here throws or logs: every failure is an empty result. The password
// and salt are secrets: never log them or what they decrypt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace SecurityHelper {

class HashHelper {
 public:
  // Each digest byte as two lower-case hexadecimal digits.
  static constexpr std::string_view STRING_FORMAT = "x2";
  // Digests of the text's UTF-8 bytes: 32 and 64 hexadecimal digits.
  static std::string HashMD5(std::string_view input);
  static std::string HashSHA256(std::string_view input);
};

class AesEncryption {
 public:
  AesEncryption(std::string_view password, std::string_view saltKey);

  // Base64 (standard alphabet, "=" padding, one line) of the cipher text.
  std::optional<std::string> Encrypt(std::string_view plain) const;
  // The plain text; invalid UTF-8 comes back with U+FFFD in its place. White
  // space inside the Base64 is ignored; a bad Base64, length or padding gives nothing.
  std::optional<std::string> Decrypt(std::string_view encrypted) const;

 private:
  std::vector<std::uint8_t> key_;
  std::vector<std::uint8_t> iv_;
};

class DataEncryption {
 public:
  enum class HashMode { NO_HASH, MD5, SHA256 };

  static constexpr char delimiter = '.';
  static constexpr std::array<char, 1> delimiters = {'.'};

  DataEncryption(std::string_view password, std::string_view saltKey, HashMode mode = HashMode::MD5);

  // "<digest>.<Base64>"; the Base64 alone with NO_HASH.
  std::optional<std::string> Encrypt(std::string_view plain) const;
  // The plain text when the text has exactly two non-empty parts and the
  // digest of the decryption equals the first part; nothing otherwise.
  std::optional<std::string> Decrypt(std::string_view encrypted) const;
  // The digest of the hash mode; empty for NO_HASH.
  std::string Hash(std::string_view plain) const;

  HashMode hashMode;

 private:
  AesEncryption aesEncryption;
};

// The password and salt the game server expects. Read from
// data/config/server-cipher.json ({"password": ..., "salt": ...}); the
// environment variables TD_CIPHER_PASSWORD and TD_CIPHER_SALT win over it.
// A missing value is logged (without any secret) and left empty.
struct CipherSettings {
  std::string password;
  std::string saltKey;

  static CipherSettings Load(const engine::Resources& resources);
};

}  // namespace SecurityHelper
