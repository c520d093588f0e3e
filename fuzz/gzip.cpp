// gzip: any bytes gunzip within the bound or are refused, and whatever the
// compressor writes gunzips to the same bytes.
#include <algorithm>

#include "FuzzInput.h"
#include "engine/compress/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLimit = std::size_t{1} << 20;
  const std::span<const std::uint8_t> input(data, size);
  const engine::GunzipResult read = engine::GunzipMember(input, kLimit);
  fuzz::Require(read.bytes.size() <= kLimit, "never more than the bound");
  if (!read.ok()) fuzz::Require(read.bytes.empty(), "a refused member gives no bytes");

  const std::vector<std::uint8_t> packed = engine::GzipCompress(input);
  const engine::GunzipResult unpacked = engine::GunzipMember(packed, size);
  fuzz::Require(unpacked.ok() && std::equal(unpacked.bytes.begin(), unpacked.bytes.end(), input.begin(), input.end()),
                "a written member reads back");
  return 0;
}
