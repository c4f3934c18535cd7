/*
 * Turns a module file into a list of icon names. ServerIconNames passes a non-empty icon section
 * to ParseIconRecord; without one, a file that begins as ELF gets six standard names.
 * ServerIconName indexes that list and reads the file again on each call.
 */
#include "shell/version/server_icons.h"

#include <fcntl.h>
#include <unistd.h>

#include "shell/version/version_reader.h"

namespace shell::version {

namespace {

// The explicit length 9 keeps the NUL in the mark; a view of the bare literal would end before it.
constexpr std::string_view kMark{"ZORVICO1\0", 9};

bool IsModule(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[4] = {};
  const bool elf =
      read(fd, head, 4) == 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
  close(fd);
  return elf;
}

}  // namespace

std::vector<std::string> ParseIconRecord(std::string_view record) {
  // The section may be padded with NULs after the record.
  while (record.size() > kMark.size() + 1 && record.back() == '\0' && record[record.size() - 2] == '\0')
    record.remove_suffix(1);
  if (record.substr(0, kMark.size()) != kMark || record.size() <= kMark.size() || record.back() != '\0')
    return {};
  std::vector<std::string> names;
  // The final NUL is left out, so "a\0b\0" splits into "a" and "b" without an empty third name
  // that would refuse the record.
  std::string_view rest = record.substr(kMark.size(), record.size() - kMark.size() - 1);
  for (;;) {
    size_t end = rest.find('\0');
    std::string_view name = rest.substr(0, end);
    if (name.empty()) return {};
    for (unsigned char c : name)
      if (c < 0x20) return {};
    names.emplace_back(name);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return names;
}

std::vector<std::string> ServerIconNames(const std::string& path) {
  std::vector<uint8_t> section = ReadModuleSection(path, ".zorv_icons");
  // A malformed record gives no icons; it does not fall back to the standard set.
  if (!section.empty())
    return ParseIconRecord(std::string_view(reinterpret_cast<const char*>(section.data()), section.size()));
  if (!IsModule(path)) return {};
  return {"quorel", "dictionary", "translate", "translate", "translate", "settings"};
}

std::optional<std::string> ServerIconName(const std::string& path, int n) {
  std::vector<std::string> names = ServerIconNames(path);
  if (n < 0 || static_cast<size_t>(n) >= names.size()) return std::nullopt;
  return names[static_cast<size_t>(n)];
}

}  // namespace shell::version
