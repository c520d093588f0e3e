/*
 * Packs buffers with GzipCompress, then feeds them to GunzipMember intact, cut short, damaged or
 * too large, and checks both the status and the bytes returned. The two parameterized suites run
 * one check over a list of cuts or of damage functions, and expect no bytes back on failure. For
 * the memory test the global allocation operators are replaced throughout the program, with two
 * atomics shared between them and that test. The peak must be reset before tracking is switched
 * on, and tracking switched off before the assertions, which may allocate memory themselves.
 */
#include "engine/compress/Gzip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Records the largest single allocation while armed, so the bomb test can show
// the reader never asked for more than its limit.
namespace {
// Atomic because operator new can be called from any thread.
std::atomic<bool> gTrackAllocations{false};
std::atomic<std::size_t> gLargestAllocation{0};
}  // namespace

void* operator new(std::size_t size) {
  if (gTrackAllocations.load(std::memory_order_relaxed)) {
    std::size_t seen = gLargestAllocation.load(std::memory_order_relaxed);
    // A failed exchange reloads seen with the current peak, so the loop retries only while this
    // size is still larger. If seen is 100, size is 300 and another thread stores 500 first, the
    // loop ends and 500 stays.
    while (size > seen && !gLargestAllocation.compare_exchange_weak(seen, size)) {
    }
  }
  // malloc(0) may return null, which would be mistaken for exhausted memory, so an empty request
  // takes one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that the matching operator new above uses malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Repetitive enough to compress, yet varied by the counter and a remainder (i = 4 gives 124 % 97 =
// 27). The packed form must stay longer than 2000 bytes, the largest cut in the truncation suite.
Bytes SampleProfileBytes() {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    text += "{\"i\":" + std::to_string(i) + ",\"q\":" + std::to_string(i * 31 % 97) + ",\"t\":3},";
  }
  // The escape \xa9 ends at 't' because that is not a hex digit; a letter from a to f there would
  // be read as part of it.
  text += "\xc3\xa9t\xc3\xa9";  // non-ASCII bytes pass through untouched
  return Bytes(text.begin(), text.end());
}

TEST(Gzip, RoundTripsAnySize) {
  const Bytes profile = SampleProfileBytes();
  const Bytes inputs[] = {Bytes{}, Bytes{'x'}, Bytes(100000, 0), profile};
  for (const Bytes& input : inputs) {
    const Bytes packed = GzipCompress(input);
    const GunzipResult result = GunzipMember(packed);
    ASSERT_EQ(result.status, GunzipStatus::Ok) << input.size();
    EXPECT_EQ(result.bytes, input);
  }
}

TEST(Gzip, WritesOneCompleteGzipMember) {
  const Bytes packed = GzipCompress(std::string_view("hello"));
  // A member has at least a 10-byte header and an 8-byte trailer. Stopping here also keeps the
  // indexing below in range.
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(packed[0], 0x1f);
  EXPECT_EQ(packed[1], 0x8b);
  EXPECT_EQ(packed[2], 8);  // deflate
  // The trailer ends with the input size, little-endian.
  EXPECT_EQ(packed[packed.size() - 4], 5);
  EXPECT_EQ(packed[packed.size() - 3], 0);
}

TEST(Gzip, EmptyTextMakesAMemberOfNoData) {
  const Bytes packed = GzipCompress(std::string_view());
  EXPECT_FALSE(packed.empty());
  const GunzipResult result = GunzipMember(packed);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result.bytes.empty());
}

TEST(Gzip, AcceptsMembersWithOptionalHeaderFields) {
  // Same deflate data and trailer, behind a header naming a file and a time stamp.
  const Bytes packed = GzipCompress(std::string_view("hello world"));
  Bytes named = {0x1f, 0x8b, 8, 0x08, 0x78, 0x56, 0x34, 0x12, 0, 11, 's', 'a', 'v', 'e', 0};
  // Skips the ten fixed header bytes, which relies on GzipCompress writing no optional fields of
  // its own.
  named.insert(named.end(), packed.begin() + 10, packed.end());
  const GunzipResult result = GunzipMember(named);
  ASSERT_TRUE(result) << GunzipStatusText(result.status);
  EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), "hello world");
}

class GunzipTruncated : public testing::TestWithParam<std::size_t> {};

TEST_P(GunzipTruncated, IsReportedNotReturned) {
  const Bytes packed = GzipCompress(SampleProfileBytes());
  const std::size_t dropped = GetParam();
  // A cut as long as the data would put the end iterator before the beginning.
  ASSERT_LT(dropped, packed.size());
  const Bytes cut(packed.begin(), packed.end() - static_cast<std::ptrdiff_t>(dropped));
  const GunzipResult result = GunzipMember(cut);
  EXPECT_EQ(result.status, GunzipStatus::Truncated);
  EXPECT_TRUE(result.bytes.empty());
}

// Cuts inside the trailer, inside the deflate data, and just after the header.
INSTANTIATE_TEST_SUITE_P(Cuts, GunzipTruncated, testing::Values(1u, 4u, 8u, 500u, 2000u));

TEST(Gunzip, EmptyInputIsTruncated) {
  EXPECT_EQ(GunzipMember(Bytes{}).status, GunzipStatus::Truncated);
  EXPECT_EQ(GunzipMember(std::string_view()).status, GunzipStatus::Truncated);
}

struct CorruptCase {
  const char* name;
  // A plain function pointer, so the lambdas used as cases cannot capture anything.
  void (*damage)(Bytes&);
};

class GunzipCorrupt : public testing::TestWithParam<CorruptCase> {};

TEST_P(GunzipCorrupt, IsReportedNotReturned) {
  Bytes packed = GzipCompress(SampleProfileBytes());
  GetParam().damage(packed);
  const GunzipResult result = GunzipMember(packed);
  EXPECT_EQ(result.status, GunzipStatus::Corrupt);
  EXPECT_TRUE(result.bytes.empty());
}

// The trailer holds the checksum in its first four bytes and the size in its last four, hence the
// offsets 8 and 4 from the end. The closing lambda turns each case name into the test name, so
// names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Damage, GunzipCorrupt,
    testing::Values(
        CorruptCase{"Crc", [](Bytes& b) { b[b.size() - 8] ^= 0x01; }},
        CorruptCase{"SizeTrailer", [](Bytes& b) { b[b.size() - 4] ^= 0x01; }},
        CorruptCase{"Magic", [](Bytes& b) { b[1] = 0x8c; }},
        CorruptCase{"Method", [](Bytes& b) { b[2] = 7; }},
        CorruptCase{"DeflateData", [](Bytes& b) { b[b.size() / 2] ^= 0xff; }},
        CorruptCase{"BytesAfterMember", [](Bytes& b) { b.push_back(0); }},
        CorruptCase{"SecondMember",
                    [](Bytes& b) {
                      // The appended member is valid by itself; the input is refused because data
                      // follows the first one.
                      const Bytes more = GzipCompress(std::string_view("more"));
                      b.insert(b.end(), more.begin(), more.end());
                    }},
        CorruptCase{"PlainText",
                    [](Bytes& b) {
                      const std::string text = "{\"i\":1}";
                      b.assign(text.begin(), text.end());
                    }},
        CorruptCase{"ZlibNotGzip",
                    [](Bytes& b) { b = {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}; }}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(Gunzip, LimitIsInclusive) {
  const Bytes data(1000, 'a');
  const Bytes packed = GzipCompress(data);
  EXPECT_EQ(GunzipMember(packed, 1000).status, GunzipStatus::Ok);
  EXPECT_EQ(GunzipMember(packed, 999).status, GunzipStatus::TooLarge);
  // Empty output fits a limit of zero, so zero is a real limit and does not mean unlimited.
  EXPECT_EQ(GunzipMember(GzipCompress(Bytes{}), 0).status, GunzipStatus::Ok);
  EXPECT_EQ(GunzipMember(packed, 0).status, GunzipStatus::TooLarge);
}

TEST(Gunzip, BombIsRefusedWithoutAllocatingIt) {
  constexpr std::size_t kBombSize = std::size_t{100} << 20;  // 100 MiB of zeros
  Bytes bomb;
  {
    // The inner scope releases the 100 MiB source before the bomb is read, and this allocation
    // happens while tracking is still off.
    const Bytes zeros(kBombSize, 0);
    bomb = GzipCompress(zeros);
  }
  // Confirms the input really is tiny beside its output: below 209,715 bytes for 104,857,600.
  ASSERT_LT(bomb.size(), kBombSize / 500);

  gLargestAllocation = 0;
  gTrackAllocations = true;
  const GunzipResult result = GunzipMember(bomb);
  gTrackAllocations = false;

  EXPECT_EQ(result.status, GunzipStatus::TooLarge);
  EXPECT_TRUE(result.bytes.empty());
  EXPECT_LE(gLargestAllocation.load(), kDefaultGunzipLimit + 1);
  // Shows that tracking was working; a peak of zero would satisfy the upper bound without proving
  // anything.
  EXPECT_GT(gLargestAllocation.load(), 0u);
}

}  // namespace
}  // namespace engine
