/*
 * Keeps settings as registry strings that several processes can read and change. Each access opens
 * the key of its section, works on it and closes it again, so an object holds no handle or cached
 * value, just the reporter for failed writes. GetNumber and WaitFor go through Get and therefore
 * share its fallback rules.
 */
#include "classic/common/engine_profile.h"

#include <cctype>
#include <thread>

#include "platform/registry/reg_api.h"

namespace classic {

namespace reg = platform::registry;

namespace {

constexpr std::string_view kRootPath = "Software\\Quorel\\tzcore\\Wmcl\\C1";

}  // namespace

std::string EngineProfile::KeyPath(std::string_view section) {
  std::string path(kRootPath);
  if (!section.empty()) {
    path += '\\';
    path += section;
  }
  return path;
}

std::string EngineProfile::Get(std::string_view section, std::string_view name, std::string_view fallback,
                               std::size_t capacity) const {
  reg::HKEY key = nullptr;
  // RegCreateKeyEx opens the key or creates it, so reading a section that does not exist yet also
  // makes it.
  if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, KeyPath(section).c_str(), &key, nullptr) !=
      reg::ERROR_SUCCESS) {
    return std::string(fallback);
  }
  std::string buffer(capacity, '\0');
  // In: the room in the buffer; out: the bytes stored. A value that does not fit makes the query
  // fail, so the caller gets the fallback and not a cut text.
  reg::DWORD size = static_cast<reg::DWORD>(capacity);
  reg::DWORD type = 0;
  const std::string valueName(name);
  const reg::LSTATUS status =
      reg::RegQueryValueEx(key, valueName.c_str(), &type, reinterpret_cast<reg::BYTE*>(buffer.data()), &size);
  reg::RegCloseKey(key);
  if (status != reg::ERROR_SUCCESS || (type != reg::REG_SZ && type != reg::REG_EXPAND_SZ)) {
    return std::string(fallback);
  }
  buffer.resize(size);
  // A REG_SZ is text up to its NUL.
  const auto nul = buffer.find('\0');
  // A value stored without a NUL keeps its full length.
  if (nul != std::string::npos) buffer.resize(nul);
  return buffer;
}

long EngineProfile::GetNumber(std::string_view section, std::string_view name,
                              std::string_view fallback) const {
  // The fallback is text and is converted like a stored value: "5" gives 5.
  return ProfileNumber(Get(section, name, fallback));
}

bool EngineProfile::Set(std::string_view section, std::string_view name, std::string_view value) const {
  reg::HKEY key = nullptr;
  if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, KeyPath(section).c_str(), &key, nullptr) !=
      reg::ERROR_SUCCESS) {
    if (report_) report_("RegCreateKeyEx に失敗しました。");
    return false;
  }
  // The copy adds the NUL, which the size passed below must include.
  std::string data(value);
  data.push_back('\0');
  const std::string valueName(name);
  const reg::LSTATUS status =
      reg::RegSetValueEx(key, valueName.c_str(), reg::REG_SZ, reinterpret_cast<const reg::BYTE*>(data.data()),
                         static_cast<reg::DWORD>(data.size()));
  reg::RegCloseKey(key);
  if (status != reg::ERROR_SUCCESS) {
    if (report_) report_("RegSetValueEx に失敗しました。");
    return false;
  }
  return true;
}

bool EngineProfile::ClearSection(std::string_view section) const {
  reg::HKEY key = nullptr;
  if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, KeyPath(section).c_str(), &key, nullptr) !=
      reg::ERROR_SUCCESS) {
    return false;
  }
  bool ok = true;
  for (;;) {
    char name[512];
    // The call overwrites the size with the length of the name, so it is set anew in every round.
    reg::DWORD nameSize = sizeof name;
    // The index stays 0 because deleting a value moves the others down; counting up would skip
    // some.
    if (reg::RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, nullptr) != reg::ERROR_SUCCESS) break;
    if (reg::RegDeleteValue(key, name) != reg::ERROR_SUCCESS) {
      ok = false;
      // Going on would find the same value at index 0 again and loop forever.
      break;
    }
  }
  reg::RegCloseKey(key);
  return ok;
}

bool EngineProfile::WaitFor(std::string_view section, std::string_view name, std::string_view fallback,
                            const std::function<bool(const std::string&)>& accept,
                            std::chrono::milliseconds limit, const std::function<void()>& pump) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Read before the deadline is tested, so even a limit of zero gives one read.
    if (accept(Get(section, name, fallback))) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Runs on the waiting thread and counts against the limit, which can be overrun by one pump
    // and one sleep.
    if (pump) pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

long ProfileNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Reads "-12ab" as -12: the sign is kept aside and the first other character ends the number.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value > 100000000000L) break;  // a handle or a count never gets near; stop before overflow
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace classic
