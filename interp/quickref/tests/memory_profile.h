// A profile held in memory, for tests of the pages' settings.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>

#include "interp/quickref/profile_store.h"

namespace quickref::testing {

// Integers and strings share one map, keyed by section and name, and each entry remembers its
// type.
class MemoryProfile : public ProfileStore {
 public:
  using Value = std::variant<int, std::string>;

  int GetInt(std::string_view section, std::string_view name, int fallback) override {
    // An entry of the other type counts as missing: a number stored as a string gives the fallback
    // and is not parsed.
    auto it = values.find({std::string(section), std::string(name)});
    if (it == values.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
  }
  void WriteInt(std::string_view section, std::string_view name, int value) override {
    // Writing replaces an earlier entry whatever its type was.
    values[{std::string(section), std::string(name)}] = value;
    ++writes;
  }
  std::string GetString(std::string_view section, std::string_view name, std::string_view fallback) override {
    auto it = values.find({std::string(section), std::string(name)});
    // A string stored empty is still found and comes back empty, not as the fallback.
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
    return std::get<std::string>(it->second);
  }
  void WriteString(std::string_view section, std::string_view name, std::string_view value) override {
    values[{std::string(section), std::string(name)}] = std::string(value);
    ++writes;
  }

  std::map<std::pair<std::string, std::string>, Value> values;
  // Counts write calls, not entries, so rewriting the same value counts too; 0 proves that nothing
  // was saved.
  int writes = 0;
};

}  // namespace quickref::testing
