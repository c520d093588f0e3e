/*
 * Both encoders append through one byte-wise helper, so plain text, names and values follow the
 * same escaping rule.
 */
#include "engine/net/UrlEncode.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    // A negative char would give a negative index into kHex; as unsigned, byte 0xE9 gives 14 and
    // 9, written %E9.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
      continue;
    }
    out.push_back('%');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0x0F]);
  }
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEncoded(out, text);
  return out;
}

std::string EncodeFields(const HttpFields& fields) {
  std::string out;
  for (const HttpField& field : fields) {
    // Each field appends at least '=', so out is empty only before the first.
    if (!out.empty()) out.push_back('&');
    AppendEncoded(out, field.name);
    out.push_back('=');
    AppendEncoded(out, field.value);
  }
  return out;
}

}  // namespace engine
