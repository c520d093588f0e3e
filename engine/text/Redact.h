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

}  // namespace engine
