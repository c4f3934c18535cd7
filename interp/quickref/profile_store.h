// The program's profile: integers and texts in named sections, as the pages keep their
// settings. Texts are UTF-8 here; the store decides how it keeps them.
#pragma once

#include <string>
#include <string_view>

namespace quickref {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  /// The stored integer, or `fallback` when there is none (or it is not an integer).
  virtual int GetInt(std::string_view section, std::string_view name, int fallback) = 0;
  virtual void WriteInt(std::string_view section, std::string_view name, int value) = 0;
  /// The stored text, or `fallback` when there is none (or it is not a text).
  virtual std::string GetString(std::string_view section, std::string_view name,
                                std::string_view fallback) = 0;
  virtual void WriteString(std::string_view section, std::string_view name, std::string_view value) = 0;
};

}  // namespace quickref
