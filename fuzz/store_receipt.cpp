// The game server's answer to a receipt check: any text is either refused or
// read into its transaction, product and used mark.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "game/shop/store/StoreHttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto answer = ReceiptAnswer::Read(fuzz::Text(data, size), error);
  if (!answer && error.empty()) std::abort();
  if (answer && answer->transaction.size() + answer->product.size() > size) std::abort();
  return 0;
}
