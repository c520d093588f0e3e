/*
 * Runs zlib's streaming calls over whole buffers in memory, one gzip member at a time. Both
 * directions use the same loop: point the stream at the unread input and the free output, call
 * zlib, then advance consumed and produced by how far the avail counters fell. The pointers are
 * set again each round because growing the vector can move it. Bad input comes back as a status,
 * while zlib setup failures and lack of memory throw.
 */
#include "engine/compress/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <new>

namespace engine {
namespace {

// windowBits 15 plus 16 selects the gzip wrapper (and for inflate, gzip only:
// a raw zlib stream is not a gzip member).
constexpr int kGzipWindowBits = MAX_WBITS + 16;
// 64 KiB, the least the compressor's buffer grows by and the starting size for small members
// unless the output limit is lower.
constexpr std::size_t kMinOutputStep = std::size_t{64} << 10;

// zlib counts in uInt, so long buffers are handed over in slices.
uInt Slice(std::size_t remaining) {
  return static_cast<uInt>(std::min<std::size_t>(remaining, std::numeric_limits<uInt>::max()));
}

// Ties zlib's state to a scope, so it is freed on a throw as well. Copying is disabled because
// zlib's internal state refers back to its z_stream and must be ended once.
class DeflateStream {
 public:
  DeflateStream() {
    if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  ~DeflateStream() { deflateEnd(&stream_); }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
  z_stream& operator*() { return stream_; }

 private:
  // Zeroed, which selects zlib's default allocators.
  z_stream stream_{};
};

class InflateStream {
 public:
  InflateStream() {
    if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
  }
  ~InflateStream() { inflateEnd(&stream_); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  z_stream& operator*() { return stream_; }

 private:
  // inflateInit2 reads the allocator and input fields, so they must be zeroed before the
  // constructor body runs.
  z_stream stream_{};
};

// Leaves bytes empty, so partly unpacked data is never handed out.
GunzipResult Failed(GunzipStatus status) { return GunzipResult{status, {}}; }

}  // namespace

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> data) {
  DeflateStream deflater;
  z_stream& stream = *deflater;
  // Normally enough for the whole member; the loop still grows the buffer if it is not.
  std::vector<std::uint8_t> out(deflateBound(&stream, data.size()));
  std::size_t consumed = 0;
  std::size_t produced = 0;
  for (;;) {
    if (produced == out.size()) out.resize(out.size() * 2 + kMinOutputStep);
    stream.next_in = data.data() + consumed;
    stream.avail_in = Slice(data.size() - consumed);
    stream.next_out = out.data() + produced;
    stream.avail_out = Slice(out.size() - produced);
    const uInt inBefore = stream.avail_in;
    const uInt outBefore = stream.avail_out;
    // Z_FINISH may be given only when this slice reaches the end of the data, or the member would
    // close early. Empty input qualifies at once (0 + 0 == 0) and yields a member without data.
    const bool lastSlice = consumed + inBefore == data.size();
    const int rc = deflate(&stream, lastSlice ? Z_FINISH : Z_NO_FLUSH);
    consumed += inBefore - stream.avail_in;
    produced += outBefore - stream.avail_out;
    if (rc == Z_STREAM_END) break;
    // Z_BUF_ERROR only means no progress was possible this round; the next one offers more room.
    if (rc != Z_OK && rc != Z_BUF_ERROR) throw std::bad_alloc();
  }
  out.resize(produced);
  return out;
}

std::vector<std::uint8_t> GzipCompress(std::string_view text) {
  return GzipCompress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string_view GunzipStatusText(GunzipStatus status) {
  switch (status) {
    case GunzipStatus::Ok: return "ok";
    case GunzipStatus::Truncated: return "input truncated";
    case GunzipStatus::Corrupt: return "not a valid gzip member";
    case GunzipStatus::TooLarge: return "data larger than allowed";
  }
  return "unknown";
}

GunzipResult GunzipMember(std::span<const std::uint8_t> data, std::size_t maxOutput) {
  if (data.empty()) return Failed(GunzipStatus::Truncated);
  InflateStream inflater;
  z_stream& stream = *inflater;

  // One byte beyond the limit is enough to tell "exactly the limit" from "more".
  const std::size_t capacity =
      maxOutput == std::numeric_limits<std::size_t>::max() ? maxOutput : maxOutput + 1;
  // Guesses four times the input, dividing first so the product cannot overflow. With the default
  // limit, 1000 bytes guess 4000 and are raised to 65536; with a limit of 10 the buffer is 11
  // bytes.
  const std::size_t guess = data.size() > capacity / 4 ? capacity : data.size() * 4;
  std::vector<std::uint8_t> out(std::min(capacity, std::max(guess, kMinOutputStep)));
  std::size_t consumed = 0;
  std::size_t produced = 0;
  for (;;) {
    if (produced == out.size()) {
      // A full buffer at capacity already holds one byte more than maxOutput. A member of exactly
      // the limit leaves that byte free and does not get here.
      if (out.size() >= capacity) return Failed(GunzipStatus::TooLarge);
      const std::size_t next = out.size() > capacity / 2 ? capacity : out.size() * 2;
      // reserve first: resize alone may round the allocation up past the limit.
      out.reserve(next);
      out.resize(next);
    }
    stream.next_in = data.data() + consumed;
    stream.avail_in = Slice(data.size() - consumed);
    stream.next_out = out.data() + produced;
    stream.avail_out = Slice(out.size() - produced);
    const uInt inBefore = stream.avail_in;
    const uInt outBefore = stream.avail_out;
    // With the gzip wrapper, zlib checks CRC and size before it reports Z_STREAM_END, so Ok
    // implies that both matched.
    const int rc = inflate(&stream, Z_NO_FLUSH);
    consumed += inBefore - stream.avail_in;
    produced += outBefore - stream.avail_out;

    if (rc == Z_STREAM_END) {
      // Catches a member that ends just as it fills the extra byte, such as 11 bytes against a
      // limit of 10.
      if (produced > maxOutput) return Failed(GunzipStatus::TooLarge);
      // Anything after the trailer is refused, even a second valid member.
      if (consumed != data.size()) return Failed(GunzipStatus::Corrupt);
      out.resize(produced);
      return GunzipResult{GunzipStatus::Ok, std::move(out)};
    }
    if (rc == Z_MEM_ERROR) throw std::bad_alloc();
    if (rc != Z_OK && rc != Z_BUF_ERROR) return Failed(GunzipStatus::Corrupt);
    // All input eaten with room to spare and still no end of member.
    if (consumed == data.size() && stream.avail_out > 0) return Failed(GunzipStatus::Truncated);
  }
}

GunzipResult GunzipMember(std::string_view data, std::size_t maxOutput) {
  return GunzipMember(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
                      maxOutput);
}

}  // namespace engine
