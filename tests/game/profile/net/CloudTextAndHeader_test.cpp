// The security header and the cloud-save text against answers made once with
// independent tools, and the cloud text's strict reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/compress/Gzip.h"
#include "engine/crypto/Crypto.h"
#include "game/foundation/platform/DataEncryption.h"
#include "game/profile/net/SecurityHeader.h"
#include "game/profile/net/StringCompressor.h"

namespace {

// The shipped cipher settings (data/config/server-cipher.json).
constexpr const char* kPassword = "LaneDefence/requests/7c41e9d2b58a";
constexpr const char* kSalt = "ld-header-salt-3f90a6c1";

constexpr const char* kHeaderJson =
    R"({"0":120,"1":"com.lanedefence.game","2":1767225600,"3":"lane-defence-passphrase-sample"})";

// Made with OpenSSL 3 and coreutils (digest, ".", cipher text):
//   KDF=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:"$PASSWORD"
//         -kdfopt salt:"$SALT" -kdfopt iter:100 PBKDF2 | tr -d : | tr A-F a-f)
//   printf %s "$JSON" | md5sum
//   printf %s "$JSON" | openssl enc -aes-128-cbc -K ${KDF:0:32} -iv ${KDF:32:32} -base64 -A
constexpr const char* kHeaderData =
    "866ebcc9d1b2882f07e316e2f0b6c28e.mwUv6LkfdiQF5sw2kekGD1/y+4mDA0JamFaSDpS5UysS6JFaLn98IOga+ZYZSMxSjis+lR/"
    "GBYTyi34nchRszLb8qbPnlY0Xox+HIfI+I9au/4TBw1rxQhu2TLRh4ajs";

constexpr const char* kProfile = R"({"u":{"n":"Mai","g":"mai@example.invalid"},"m":{"g":120}})";
// (printf '\x39\x00\x00\x00'; printf %s "$PROFILE" | gzip -n -9) | base64 -w0
constexpr const char* kProfileCloudText =
    "OQAAAB+LCAAAAAAAAgOrVipVsqpWylOyUvJNzFTSUUoHsnITMx1SKxJzC3JS9TLzyhJzMlOUanWUckEqgfKGRga1tQDyMNx1OQAAAA==";

std::string WithPrefix(std::uint32_t n, const std::vector<std::uint8_t>& member) {
  engine::Bytes bytes = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                         static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
  bytes.insert(bytes.end(), member.begin(), member.end());
  return engine::Base64Encode(bytes);
}

std::uint32_t PrefixOf(const std::string& cloudText) {
  const engine::Bytes bytes = engine::Base64Decode(cloudText).value();
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

TEST(SecurityHeaderTest, KnownAnswerAtAFixedTime) {
  const SecurityHelper::SecurityHeader header(120, "com.lanedefence.game", 1767225600, "lane-defence-passphrase-sample");
  EXPECT_EQ(header.ToJsonText(), kHeaderJson);
  const SecurityHelper::DataEncryption cipher(kPassword, kSalt);
  EXPECT_EQ(cipher.Encrypt(header.ToJsonText()), kHeaderData);
  EXPECT_EQ(cipher.Decrypt(kHeaderData), kHeaderJson);
}

TEST(StringCompressorTest, ReadsTheKnownCloudTextOfOneProfile) {
  std::string error;
  EXPECT_EQ(StringCompressor::DecompressString(kProfileCloudText, error), kProfile) << error;
  EXPECT_EQ(PrefixOf(StringCompressor::CompressString(kProfile)), 57u);
}

TEST(StringCompressorTest, RoundTripsAndCountsUtf8Bytes) {
  struct Case {
    std::string text;
    std::uint32_t prefix;
  };
  const Case cases[] = {
      {"", 0},
      {"Tiếng Việt", 14},  // 10 characters, two of them three bytes long
      {std::string(200000, 'x') + "end", 200003},
  };
  for (const Case& c : cases) {
    const std::string cloud = StringCompressor::CompressString(c.text);
    EXPECT_EQ(PrefixOf(cloud), c.prefix) << c.text.substr(0, 20);
    std::string error;
    EXPECT_EQ(StringCompressor::DecompressString(cloud, error), c.text) << error;
  }
}

TEST(StringCompressorTest, RefusesTextsThatAreCutPaddedOrOversized) {
  const std::vector<std::uint8_t> member = engine::GzipCompress(std::string_view(kProfile));
  const std::string good = WithPrefix(57, member);
  std::vector<std::uint8_t> cutMember(member.begin(), member.end() - 6);
  std::vector<std::uint8_t> padded = member;
  padded.push_back(0);
  const std::uint32_t huge = (16u << 20) + 1;  // one byte above the limit, prefix and content agreeing
  const std::vector<std::uint8_t> hugeMember = engine::GzipCompress(std::string(huge, 'a'));
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not Base64", "not base64!"},
      {"shorter than the prefix", engine::Base64Encode(engine::Bytes{1, 2})},
      {"prefix only", WithPrefix(0, {})},
      {"member cut short", WithPrefix(57, cutMember)},
      {"bytes after the member", WithPrefix(57, padded)},
      {"prefix larger than the content", WithPrefix(58, member)},
      {"prefix smaller than the content", WithPrefix(56, member)},
      {"prefix above 16 MiB", WithPrefix(17u << 20, member)},
      {"a true length above 16 MiB", WithPrefix(huge, hugeMember)},
      {"prefix negative as a signed number", WithPrefix(0x80000039u, member)},
      {"Base64 cut in the middle", good.substr(0, good.size() / 2 / 4 * 4)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(StringCompressor::DecompressString(c.text, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}
