/*
 * Masks secret values in header lists and in free text, working on copies so the caller's data is
 * unchanged. Header names are matched by IsSecret, and every mask comes from RedactSecret, so a
 * secret looks the same wherever it is logged.
 */
#include "engine/text/Redact.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 11> kSecretHeaders = {
    "authorization", "proxy-authorization", "cookie", "set-cookie", "x-api-key", "api_key",
    "auth_token",    "access_token",        "client_key", "password", "secret",
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsSecret(std::string_view name, std::span<const std::string_view> secretNames) {
  return std::any_of(secretNames.begin(), secretNames.end(),
                     [name](std::string_view secret) { return EqualsIgnoringCase(name, secret); });
}

// Byte length of the first `count` code points.
size_t PrefixBytes(std::string_view text, size_t count) {
  size_t at = 0;
  for (size_t seen = 0; seen < count && at < text.size(); ++seen) {
    // Takes one lead byte, then its continuation bytes, so the cut falls between code points: for
    // a two-byte letter followed by "a", a count of 2 gives 3 bytes.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

std::string RedactSecret(std::string_view value) {
  if (value.empty()) return {};
  // The length is counted in bytes, so four two-byte letters already reach the limit of 8 and keep
  // a prefix.
  if (value.size() < kRedactKeepPrefixFrom) return "***";
  return std::string(value.substr(0, PrefixBytes(value, 2))) + "***";
}

// The span views a constant that lives as long as the program, so callers may keep it.
std::span<const std::string_view> DefaultSecretHeaderNames() { return kSecretHeaders; }

HeaderList RedactHeaders(const HeaderList& headers, std::span<const std::string_view> secretNames) {
  HeaderList redacted = headers;
  for (auto& [name, value] : redacted) {
    if (IsSecret(name, secretNames)) value = RedactSecret(value);
  }
  return redacted;
}

bool IsSecretName(std::string_view name, std::span<const std::string_view> secretNames) {
  return IsSecret(name, secretNames);
}

std::string RedactValues(std::string_view text, std::span<const std::string> secrets) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const std::string* longest = nullptr;
    for (const std::string& secret : secrets) {
      // An empty secret would match everywhere and advance `at` by zero, so the loop would never
      // end.
      if (secret.empty() || (longest && secret.size() <= longest->size())) continue;
      if (text.substr(at, secret.size()) == secret) longest = &secret;
    }
    if (longest) {
      // With the secrets "abcd" and "abcdefgh1", the text "x abcdefgh1" becomes "x ab***": both
      // match at the 'a', the nine-byte one is taken, and scanning resumes after it.
      out += RedactSecret(*longest);
      at += longest->size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::string HeadersForLog(const HeaderList& headers, std::span<const std::string_view> secretNames) {
  std::string line;
  for (const auto& [name, value] : headers) {
    // Every header adds at least ": ", so an empty line means this is the first one.
    if (!line.empty()) line += ", ";
    line += name;
    line += ": ";
    line += IsSecret(name, secretNames) ? RedactSecret(value) : value;
  }
  return line;
}

}  // namespace engine
