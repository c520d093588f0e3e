// The gift-code server's reply: any text is either refused whole or read
// into a bounded list of gift items that each pass the gift checks.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "game/shop/giftcode/GiftCodeReward.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto reward = GiftCode::GiftCodeReward::Read(fuzz::Text(data, size), error);
  if (!reward) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (reward->item.size() > static_cast<std::size_t>(GiftCode::GiftCodeReward::kMaxItems)) std::abort();
  for (const auto& item : reward->item) {
    if (item.number < 1 || item.number > GiftCode::GiftCodeReward::kMaxNumber) std::abort();
    if (!GiftCode::GiftCodeReward::Refusal(item).empty()) std::abort();
  }
  if (reward->Items().size() != reward->item.size()) std::abort();
  return 0;
}
