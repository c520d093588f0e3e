// Base64 and the server text cipher: any text decodes or is refused; what the
// encoder and the cipher write reads back to the same bytes.
#include "FuzzInput.h"
#include "engine/crypto/Crypto.h"
#include "game/foundation/platform/DataEncryption.h"

namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (const auto bytes = engine::Base64Decode(text)) {
    fuzz::Require(engine::Base64Decode(engine::Base64Encode(*bytes)) == bytes, "Base64 round trip");
  }
  const engine::Bytes raw(data, data + size);
  fuzz::Require(engine::Base64Decode(engine::Base64Encode(raw)) == raw, "written Base64 reads back");

  // A development key of the fuzzer's own; deriving it once keeps runs fast.
  static const SecurityHelper::DataEncryption cipher("fuzz-password", "fuzz-salt");
  (void)cipher.Decrypt(text);
  const auto sealed = cipher.Encrypt(text);
  fuzz::Require(sealed.has_value(), "any text encrypts");
  const auto opened = cipher.Decrypt(*sealed);
  if (IsAscii(text)) fuzz::Require(opened == std::optional<std::string>(text), "a sealed text opens");
  return 0;
}
