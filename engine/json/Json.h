// JSON for saved sections and server records, over nlohmann-json. A record type
// names its members once in a JsonFields visitor; reading and writing both use it.
// Reading never throws: bad text or a wrong member type comes back as an error text.
//
// This is the only engine header that includes nlohmann/json.hpp. Record headers
// need no include (JsonFields is a template); include this header only in the .cpp
// files that turn records into text or back.
//
//   struct MapItem {
//     int id = 0;
//     std::int64_t firstWin = 0;
//     std::vector<Skill> skills;          // Skill has its own JsonFields
//     std::map<int, int> starsByLevel;    // written as {"1":3,"2":1}
//     std::optional<std::string> note;    // not written while empty
//     int cachedPower = 0;                // not named, so never stored
//     template <class Fields> void JsonFields(Fields& f) {
//       f.Field("i", id); f.Field("fw", firstWin); f.Field("sk", skills);
//       f.Field("st", starsByLevel); f.Field("n", note);
//     }
//   };
//
// Reading rules: members in any order; unknown members ignored; a missing member
// (or a JSON null) keeps the value the default constructor gave; a present list or
// map replaces the default one. A member of the wrong type, a number that does not
// fit the field, or a map key that is not a whole number fails the whole read.
// Writing rules: members in JsonFields order, compact text, empty optionals and null
// pointers left out, 64-bit integers exact, NaN and infinities written as null,
// map entries in the container's order (so prefer std::map for stable text).
// Field types: bool, integers (not char: use std::int8_t), enums (as their number),
// float, double, std::string, records, std::vector, std::map/unordered_map keyed by
// integer, enum or string, std::optional, std::unique_ptr, std::shared_ptr, Json.
#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Parsed documents: members looked up by name.
using Json = nlohmann::json;
// Built documents that keep insertion order: headers, forms, written records.
using OrderedJson = nlohmann::ordered_json;

// Deeper texts are refused before parsing; nothing the game stores nests this far,
// and unbounded nesting would let a hostile reply exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 200;

// Parses one JSON text (surrounding white space allowed, nothing else after it).
// On failure returns nothing and sets `error`.
std::optional<Json> ParseJson(std::string_view text, std::string& error);

// Compact text without white space. Never throws: invalid UTF-8 in a string is
// written as U+FFFD.
std::string DumpJson(const Json& value);
std::string DumpJson(const OrderedJson& value);

class JsonReader;
class JsonWriter;

// A record: a type with `template <class Fields> void JsonFields(Fields&)` that
// hands each stored member to Fields::Field(name, member) and does nothing else
// (writing calls it on a const record through a cast).
template <class T>
concept JsonRecord = requires(T& record, JsonReader& reader, JsonWriter& writer) {
  record.JsonFields(reader);
  record.JsonFields(writer);
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};

template <class T> struct IsUniquePtr : std::false_type {};
template <class E> struct IsUniquePtr<std::unique_ptr<E>> : std::true_type {};

template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

// Fields that may hold nothing: left out when written, reset by nothing when read.
template <class T>
inline constexpr bool kNullable = IsOptional<T>::value || IsUniquePtr<T>::value ||
                                  IsSharedPtr<T>::value;

template <class T>
inline constexpr bool kIntegerLike = (std::is_integral_v<T> && !std::is_same_v<T, bool>) ||
                                     std::is_enum_v<T>;

template <class T> inline constexpr bool kUnsupported = false;

// The integer an enum is stored as; integers are their own.
template <class T, bool = std::is_enum_v<T>> struct StoredInteger { using type = T; };
template <class T> struct StoredInteger<T, true> { using type = std::underlying_type_t<T>; };

}  // namespace detail

// Hands JSON members to a record's fields. Records only call Field().
class JsonReader {
 public:
  template <class T>
  void Field(std::string_view name, T& field) {
    if (failed() || object_ == nullptr) return;
    const auto member = object_->find(name);
    if (member == object_->end()) return;
    path_.push_back(Step{name});
    Read(*member, field);
    path_.pop_back();
  }

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Reads one value of any supported type; false after a failure (see error()).
  template <class T>
  bool Read(const Json& value, T& out);

 private:
  struct Step {
    std::string_view name;
    std::size_t index = 0;
    bool isIndex = false;
  };

  template <class T> void ReadInteger(const Json& value, T& out);
  template <class T> void ReadFloat(const Json& value, T& out);
  template <class T> void ReadKey(const std::string& text, T& out);
  void Fail(std::string_view problem);
  void Expected(std::string_view expected, const Json& found);

  const Json* object_ = nullptr;
  std::vector<Step> path_;
  std::string error_;
};

// Collects a record's fields into an ordered JSON object. Records only call Field().
class JsonWriter {
 public:
  explicit JsonWriter(OrderedJson& object) : object_(object) {}

  template <class T>
  void Field(std::string_view name, const T& field) {
    if constexpr (detail::kNullable<T>) {
      if (!field) return;
    }
    object_[std::string(name)] = Write(field);
  }

  template <class T>
  static OrderedJson Write(const T& value);

 private:
  OrderedJson& object_;
};

// The JSON value of a record (or list, map, number, text...), members in order.
template <class T>
OrderedJson ToJson(const T& value) {
  return JsonWriter::Write(value);
}

// Compact JSON text of a record; never throws except std::bad_alloc.
template <class T>
std::string ToJsonText(const T& value) {
  return DumpJson(ToJson(value));
}

// A new T (default constructed, then filled from `json`), or nothing with `error`
// set, e.g. "at /qe/3/i: expected integer, found string". A top-level null is an
// error unless T is nullable.
template <class T>
std::optional<T> FromJson(const Json& json, std::string& error) {
  static_assert(std::is_default_constructible_v<T>, "records need a default constructor");
  try {
    if (json.is_null() && !detail::kNullable<T>) {
      error = "expected a value, found null";
      return std::nullopt;
    }
    T out{};
    JsonReader reader;
    if (!reader.Read(json, out)) {
      error = reader.error();
      return std::nullopt;
    }
    return out;
  } catch (const std::exception& e) {  // allocation failure or a throwing constructor
    error = e.what();
    return std::nullopt;
  }
}

// ParseJson followed by FromJson.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string& error) {
  std::optional<Json> json = ParseJson(text, error);
  if (!json) return std::nullopt;
  return FromJson<T>(*json, error);
}

// ---- implementation ----

template <class T>
bool JsonReader::Read(const Json& value, T& out) {
  if (failed()) return false;
  if constexpr (std::is_same_v<T, Json>) {
    out = value;
  } else if constexpr (std::is_same_v<T, OrderedJson>) {
    out = OrderedJson(value);
  } else if (value.is_null()) {
    // Null reads as a missing value: the target keeps what it has.
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) out = value.get<bool>();
    else Expected("boolean", value);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    ReadInteger(value, raw);
    if (!failed()) out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    ReadFloat(value, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) out = value.get_ref<const std::string&>();
    else Expected("string", value);
  } else if constexpr (JsonRecord<T>) {
    if (!value.is_object()) {
      Expected("object", value);
    } else {
      const Json* outer = std::exchange(object_, &value);
      out.JsonFields(*this);
      object_ = outer;
    }
  } else if constexpr (detail::IsVector<T>::value) {
    if (!value.is_array()) {
      Expected("array", value);
    } else {
      out.clear();
      out.reserve(value.size());
      for (std::size_t i = 0; i < value.size() && !failed(); ++i) {
        typename T::value_type element{};
        path_.push_back(Step{{}, i, true});
        Read(value[i], element);
        path_.pop_back();
        out.push_back(std::move(element));
      }
    }
  } else if constexpr (detail::IsMap<T>::value) {
    if (!value.is_object()) {
      Expected("object", value);
    } else {
      out.clear();
      for (auto it = value.begin(); it != value.end() && !failed(); ++it) {
        path_.push_back(Step{it.key()});
        typename T::key_type key{};
        typename T::mapped_type mapped{};
        ReadKey(it.key(), key);
        Read(it.value(), mapped);
        path_.pop_back();
        out.insert_or_assign(std::move(key), std::move(mapped));
      }
    }
  } else if constexpr (detail::IsOptional<T>::value) {
    typename T::value_type inner{};
    if (Read(value, inner)) out = std::move(inner);
  } else if constexpr (detail::IsUniquePtr<T>::value || detail::IsSharedPtr<T>::value) {
    auto inner = std::make_unique<typename T::element_type>();
    if (Read(value, *inner)) out = std::move(inner);
  } else {
    static_assert(detail::kUnsupported<T>, "this field type has no JSON form");
  }
  return !failed();
}

template <class T>
void JsonReader::ReadInteger(const Json& value, T& out) {
  static_assert(!std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
                    !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                    !std::is_same_v<T, char32_t>,
                "character types have no JSON form: use std::int8_t or std::string");
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (std::in_range<T>(number)) out = static_cast<T>(number);
    else Fail("integer " + std::to_string(number) + " out of range");
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (std::in_range<T>(number)) out = static_cast<T>(number);
    else Fail("integer " + std::to_string(number) + " out of range");
  } else if (value.is_number_float()) {
    // Other writers may send whole numbers as 3.0 or 1e3; fractions are refused.
    const double number = value.get<double>();
    constexpr double kTwo63 = 9223372036854775808.0;
    if (std::trunc(number) != number) {
      Expected("integer", value);
    } else if (number >= 0 && number < 2 * kTwo63 &&
               std::in_range<T>(static_cast<std::uint64_t>(number))) {
      out = static_cast<T>(static_cast<std::uint64_t>(number));
    } else if (number < 0 && number >= -kTwo63 &&
               std::in_range<T>(static_cast<std::int64_t>(number))) {
      out = static_cast<T>(static_cast<std::int64_t>(number));
    } else {
      Fail("integer " + DumpJson(value) + " out of range");
    }
  } else {
    Expected("integer", value);
  }
}

template <class T>
void JsonReader::ReadFloat(const Json& value, T& out) {
  if (!value.is_number()) {
    Expected("number", value);
    return;
  }
  const double number = value.get<double>();
  // The shortest text of the largest float ("3.4028235e+38") reads a little
  // above it: out of range is only what would not round to a finite float,
  // from half a step past the largest.
  const bool outOfRange = std::is_same_v<T, float>
                              ? !(std::fabs(number) < 0x1.ffffffp127)
                              : std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max());
  if (outOfRange) {
    Fail("number " + DumpJson(value) + " out of range");
    return;
  }
  out = static_cast<T>(number);
}

template <class T>
void JsonReader::ReadKey(const std::string& text, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    out = text;
  } else if constexpr (detail::kIntegerLike<T>) {
    typename detail::StoredInteger<T>::type number{};
    const char* end = text.data() + text.size();
    const auto [stop, rc] = std::from_chars(text.data(), end, number);
    if (text.empty() || rc != std::errc() || stop != end) {
      Fail("key is not a whole number in range");
      return;
    }
    out = static_cast<T>(number);
  } else {
    static_assert(detail::kUnsupported<T>, "map keys must be integers, enums or strings");
  }
}

template <class T>
OrderedJson JsonWriter::Write(const T& value) {
  if constexpr (std::is_same_v<T, OrderedJson>) {
    return value;
  } else if constexpr (std::is_same_v<T, Json>) {
    return OrderedJson(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return OrderedJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Write(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return OrderedJson(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return OrderedJson(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    // Widen through the shortest text of the float, so 0.1f is written "0.1".
    if (!std::isfinite(value)) return OrderedJson(nullptr);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return OrderedJson(widened);
  } else if constexpr (std::is_floating_point_v<T>) {
    return OrderedJson(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return OrderedJson(value);
  } else if constexpr (JsonRecord<T>) {
    OrderedJson object = OrderedJson::object();
    JsonWriter writer(object);
    const_cast<T&>(value).JsonFields(writer);
    return object;
  } else if constexpr (detail::IsVector<T>::value) {
    OrderedJson array = OrderedJson::array();
    array.get_ref<OrderedJson::array_t&>().reserve(value.size());
    for (const auto& element : value) array.push_back(Write(element));
    return array;
  } else if constexpr (detail::IsMap<T>::value) {
    static_assert(std::is_same_v<typename T::key_type, std::string> ||
                      detail::kIntegerLike<typename T::key_type>,
                  "map keys must be integers, enums or strings");
    OrderedJson object = OrderedJson::object();
    // Keys of a map are already unique: append instead of searching each time.
    auto& members = object.get_ref<OrderedJson::object_t&>();
    for (const auto& [key, mapped] : value) {
      if constexpr (std::is_same_v<typename T::key_type, std::string>) {
        members.emplace_back(key, Write(mapped));
      } else {
        members.emplace_back(Write(key).dump(), Write(mapped));
      }
    }
    return object;
  } else if constexpr (detail::kNullable<T>) {
    return value ? Write(*value) : OrderedJson(nullptr);
  } else {
    static_assert(detail::kUnsupported<T>, "this field type has no JSON form");
  }
}

}  // namespace engine
