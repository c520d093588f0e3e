// Percent-encoding of query strings and urlencoded form bodies. Every byte but
// the unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX, so a space is "%20" and
// "+" is "%2B": every server decodes the result to the same text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One name and value of a query, a form or a header list. Lists keep the
// caller's order and may repeat a name.
struct HttpField {
  std::string name;
  std::string value;
};
using HttpFields = std::vector<HttpField>;

// The text with every byte but the unreserved ones written as %XX (upper case);
// UTF-8 text is encoded byte by byte.
std::string PercentEncode(std::string_view text);

// "name=value&name=value" with both sides percent-encoded, in the given order;
// the empty text for no fields.
std::string EncodeFields(const HttpFields& fields);

}  // namespace engine
