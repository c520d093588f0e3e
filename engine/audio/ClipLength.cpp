/*
 * Computes playing time from a file's structure without decoding any sound. ReadClipLength chooses
 * a parser by the first four bytes, and the parser then seeks to the fields it needs. A failed
 * read or a zero rate ends in 0, which callers treat as unknown.
 */
#include "engine/audio/ClipLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Little-endian whatever the host: 44 AC 00 00 gives 44100. Widening before the shift keeps a high
// top byte out of an int's sign bit.
uint32_t ReadU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t ReadU64(const unsigned char* p) { return uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32; }

// The caller must have at least tag.size() bytes at p.
bool Tag(const unsigned char* p, std::string_view tag) { return std::memcmp(p, tag.data(), tag.size()) == 0; }

float WavLength(std::ifstream& in, uint64_t fileSize) {
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || !Tag(header + 8, "WAVE")) return 0;
  uint32_t byteRate = 0;
  uint64_t at = 12;
  // The 64-bit offset cannot be wrapped round by a 32-bit chunk size, so each pass moves forward.
  while (at + 8 <= fileSize) {
    unsigned char chunk[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return 0;
    uint64_t size = ReadU32(chunk + 4);
    uint64_t body = at + 8;
    if (Tag(chunk, "fmt ")) {
      unsigned char fmt[12];
      if (size < 12 || !in.read(reinterpret_cast<char*>(fmt), 12)) return 0;
      // The byte rate follows the format (2 bytes), channel count (2) and sample rate (4).
      byteRate = ReadU32(fmt + 8);
    } else if (Tag(chunk, "data")) {
      if (byteRate == 0) return 0;
      // Writers that stream set the size to "unknown"; the file tells the truth.
      uint64_t available = fileSize - body;
      if (size > available) size = available;
      // For example, 352800 bytes at 176400 bytes per second last 2 s.
      return static_cast<float>(static_cast<double>(size) / byteRate);
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return 0;
}

float OggVorbisLength(std::ifstream& in, uint64_t fileSize) {
  // First page: 27-byte header, segment table, then the identification packet.
  unsigned char page[27 + 255];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(page), 27)) return 0;
  uint32_t serial = ReadU32(page + 14);
  unsigned segments = page[26];
  unsigned char id[16];
  // The segment table has one byte per segment, so with one segment the packet starts at byte 28.
  in.seekg(27 + segments);
  if (!in.read(reinterpret_cast<char*>(id), 16) || id[0] != 1 || !Tag(id + 1, "vorbis")) return 0;
  // The sample rate follows the type byte, "vorbis", a 4-byte version and the channel count: 1 + 6
  // + 4 + 1 = 12.
  uint32_t sampleRate = ReadU32(id + 12);
  if (sampleRate == 0) return 0;

  // Last page of the same stream: its granule position is the sample count.
  const uint64_t tail = fileSize < 65536 ? fileSize : 65536;
  // An Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes, so a tail of 65536 holds the whole
  // last page.
  std::vector<unsigned char> buffer(static_cast<size_t>(tail));
  in.seekg(static_cast<std::streamoff>(fileSize - tail));
  if (!in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(tail))) return 0;
  // Searches from the end, starting at the last place where a full 27-byte header fits.
  for (size_t i = buffer.size() >= 27 ? buffer.size() - 27 + 1 : 0; i-- > 0;) {
    const unsigned char* p = buffer.data() + i;
    // The serial skips pages of other streams in the file and makes a chance "OggS" inside sound
    // data unlikely to match.
    if (!Tag(p, "OggS") || p[4] != 0 || ReadU32(p + 14) != serial) continue;
    uint64_t granule = ReadU64(p + 6);
    if (granule == UINT64_MAX) continue;  // a page on which no packet ends
    return static_cast<float>(static_cast<double>(granule) / sampleRate);
  }
  return 0;
}

}  // namespace

float ReadClipLength(const std::filesystem::path& file) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  if (ec || size < 12) return 0;
  std::ifstream in(file, std::ios::binary);
  unsigned char magic[4];
  if (!in.read(reinterpret_cast<char*>(magic), 4)) return 0;
  in.seekg(0);
  if (Tag(magic, "RIFF")) return WavLength(in, size);
  if (Tag(magic, "OggS")) return OggVorbisLength(in, size);
  return 0;
}

}  // namespace engine
