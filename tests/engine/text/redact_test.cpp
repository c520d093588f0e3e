/*
 * Checks that secrets are masked before they reach a log: single values, header lists, whole
 * header lines and free text. The same mask shows up in all of them, at most the first two
 * characters followed by three stars, so a reader can still tell values apart a little. Headers
 * are chosen by name, while free text is searched for known secret values.
 */
#include "engine/text/Redact.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RedactTest, SecretsKeepAtMostTwoCharacters) {
  struct Case { const char* value; const char* expected; };
  // Seven characters are hidden completely; from eight on the first two are shown, as two of seven
  // would give away too much of a short value.
  const Case cases[] = {
      {"", ""}, {"a", "***"}, {"1234567", "***"}, {"12345678", "12***"},
      {"eyJhbGciOiJIUzI1NiJ9.payload.sig", "ey***"},
      {"\xC3\xA9\xC3\xA8secret-token", "\xC3\xA9\xC3\xA8***"},  // two code points, not two bytes
  };
  for (const Case& c : cases) EXPECT_EQ(RedactSecret(c.value), c.expected) << c.value;
}

TEST(RedactTest, OnlyListedHeadersAreMaskedIgnoringCase) {
  const HeaderList headers = {
      {"auth_provider", "1"},
      {"Auth_Token", "token-value-123"},
      {"Authorization", "Bearer abcdefgh"},
      {"api_version", "3"},
      {"data", "encrypted-security-field"},
  };
  const HeaderList redacted = RedactHeaders(headers);
  ASSERT_EQ(redacted.size(), headers.size());
  EXPECT_EQ(redacted[0].second, "1");
  EXPECT_EQ(redacted[1].second, "to***");
  EXPECT_EQ(redacted[2].second, "Be***");
  EXPECT_EQ(redacted[3].second, "3");
  EXPECT_EQ(redacted[4].second, "encrypted-security-field");
  // Masking changes the value only; the name keeps its original case and position.
  EXPECT_EQ(redacted[1].first, "Auth_Token");

  // A list passed in replaces the default names rather than adding to them, so Auth_Token now
  // passes through unmasked.
  const std::string_view custom[] = {"DATA"};
  EXPECT_EQ(RedactHeaders(headers, custom)[4].second, "en***");
  EXPECT_EQ(RedactHeaders(headers, custom)[1].second, "token-value-123");
}

TEST(RedactTest, HeaderLogLineNeverCarriesTheSecret) {
  const HeaderList headers = {{"client_key", "s3cr3t-client-key"}, {"game_version", "1.2.0"}};
  const std::string line = HeadersForLog(headers);
  EXPECT_EQ(line, "client_key: s3***, game_version: 1.2.0");
  EXPECT_EQ(line.find("cr3t"), std::string::npos);
  EXPECT_EQ(HeadersForLog({}), "");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RedactTest, KnownSecretsAreMaskedWhereverTheyStand) {
  // The list holds an empty string, which must not match between all characters, and two secrets
  // of which one is the start of the other. The longer has to win where both fit, or "-0001" would
  // remain visible behind the mask.
  const std::vector<std::string> secrets = {"player-token-0001", "player-token", "", "k3y"};
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"no secret here", "no secret here"},
      {"https://x/claim?user_id=player-token-0001&page=2", "https://x/claim?user_id=pl***&page=2"},
      {R"({"echo":"player-token-0001","again":"player-token-0001"})", R"({"echo":"pl***","again":"pl***"})"},
      {"player-token-0002", "pl***-0002"},  // the shorter secret where the longer does not match
      {"k3yk3y", "******"},
  };
  // Neighbouring matches are masked one by one: k3yk3y is two short secrets and becomes twice
  // three stars.
  for (const auto& c : cases) EXPECT_EQ(RedactValues(c.text, secrets), c.expected) << c.text;
  EXPECT_TRUE(IsSecretName("User_ID", std::vector<std::string_view>{"user_id"}));
  // The whole name has to match; being the start of a listed name is not enough.
  EXPECT_FALSE(IsSecretName("user", std::vector<std::string_view>{"user_id"}));
}

}  // namespace
}  // namespace engine
