// Masks secrets (tokens, keys, passwords, header values) before they reach a
// log line. Callers redact; the logger passes text through unchanged.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Values shorter than this are masked whole: a prefix of a short secret gives too much away.
inline constexpr size_t kRedactKeepPrefixFrom = 8;

// "abcdefghij" -> "ab***"; "short" -> "***"; "" -> "" (nothing to hide).
// The kept prefix is two characters, never a split UTF-8 sequence.
std::string RedactSecret(std::string_view value);

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Header names whose values are secrets in any request: authorisation,
// cookies, API keys, login tokens. Compared ignoring ASCII case.
std::span<const std::string_view> DefaultSecretHeaderNames();

// A copy of `headers` where the value of each header named in `secretNames`
// (ignoring ASCII case) is passed through RedactSecret. Order is kept.
HeaderList RedactHeaders(const HeaderList& headers, std::span<const std::string_view> secretNames = DefaultSecretHeaderNames());

// "name: value, name: value" after redaction, for one log line.
std::string HeadersForLog(const HeaderList& headers, std::span<const std::string_view> secretNames = DefaultSecretHeaderNames());

// Whether `name` is one of `secretNames`, ignoring ASCII case.
bool IsSecretName(std::string_view name, std::span<const std::string_view> secretNames = DefaultSecretHeaderNames());

// `text` with every occurrence of each of `secrets` passed through
// RedactSecret, wherever it stands (an address, a body that echoes it).
// Empty secrets are skipped; where two start at one place the longer wins,
// so no tail of a longer secret is left in the clear.
std::string RedactValues(std::string_view text, std::span<const std::string> secrets);

}  // namespace engine
