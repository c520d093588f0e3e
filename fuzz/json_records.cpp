// JSON records: any text reads into a record or is refused with an error, and
// what the writer writes always reads back, unchanged after one round.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FuzzInput.h"
#include "engine/json/Json.h"
#include "game/foundation/platform/LockScene.h"

namespace {

enum class Kind { A, B, C };

struct Leaf {
  int i = 0;
  std::string s;
  // One listing of names serves both directions: FromJsonText and ToJsonText each pass their own
  // kind of Fields, so a field added here is both read and written.
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("i", i);
    f.Field("s", s);
  }
};

// Every field type the record mapping offers.
struct Record {
  bool b = false;
  std::int8_t i8 = 0;
  std::uint16_t u16 = 0;
  int i = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  Kind kind = Kind::A;
  float f = 0;
  double d = 0;
  std::string s;
  Leaf leaf;
  std::vector<Leaf> leaves;
  std::vector<std::vector<int>> grid;
  std::map<int, int> byId;
  std::map<std::string, Leaf> byName;
  std::unordered_map<Kind, float> byKind;
  std::optional<std::string> note;
  std::unique_ptr<Leaf> owned;
  std::shared_ptr<Leaf> shared;
  engine::Json raw;
  // Keys must stay distinct within the record. A type that Field cannot map fails to compile here,
  // which is how the record covers the mapping.
  template <class Fields>
  void JsonFields(Fields& v) {
    v.Field("b", b);
    v.Field("i8", i8);
    v.Field("u16", u16);
    v.Field("i", i);
    v.Field("i64", i64);
    v.Field("u64", u64);
    v.Field("k", kind);
    v.Field("f", f);
    v.Field("d", d);
    v.Field("s", s);
    v.Field("l", leaf);
    v.Field("ls", leaves);
    v.Field("g", grid);
    v.Field("bi", byId);
    v.Field("bn", byName);
    v.Field("bk", byKind);
    v.Field("n", note);
    v.Field("o", owned);
    v.Field("sh", shared);
    v.Field("r", raw);
  }
};

// Reads the text as a T, then alternates writing and reading. The first writing only has to read
// back; the second and third must match as strings. Comparing texts rather than records means T
// needs no equality operator.
template <class T>
void RoundTrip(std::string_view text) {
  std::string error;
  std::optional<T> read = engine::FromJsonText<T>(text, error);
  if (!read) {
    // A refusal is a valid outcome as long as the error is filled in.
    fuzz::Require(!error.empty(), "a refused text says why");
    return;
  }
  const std::string written = engine::ToJsonText(*read);
  std::optional<T> again = engine::FromJsonText<T>(written, error);
  fuzz::Require(again.has_value(), "what the writer writes reads back");
  // The input may spell a value in another way than the writer does, so stability is judged from
  // this second writing on.
  const std::string rewritten = engine::ToJsonText(*again);
  std::optional<T> third = engine::FromJsonText<T>(rewritten, error);
  fuzz::Require(third && engine::ToJsonText(*third) == rewritten, "a written record is stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  RoundTrip<Record>(text);
  RoundTrip<BuildConfiguration>(text);
  // The bare parser also runs on its own, without a record's fields to satisfy; its answer is
  // dropped because only a fault matters here.
  std::string error;
  (void)engine::ParseJson(text, error);
  return 0;
}
