/*
 * Checks the encrypted text format and the hashing and settings behind it. Encrypt yields a hex
 * digest of the plain text, a full stop and the Base64 cipher text; Decrypt splits this, decrypts,
 * and returns the text only if its digest matches, otherwise an empty optional. Without hashing,
 * the digest and the full stop are left out. The last test checks where the password and salt are
 * loaded from and that they stay out of the log.
 */
#include "game/foundation/platform/DataEncryption.h"

#include <cstdlib>
#include <string>

#include "FoundationFixture.h"

namespace {

using SecurityHelper::AesEncryption;
using SecurityHelper::DataEncryption;
using SecurityHelper::HashHelper;

// The known answer below was computed from this password and salt, so changing either one makes
// that test fail.
constexpr const char* kPassword = "server-pass";
constexpr const char* kSalt = "salt-of-the-game";

TEST(DataEncryptionTest, MatchesTheServersKnownAnswer) {
  // PBKDF2-HMAC-SHA1 x100 of the password and salt, AES-128-CBC with PKCS#7,
  // MD5 of the plain text: computed independently with openssl.
  DataEncryption cipher(kPassword, kSalt);
  // A hex escape in a C++ literal swallows all hex digits that follow it. Here the next letters
  // are n and t, which are not hex digits, so each escape ends where it should.
  const std::string plain = "{\"v\":1,\"t\":\"Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t\"}";
  // The plain text is 28 bytes in UTF-8. Padding brings it to 32, which makes 44 Base64 characters
  // after the 32 digest digits and the full stop.
  const std::string expected = "de84702c26508523ba8c0ef3ce8af749.WVXZQ5Z3JwNDGbbMmRc6tJKaQ6JHWavjQTtYfkoyq2I=";
  EXPECT_EQ(cipher.Encrypt(plain), expected);
  EXPECT_EQ(cipher.Decrypt(expected), plain);
}

TEST(DataEncryptionTest, RoundTripsAnyTextInEveryMode) {
  // The lengths probe the padding: empty text and a text of exactly 16 bytes both need a whole
  // block of padding. The last text has a zero byte inside, so its length of 10 is given
  // explicitly; without it the string would end after "nul".
  const std::string texts[] = {"", "a", "exactly sixteen!", "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC",
                               std::string(1000, 'x') + "{\"k\":\"v\"}", std::string("nul\0inside", 10)};
  for (auto mode : {DataEncryption::HashMode::MD5, DataEncryption::HashMode::SHA256, DataEncryption::HashMode::NO_HASH}) {
    DataEncryption cipher(kPassword, kSalt, mode);
    for (const std::string& text : texts) {
      SCOPED_TRACE(text.substr(0, 20));
      std::optional<std::string> encrypted = cipher.Encrypt(text);
      // Stops the test here if encryption failed, because the optional is dereferenced below.
      ASSERT_TRUE(encrypted);
      EXPECT_EQ(cipher.Encrypt(text), encrypted) << "the IV is fixed";
      EXPECT_EQ(cipher.Decrypt(*encrypted), text);
    }
  }
}

TEST(DataEncryptionTest, TheDigestPartFollowsTheHashMode) {
  struct Case {
    DataEncryption::HashMode mode;
    size_t digestLength;
  };
  for (Case c : {Case{DataEncryption::HashMode::MD5, 32}, Case{DataEncryption::HashMode::SHA256, 64}}) {
    DataEncryption cipher(kPassword, kSalt, c.mode);
    std::string text = *cipher.Encrypt("header");
    // The Base64 alphabet has no full stop, so the first one found marks the end of the digest:
    // index 32 for MD5 and 64 for SHA-256, at two hex digits per byte.
    ASSERT_EQ(text.find('.'), c.digestLength);
    EXPECT_EQ(text.substr(0, c.digestLength), cipher.Hash("header"));
  }
  DataEncryption plain(kPassword, kSalt, DataEncryption::HashMode::NO_HASH);
  EXPECT_EQ(plain.Encrypt("header")->find('.'), std::string::npos);
  EXPECT_EQ(plain.Hash("header"), "");
}

// Each case must give an empty optional, whichever step refuses it: the split, the Base64
// decoding, the decryption or the digest comparison.
TEST(DataEncryptionTest, TamperedOrForeignTextsDecryptToNothing) {
  DataEncryption cipher(kPassword, kSalt);
  const std::string good = *cipher.Encrypt("{\"time\":1709823845000}");
  const size_t dot = good.find('.');
  std::string flippedDigest = good;
  // Swaps in another valid hex digit, so the digest keeps its form and differs only in value.
  flippedDigest[0] = flippedDigest[0] == 'a' ? 'b' : 'a';
  std::string upperDigest = good;
  // The digest is compared by exact case, so the same hex value in capitals is refused.
  for (size_t i = 0; i < dot; ++i) upperDigest[i] = static_cast<char>(std::toupper(upperDigest[i]));
  std::string flippedCipher = good;
  // The replacement is also a Base64 character, so decoding still works and the change has to be
  // caught after it.
  flippedCipher[dot + 3] = flippedCipher[dot + 3] == 'A' ? 'B' : 'A';

  struct Case {
    const char* name;
    std::string text;
  };
  // In the cut-short case the text is 22 bytes, padded to 32, or 44 Base64 characters. Dropping
  // four leaves 40 characters, which decode to 30 bytes, no longer a multiple of the 16-byte
  // block.
  const Case cases[] = {
      {"no full stop", good.substr(0, dot) + good.substr(dot + 1)},
      {"three pieces", good + ".extra"},
      {"digest changed", flippedDigest},
      {"digest in upper case", upperDigest},
      {"cipher text changed", flippedCipher},
      {"cipher text cut short", good.substr(0, good.size() - 4)},
      {"not Base64", good.substr(0, dot) + ".@@@@"},
      {"empty", ""},
      {"only full stops", "..."},
      {"encrypted with another password", *DataEncryption("other", kSalt).Encrypt("{\"time\":1709823845000}")},
      {"encrypted with another salt", *DataEncryption(kPassword, "other salt").Encrypt("{\"time\":1709823845000}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cipher.Decrypt(c.text), std::nullopt);
  }
}

TEST(DataEncryptionTest, EmptyPiecesAreDroppedBeforeCounting) {
  DataEncryption cipher(kPassword, kSalt);
  const std::string good = *cipher.Encrypt("region");
  const size_t dot = good.find('.');
  // Splitting "." + good gives an empty piece, the digest and the cipher text. Once the empty
  // piece is dropped two remain, which is the count that Decrypt expects; the other two forms put
  // the empty piece in the middle and at the end.
  for (const std::string& text : {"." + good, good.substr(0, dot) + ".." + good.substr(dot + 1), good + "."}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(cipher.Decrypt(text), "region");
  }
  // A reply may end in a line break.
  EXPECT_EQ(cipher.Decrypt(good + "\r\n"), "region");
}

TEST(DataEncryptionTest, InvalidUtf8IsReplacedNotPassedOn) {
  AesEncryption aes(kPassword, kSalt);
  // 0xFF never occurs in UTF-8, and 0xC3 starts a two-byte character whose second byte is absent.
  // Each turns into one U+FFFD, the bytes EF BF BD.
  const std::string bytes = "ok\xFF\xC3";
  std::optional<std::string> decrypted = aes.Decrypt(*aes.Encrypt(bytes));
  EXPECT_EQ(decrypted, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
  // ...so its digest no longer matches and the hashed form refuses it.
  DataEncryption cipher(kPassword, kSalt);
  EXPECT_EQ(cipher.Decrypt(*cipher.Encrypt(bytes)), std::nullopt);
}

TEST(HashHelperTest, WellKnownDigests) {
  EXPECT_EQ(HashHelper::HashMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HashHelper::HashMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HashHelper::HashSHA256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(HashHelper::STRING_FORMAT, "x2");
}

class CipherSettingsTest : public FoundationFixture {
 protected:
  // Environment variables belong to the whole process, so they are removed here, even after a
  // failed check, before another test can load them.
  ~CipherSettingsTest() override {
    unsetenv("TD_CIPHER_PASSWORD");
    unsetenv("TD_CIPHER_SALT");
  }
};

TEST_F(CipherSettingsTest, ComeFromTheSettingsFileUnlessTheEnvironmentSaysOtherwise) {
  // Loaded while the variables are unset, so these values come from the settings file. The second
  // Load sees the variables set in between, which shows that they are read at each call.
  auto shipped = SecurityHelper::CipherSettings::Load(engine().resources());
  EXPECT_EQ(shipped.password, "LaneDefence/requests/7c41e9d2b58a");
  EXPECT_EQ(shipped.saltKey, "ld-header-salt-3f90a6c1");

  setenv("TD_CIPHER_PASSWORD", "from-env", 1);
  setenv("TD_CIPHER_SALT", "env-salt", 1);
  auto overridden = SecurityHelper::CipherSettings::Load(engine().resources());
  EXPECT_EQ(overridden.password, "from-env");
  EXPECT_EQ(overridden.saltKey, "env-salt");
  // Neither the overriding password nor a recognizable part of the shipped one may turn up in a
  // captured log line.
  for (const auto& line : lines()) {
    EXPECT_EQ(line.text.find("from-env"), std::string::npos);
    EXPECT_EQ(line.text.find("7c41e9d2b58a"), std::string::npos);
  }
}

}  // namespace
