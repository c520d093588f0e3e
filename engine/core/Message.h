// Named messages: a method name and one argument delivered to every component
// of an object that handles it (animation events use this). Names are interned
// once into small ids so delivery compares integers, not strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class MessageId {
 public:
  constexpr MessageId() = default;
  // Interns the name; the same name always gives the same id in a process.
  explicit MessageId(std::string_view name);
  std::string_view name() const;
  constexpr bool operator==(const MessageId&) const = default;
  constexpr uint32_t value() const { return value_; }
  constexpr bool IsValid() const { return value_ != 0; }

 private:
  uint32_t value_ = 0;
};

// The one argument of a message: nothing, an integer, a float or a text.
class MessageArg {
 public:
  MessageArg() = default;
  MessageArg(int v) : value_(v) {}          // NOLINT
  MessageArg(float v) : value_(v) {}        // NOLINT
  MessageArg(std::string v) : value_(std::move(v)) {}  // NOLINT
  MessageArg(const char* v) : value_(std::string(v)) {}  // NOLINT

  bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
  // Each reader converts what it can (int <-> float) and gives 0 / "" otherwise.
  int Int() const;
  float Float() const;
  const std::string& String() const;

 private:
  std::variant<std::monostate, int, float, std::string> value_;
};

}  // namespace engine
