// The reply of the gift-code server's search ("giftcode/admin/search"): the
// codes this player redeemed, as an array of objects of which only "code"
// is read. Read whole before it is used: anything but an array of objects,
// a "code" that is not text, or a reply, list or code past its bound is
// refused, and a refused reply never pays a goal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace GameEvent {

struct GiftCodeDataParse {
  std::string code;
};

struct GiftCodeSearchReply {
  bool readable = false;  // false: `error` says why
  // The codes, without the elements whose code is missing or empty.
  std::vector<GiftCodeDataParse> codes;
  std::string error;
};

inline constexpr std::size_t kMaxGiftCodeReplyBytes = 64 * 1024;
inline constexpr std::size_t kMaxGiftCodes = 512;
inline constexpr std::size_t kMaxGiftCodeLength = 64;

GiftCodeSearchReply ReadGiftCodeSearchReply(std::string_view text);

}  // namespace GameEvent
