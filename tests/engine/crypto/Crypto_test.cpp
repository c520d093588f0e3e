/*
 * Checks the crypto helpers against published test vectors and against their own inverse: key
 * derivation, AES-128 in CBC mode, the MD5 and SHA-256 digests, and Base64. Functions that can
 * fail return an empty optional, so the tests assert that a value is there before they read it,
 * and the malformed inputs expect it to be missing. Binary data is written as hex text and
 * converted by the two helpers at the top. The larger tables are parameterized suites, in which
 * one test body runs once per row.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Reads two digits at a time. The test `i + 1 < size` also holds for empty text, where `size - 1`
// would wrap around, and it drops a single digit left at the end. A pair that doesn't start with a
// hex digit makes `std::stoi` throw.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// Writes the high half of the byte first and in lower case, as the expected texts are: 0x2b gives
// "2b". Comparing hex rather than bytes also makes a failed check readable.
std::string ToHex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xf];
  }
  return hex;
}

// ---- PBKDF2-HMAC-SHA1, RFC 6070 (the 16777216-round case is left out for time) ----

struct Pbkdf2Case {
  std::string_view password;
  std::string_view salt;
  int iterations;
  // Also sets the length asked for, two digits to a byte.
  std::string_view expectedHex;
};

class Pbkdf2KnownAnswer : public testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2KnownAnswer, MatchesPublishedOutput) {
  const Pbkdf2Case& c = GetParam();
  // The output length comes from the expected text: 40 digits ask for 20 bytes, one SHA-1 output.
  // The row with 50 digits asks for 25 and so needs a second block cut short.
  const auto key = Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations,
                                  c.expectedHex.size() / 2);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(ToHex(*key), c.expectedHex);
}

using namespace std::string_view_literals;
// The last row uses `sv` literals, which keep their full length. As a plain literal, "pass\0word"
// would end at the NUL and test the password "pass".
INSTANTIATE_TEST_SUITE_P(
    Rfc6070, Pbkdf2KnownAnswer,
    testing::Values(
        Pbkdf2Case{"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        Pbkdf2Case{"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        Pbkdf2Case{"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        Pbkdf2Case{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
                   "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        Pbkdf2Case{"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"}));

TEST(Pbkdf2, LongerOutputContinuesTheSameStream) {
  // The cipher takes its key from bytes 0-15 and its IV from bytes 16-31 of one output.
  const auto shortKey = Pbkdf2HmacSha1(AsBytes("secret"), AsBytes("pepper"), 100, 16);
  // 32 bytes go beyond the 20 of one SHA-1 block. The first 16 must not depend on how many are
  // asked for.
  const auto longKey = Pbkdf2HmacSha1(AsBytes("secret"), AsBytes("pepper"), 100, 32);
  ASSERT_TRUE(shortKey && longKey);
  ASSERT_EQ(longKey->size(), 32u);
  EXPECT_TRUE(std::equal(shortKey->begin(), shortKey->end(), longKey->begin()));
}

TEST(Pbkdf2, EmptyPasswordAndSaltAreAllowed) {
  const auto key = Pbkdf2HmacSha1({}, {}, 100, 32);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->size(), 32u);
}

TEST(Pbkdf2, RejectsMeaninglessParameters) {
  // A round count below one and an output length of zero have no meaning, so they give no key at
  // all rather than an empty one.
  EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 16).has_value());
  EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), -5, 16).has_value());
  EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 1, 0).has_value());
}

// ---- AES-128-CBC, NIST SP 800-38A F.2.1 / F.2.2 ----

const Bytes kNistKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
// Four whole blocks, 64 bytes. That lets the text go through without padding, and makes the padded
// form grow by a full block.
const Bytes kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const Bytes kNistCipher = FromHex(
    "7649abac8119b246cee98e9b12e9197d"
    "5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e22229516"
    "3ff1caa1681fac09120eca307586e1a7");

// `AesPadding::None` is needed to match the published output, which has no pad block at its end.
TEST(Aes128Cbc, RawBlocksMatchNistEncryptVector) {
  const auto cipher = Aes128CbcEncrypt(kNistKey, kNistIv, kNistPlain, AesPadding::None);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(ToHex(*cipher), ToHex(kNistCipher));
}

TEST(Aes128Cbc, RawBlocksMatchNistDecryptVector) {
  const auto plain = Aes128CbcDecrypt(kNistKey, kNistIv, kNistCipher, AesPadding::None);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(ToHex(*plain), ToHex(kNistPlain));
}

TEST(Aes128Cbc, PaddedOutputStartsWithTheRawBlocksAndAddsAFullPadBlock) {
  const auto cipher = Aes128CbcEncrypt(kNistKey, kNistIv, kNistPlain);
  ASSERT_TRUE(cipher.has_value());
  // 64 bytes are already a multiple of 16, so padding adds 16 more and gives 80. Without that
  // extra block, the reader could not tell data from padding.
  ASSERT_EQ(cipher->size(), kNistPlain.size() + kAesBlockSize);
  // In CBC a block depends on those before it, not on those after, so the added pad block leaves
  // the first 64 bytes as they were.
  EXPECT_TRUE(std::equal(kNistCipher.begin(), kNistCipher.end(), cipher->begin()));
  const auto plain = Aes128CbcDecrypt(kNistKey, kNistIv, *cipher);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, kNistPlain);
}

class Aes128CbcRoundTrip : public testing::TestWithParam<std::size_t> {};

TEST_P(Aes128CbcRoundTrip, PaddedLengthsReturnThePlainText) {
  const std::size_t length = GetParam();
  Bytes plain(length);
  // The cast wraps at 256. As 7 is odd, the pattern repeats only after 256 bytes, so swapped or
  // doubled blocks would show up.
  for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const auto cipher = Aes128CbcEncrypt(kNistKey, kNistIv, plain);
  ASSERT_TRUE(cipher.has_value());
  // The division rounds down and one block is added: 0 and 15 bytes give 16, 16 gives 32, and 1000
  // gives 63 * 16 = 1008.
  EXPECT_EQ(cipher->size(), (length / kAesBlockSize + 1) * kAesBlockSize);
  const auto back = Aes128CbcDecrypt(kNistKey, kNistIv, *cipher);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, plain);
}

// The lengths lie on and around the block borders, where padding goes from one byte to a full
// block. 70000 is a multiple of 16 as well, and so gets a whole pad block.
INSTANTIATE_TEST_SUITE_P(Lengths, Aes128CbcRoundTrip,
                         testing::Values(0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u, 70000u));

// Key, IV and text alone decide the output; nothing random is mixed in.
TEST(Aes128Cbc, SameInputsGiveTheSameCipherText) {
  const auto first = Aes128CbcEncrypt(kNistKey, kNistIv, AsBytes("{\"0\":7}"));
  const auto second = Aes128CbcEncrypt(kNistKey, kNistIv, AsBytes("{\"0\":7}"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, *second);
}

TEST(Aes128Cbc, WrongKeyOrIvIsReportedAsFailure) {
  // The 25 bytes of text and 7 pad bytes fill two blocks. The padding therefore sits in the
  // second, which the IV doesn't reach.
  const auto cipher = Aes128CbcEncrypt(kNistKey, kNistIv, AsBytes("player 42 bought 300 gems"));
  ASSERT_TRUE(cipher.has_value());
  // A wrong key shows itself through padding that doesn't check out. Some other key could yield
  // valid padding by chance, so a row added here may fail although the code is right.
  const Bytes wrongKeys[] = {
      FromHex("2b7e151628aed2a6abf7158809cf4f3d"),
      FromHex("00000000000000000000000000000000"),
      FromHex("ffffffffffffffffffffffffffffffff"),
  };
  for (const Bytes& key : wrongKeys) {
    EXPECT_FALSE(Aes128CbcDecrypt(key, kNistIv, *cipher).has_value()) << ToHex(key);
  }
  // A wrong IV garbles only the first block; the padding still checks out.
  const auto wrongIv = Aes128CbcDecrypt(kNistKey, FromHex("0f0e0d0c0b0a09080706050403020100"),
                                        *cipher);
  ASSERT_TRUE(wrongIv.has_value());
  EXPECT_NE(AsText(*wrongIv), "player 42 bought 300 gems");
}

struct PaddingCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::string_view lastBlockHex;
  bool valid;
  // Read only for valid rows; the others carry 0 as a filler.
  std::size_t plainSize;
};

class Aes128CbcPadding : public testing::TestWithParam<PaddingCase> {};

TEST_P(Aes128CbcPadding, DecryptChecksEveryPadByte) {
  const PaddingCase& c = GetParam();
  // Encrypt the raw block without padding, then read it back as padded data.
  const auto cipher = Aes128CbcEncrypt(kNistKey, kNistIv, FromHex(c.lastBlockHex), AesPadding::None);
  ASSERT_TRUE(cipher.has_value());
  // Uses the default padding, so the last byte of the block is now taken as the number of pad
  // bytes.
  const auto plain = Aes128CbcDecrypt(kNistKey, kNistIv, *cipher);
  ASSERT_EQ(plain.has_value(), c.valid);
  if (c.valid) {
    EXPECT_EQ(plain->size(), c.plainSize);
  }
}

// The last byte gives the pad length, from 1 to 16. 01 leaves 15 bytes of text and sixteen times
// 10 leaves none. 00 and 11 (17) are out of range. A final 02 needs another 02 before it but finds
// 03. In the last row 10 claims the whole block, whose first byte is 0f, so a check of the end
// alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Aes128CbcPadding,
    testing::Values(
        PaddingCase{"OneByte", "41414141414141414141414141414101", true, 15},
        PaddingCase{"WholeBlock", "10101010101010101010101010101010", true, 0},
        PaddingCase{"ZeroLength", "41414141414141414141414141414100", false, 0},
        PaddingCase{"LongerThanBlock", "41414141414141414141414141414111", false, 0},
        PaddingCase{"MismatchedBytes", "41414141414141414141414141410302", false, 0},
        PaddingCase{"OneWrongInWholeBlock", "0f101010101010101010101010101010", false, 0}),
    [](const testing::TestParamInfo<PaddingCase>& info) { return std::string(info.param.name); });

TEST(Aes128Cbc, MalformedInputsAreReportedAsFailure) {
  const auto cipher = Aes128CbcEncrypt(kNistKey, kNistIv, AsBytes("hello"));
  ASSERT_TRUE(cipher.has_value());
  // "hello" encrypts to one block of 16 bytes; 15 are no longer a whole block.
  const Bytes truncated(cipher->begin(), cipher->end() - 1);
  const Bytes shortKey(15, 1);
  const Bytes longIv(17, 1);

  EXPECT_FALSE(Aes128CbcDecrypt(kNistKey, kNistIv, truncated).has_value());
  // Padded data has at least one block, even for an empty text, so empty input can't be valid
  // here.
  EXPECT_FALSE(Aes128CbcDecrypt(kNistKey, kNistIv, Bytes{}).has_value());
  EXPECT_FALSE(Aes128CbcDecrypt(shortKey, kNistIv, *cipher).has_value());
  EXPECT_FALSE(Aes128CbcDecrypt(kNistKey, longIv, *cipher).has_value());
  EXPECT_FALSE(Aes128CbcEncrypt(shortKey, kNistIv, AsBytes("hello")).has_value());
  // 11 bytes without padding don't fill a block, and they are refused rather than filled up.
  EXPECT_FALSE(Aes128CbcEncrypt(kNistKey, kNistIv, AsBytes("not a block"), AesPadding::None)
                   .has_value());
}

TEST(Aes128Cbc, EmptyInputWithoutPaddingIsEmpty) {
  const auto cipher = Aes128CbcEncrypt(kNistKey, kNistIv, Bytes{}, AesPadding::None);
  // An empty result is a success here: without padding, zero blocks in give zero blocks out. With
  // padding, the same input would give 16 bytes.
  ASSERT_TRUE(cipher.has_value());
  EXPECT_TRUE(cipher->empty());
}

// ---- Digests: RFC 1321 test suite, FIPS 180-2 examples ----

struct DigestCase {
  // Owns its text, because one row builds a million characters at run time and a view of them
  // would dangle.
  std::string input;
  // The expected digest in lower-case hex; the SHA-256 suite uses this same field for its own
  // digests.
  std::string_view md5;
};

class Md5KnownAnswer : public testing::TestWithParam<DigestCase> {};

TEST_P(Md5KnownAnswer, MatchesPublishedDigest) {
  EXPECT_EQ(Md5Hex(GetParam().input), GetParam().md5);
  // The overload for bytes must agree with the one for text.
  EXPECT_EQ(Md5Hex(AsBytes(GetParam().input)), GetParam().md5);
}

// MD5 adds at least 9 bytes to the input and works in blocks of 64. The row with 62 characters
// therefore spills into a second block, and the one with 80 fills more than one with text alone.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5KnownAnswer,
    testing::Values(
        DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
        DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f"},
        DigestCase{"1234567890123456789012345678901234567890"
                   "1234567890123456789012345678901234567890",
                   "57edf4a22be3c955ac49da2e2107b67a"}));

class Sha256KnownAnswer : public testing::TestWithParam<DigestCase> {};

TEST_P(Sha256KnownAnswer, MatchesPublishedDigest) {
  EXPECT_EQ(Sha256Hex(GetParam().input), GetParam().md5);
}

// The 56-character row just misses fitting one block, as 56 + 9 = 65. The million characters run
// through many blocks.
INSTANTIATE_TEST_SUITE_P(
    Fips1802, Sha256KnownAnswer,
    testing::Values(
        DigestCase{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        DigestCase{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        DigestCase{std::string(1000000, 'a'),
                   "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        DigestCase{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}));

TEST(Digest, HashesTheUtf8BytesOfTheText) {
  // "é" is two bytes in UTF-8; the digest must be that of those bytes.
  EXPECT_EQ(Md5Hex("\xc3\xa9"), Md5Hex(FromHex("c3a9")));
  // A single byte e9 is the same letter in Latin-1, so equal digests would mean the text had been
  // converted before hashing.
  EXPECT_NE(Md5Hex("\xc3\xa9"), Md5Hex(FromHex("e9")));
}

// ---- Base64, RFC 4648 section 10 ----

struct Base64Case {
  std::string_view plain;
  std::string_view encoded;
};

class Base64KnownAnswer : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64KnownAnswer, EncodesAndDecodes) {
  const Base64Case& c = GetParam();
  EXPECT_EQ(Base64Encode(c.plain), c.encoded);
  const auto decoded = Base64Decode(c.encoded);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(AsText(*decoded), c.plain);
}

// The rows go through the three possible remainders of the length by 3: none left gives no
// padding, one byte gives "==", two give "=". The 8 bits of "f" fill one symbol of 6 and two bits
// of a second, hence "Zg==".
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64KnownAnswer,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                         Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                         Base64Case{"foob", "Zm9vYg=="},
                                         Base64Case{"fooba", "Zm9vYmE="},
                                         Base64Case{"foobar", "Zm9vYmFy"}));

TEST(Base64, EveryByteValueRoundTripsWithTheStandardAlphabet) {
  // 256 bytes make 344 characters, long enough for an encoder that wraps its lines to show a line
  // break.
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  const std::string text = Base64Encode(all);
  // '+' and '/' are the two symbols in which the standard alphabet differs from the URL-safe one,
  // so both must turn up.
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const auto back = Base64Decode(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

class Base64Corrupt : public testing::TestWithParam<std::string_view> {};

TEST_P(Base64Corrupt, IsRejected) { EXPECT_FALSE(Base64Decode(GetParam()).has_value()); }

// Spare bits are those of the last symbol that no byte uses. "f" is "Zg==", and "Zh==" differs
// from it in such a bit only, so accepting it would give one text two encodings. The NUL row
// states its length of 4; without it the view would end after "Zm" and be refused for its length
// instead.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Base64Corrupt,
    testing::Values("Zg", "Zm9", "Zm9vY", "Zg=",          // length not a multiple of 4
                    "Zm9v!mFy", "Zm9v YmFy", "Zm9vYmFy\n",  // characters outside the alphabet
                    "Zm-v", "Zm_v", "Zm9v\xc3\xa9mE",       // URL-safe alphabet, non-ASCII
                    "====", "Z===", "Zg=a", "Z=g=", "=Zm9",  // misplaced or too much padding
                    "Zm9=Zm9v",                             // padding in the middle
                    "Zh==", "Zm9=",                         // spare bits not zero
                    std::string_view("Zm\0v", 4)));         // embedded NUL

}  // namespace
}  // namespace engine
