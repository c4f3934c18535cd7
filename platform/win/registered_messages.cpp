#include <map>
#include <mutex>
#include <string>

#include "platform/win/messages.h"

namespace platform::win {

// One number per name. The table lives in this process until the shared store holds it.
UINT RegisterWindowMessage(std::string_view name) {
  static std::mutex m;
  static std::map<std::string, UINT, std::less<>> table;
  if (name.empty()) return 0;
  std::lock_guard l(m);
  auto it = table.find(name);
  if (it != table.end()) return it->second;
  UINT next = static_cast<UINT>(0xC000 + table.size());
  if (next > 0xFFFF) return 0;
  table.emplace(std::string(name), next);
  return next;
}

}  // namespace platform::win
