/*
 * Interns message names as numbers and reads message arguments. The MessageId constructor finds or
 * adds a name in one shared table, and name() maps the number back, both under the table's mutex.
 * The argument getters report no type mismatch: they convert between int and float, and otherwise
 * return 0 or an empty string.
 */
#include "engine/core/Message.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// The process-wide symbol table behind MessageId. It only grows; names are
// stored in a deque so the views handed out stay valid.
struct MessageNames {
  std::mutex mutex;
  // The first entry occupies index 0, so the first name added gets 1.
  std::deque<std::string> names{""};
  std::unordered_map<std::string_view, uint32_t> ids;
};

MessageNames& Names() {
  static MessageNames table;
  return table;
}

}  // namespace

MessageId::MessageId(std::string_view name) {
  auto& table = Names();
  std::lock_guard lock(table.mutex);
  auto it = table.ids.find(name);
  if (it != table.ids.end()) {
    value_ = it->second;
    return;
  }
  table.names.emplace_back(name);
  value_ = static_cast<uint32_t>(table.names.size() - 1);
  // The key must view the stored string, as the caller's text may not outlive this call.
  table.ids.emplace(table.names.back(), value_);
}

std::string_view MessageId::name() const {
  auto& table = Names();
  std::lock_guard lock(table.mutex);
  return value_ < table.names.size() ? std::string_view(table.names[value_]) : std::string_view();
}

int MessageArg::Int() const {
  if (auto* i = std::get_if<int>(&value_)) return *i;
  // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  if (auto* f = std::get_if<float>(&value_)) return static_cast<int>(*f);
  return 0;
}

float MessageArg::Float() const {
  if (auto* f = std::get_if<float>(&value_)) return *f;
  if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
  return 0;
}

const std::string& MessageArg::String() const {
  static const std::string empty;
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  return empty;
}

}  // namespace engine
