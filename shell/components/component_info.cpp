/*
 * Keeps a component's entries in the registry under HKEY_CLASSES_ROOT, one subkey each, named
 * Info0, Info1 and so on. Reading replaces missing or mistyped values with empty text or 0, and
 * fails only when the key cannot be opened. Entries must be numbered without gaps, since counting
 * stops at the first that does not open.
 */
#include "shell/components/component_info.h"

#include "platform/registry/reg_api.h"

namespace shell {

namespace reg = platform::registry;

namespace {

std::string InfoKey(std::string_view maker, std::string_view progId, int n) {
  return MakeComponentKey(maker, progId) + "\\Info" + std::to_string(n);
}

// The lowest byte of a 32-bit number value, or nothing.
std::optional<uint8_t> LowByte(reg::HKEY key, const char* name) {
  reg::DWORD type = 0;
  reg::BYTE data[4] = {};
  reg::DWORD size = sizeof data;
  if (reg::RegQueryValueEx(key, name, &type, data, &size) != reg::ERROR_SUCCESS) return std::nullopt;
  if (type != reg::REG_DWORD || size != 4) return std::nullopt;
  return data[0];  // little-endian: the first byte is the lowest
}

// The low byte is read as signed: 255 gives -1 and 200 gives -56. A missing value gives 0.
int SignedByte(reg::HKEY key, const char* name) {
  std::optional<uint8_t> b = LowByte(key, name);
  return b ? static_cast<int8_t>(*b) : 0;
}

std::string Text(reg::HKEY key, const char* name) {
  std::string text;
  if (reg::RegGetString(key, name, &text) != reg::ERROR_SUCCESS) return {};
  return text;
}

}  // namespace

// With Info0, Info1 and Info3 present the answer is 2.
int CountInfoKeys(std::string_view maker, std::string_view progId) {
  int n = 0;
  for (;; ++n) {
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, InfoKey(maker, progId, n).c_str(), 0, 0, &key) !=
        reg::ERROR_SUCCESS)
      return n;
    reg::RegCloseKey(key);
  }
}

std::optional<ComponentInfo> ReadComponentInfo(std::string_view maker, std::string_view progId, int n) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, InfoKey(maker, progId, n).c_str(), 0, 0, &key) !=
      reg::ERROR_SUCCESS)
    return std::nullopt;
  ComponentInfo info;
  info.command = Text(key, "Command");
  // A stored 200 reads as -56 and so becomes 0.
  info.iconNo = std::max(0, SignedByte(key, "IconNo"));
  info.text = Text(key, "Text");
  info.help = Text(key, "Help");
  info.order = SignedByte(key, "Order");
  info.option = SignedByte(key, "Option");
  // Unlike the other numbers this byte is unsigned, so 200 stays 200.
  info.sniffer = LowByte(key, "Sniffer").value_or(0);
  reg::RegCloseKey(key);
  return info;
}

bool WriteComponentInfo(std::string_view maker, std::string_view progId, int n, const ComponentInfo& info) {
  reg::HKEY key = nullptr;
  if (reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, InfoKey(maker, progId, n).c_str(), &key, nullptr) !=
      reg::ERROR_SUCCESS)
    return false;
  // A negative number is stored as 32 bits: -1 becomes 0xFFFFFFFF, whose low byte reads back as
  // -1.
  auto number = [&](const char* name, int value) {
    return reg::RegSetDword(key, name, static_cast<reg::DWORD>(value)) == reg::ERROR_SUCCESS;
  };
  bool ok = reg::RegSetString(key, "Command", info.command) == reg::ERROR_SUCCESS;
  // The write stands before `&& ok`, so it is tried even after an earlier one failed.
  ok = number("IconNo", info.iconNo) && ok;
  if (!info.text.empty()) ok = reg::RegSetString(key, "Text", info.text) == reg::ERROR_SUCCESS && ok;
  ok = reg::RegSetString(key, "Help", info.help) == reg::ERROR_SUCCESS && ok;
  ok = number("Order", info.order) && ok;
  ok = number("Option", info.option) && ok;
  ok = number("Sniffer", info.sniffer) && ok;
  reg::RegCloseKey(key);
  return ok;
}

}  // namespace shell
