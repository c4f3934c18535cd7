/*
 * Finds a module's version strings without loading it. The file is mapped, its ELF section headers
 * are searched by name, and the section's bytes are copied out before the mapping goes. Queries
 * then walk that copy as key and value pairs. GetModuleVersionStrings joins the steps: the
 * translation is read first, because its digits are part of the keys of the two strings.
 */
#include "shell/version/version_reader.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/text/ascii.h"
#include "platform/text/bstr.h"

namespace shell::version {
namespace {

constexpr std::string_view kMagic = "ZORVVER1";
constexpr size_t kMaxImage = size_t(1) << 30;  // modules are far smaller; refuse absurd files

template <class T>
bool readAt(std::string_view image, uint64_t offset, T* out) {
  // The subtraction cannot wrap after the first test, while offset + sizeof(T) could for a huge
  // offset.
  if (offset > image.size() || image.size() - offset < sizeof(T)) return false;
  // Copied rather than cast, since an offset taken from the file need not be aligned for T.
  std::memcpy(out, image.data() + offset, sizeof(T));
  return true;
}

// The strings of a record: magic, then key and value pairs, each NUL-terminated. The record
// ends at its last complete pair, at an empty key (padding) or at the next record's magic.
std::vector<std::string_view> pairsOf(const std::vector<uint8_t>& record) {
  std::vector<std::string_view> parts;
  std::string_view all(reinterpret_cast<const char*>(record.data()), record.size());
  size_t pos = 0;
  bool first = true;
  while (pos < all.size()) {
    size_t end = all.find('\0', pos);
    if (end == std::string_view::npos) break;  // an unterminated tail is ignored
    std::string_view s = all.substr(pos, end - pos);
    pos = end + 1;
    if (first) {
      if (s != kMagic) return {};
      first = false;
      continue;
    }
    if (s == kMagic) break;
    parts.push_back(s);
  }
  // A key whose value was cut off goes: after the magic, "k\0v" without a last NUL leaves only
  // "k", so no pair remains.
  if (parts.size() % 2) parts.pop_back();
  // Stop at padding.
  for (size_t i = 0; i < parts.size(); i += 2)
    if (parts[i].empty()) {
      // i is a key's index, so an empty value is kept and does not end the record.
      parts.resize(i);
      break;
    }
  return parts;
}

}  // namespace

std::vector<uint8_t> elfSection(std::string_view image, std::string_view name) {
  Elf64_Ehdr eh;
  if (!readAt(image, 0, &eh)) return {};
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_ident[EI_DATA] != ELFDATA2LSB)
    return {};
  // The headers are stepped through by sizeof(Elf64_Shdr), so a file with another entry size is
  // refused, as is one whose name table index is out of range.
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum) return {};
  auto header = [&](uint32_t i, Elf64_Shdr* sh) {
    return readAt(image, eh.e_shoff + uint64_t(i) * sizeof(Elf64_Shdr), sh);
  };
  Elf64_Shdr names;
  if (!header(eh.e_shstrndx, &names)) return {};
  if (names.sh_offset > image.size() || names.sh_size > image.size() - names.sh_offset) return {};
  std::string_view table = image.substr(names.sh_offset, names.sh_size);
  for (uint32_t i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh;
    if (!header(i, &sh)) return {};
    // A bad name offset only skips this section; the search goes on.
    if (sh.sh_name >= table.size()) continue;
    std::string_view n = table.substr(sh.sh_name);
    // Without a NUL, find gives npos and the name stops at the table's end.
    n = n.substr(0, n.find('\0'));
    if (n != name) continue;
    // Such a section takes up no bytes in the file, so its offset and size describe no data there.
    if (sh.sh_type == SHT_NOBITS) return {};
    if (sh.sh_offset > image.size() || sh.sh_size > image.size() - sh.sh_offset) return {};
    auto* p = reinterpret_cast<const uint8_t*>(image.data() + sh.sh_offset);
    return std::vector<uint8_t>(p, p + sh.sh_size);
  }
  return {};
}

std::vector<uint8_t> ReadModuleSection(const std::string& path, std::string_view section) {
  // Mapped, not read: a module is tens of megabytes and only its headers and one small section
  // are wanted, so a version query at start-up touches a few pages instead of the whole file.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  // mmap fails for length 0, and the size of anything but a regular file says nothing useful about
  // its content.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
      static_cast<uint64_t>(st.st_size) > kMaxImage) {
    close(fd);
    return {};
  }
  const size_t size = static_cast<size_t>(st.st_size);
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (mapped == MAP_FAILED) return {};
  // elfSection returns a copy, so the bytes outlive the munmap.
  auto record = elfSection(std::string_view(static_cast<const char*>(mapped), size), section);
  munmap(mapped, size);
  return record;
}

std::vector<uint8_t> GetFileVersionInfo(const std::string& path) {
  std::vector<uint8_t> record = ReadModuleSection(path, ".zorv_version");
  // A section that does not start with the record's magic counts as none.
  if (record.size() < kMagic.size() ||
      std::string_view(reinterpret_cast<const char*>(record.data()), kMagic.size()) != kMagic)
    return {};
  return record;
}

uint32_t GetFileVersionInfoSize(const std::string& path) {
  return static_cast<uint32_t>(GetFileVersionInfo(path).size());
}

std::optional<std::string> queryString(const std::vector<uint8_t>& record, std::string_view subBlock) {
  auto parts = pairsOf(record);
  // If a key occurs twice, the first pair wins.
  for (size_t i = 0; i + 1 < parts.size(); i += 2)
    if (platform::text::SameAsciiNoCase(parts[i], subBlock)) return std::string(parts[i + 1]);
  return std::nullopt;
}

std::optional<uint32_t> queryTranslation(const std::vector<uint8_t>& record) {
  auto text = queryString(record, "\\VarFileInfo\\Translation");
  if (!text || text->size() < 8) return std::nullopt;
  uint32_t lang = 0, cp = 0;
  // The first four digits fill lang and the next four cp: "041103a4" gives 0x0411 and 0x03a4,
  // returned as 0x03A40411. Characters after the eighth are ignored.
  for (int i = 0; i < 8; ++i) {
    char c = (*text)[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return std::nullopt;
    (i < 4 ? lang : cp) = (i < 4 ? lang : cp) * 16 + static_cast<uint32_t>(d);
  }
  return lang | (cp << 16);
}

VersionStrings GetModuleVersionStrings(const std::string& path) {
  // Starts with "--" in both texts; each is replaced on its own, so a missing description does not
  // hide the version.
  VersionStrings r;
  std::vector<uint8_t> record = GetFileVersionInfo(path);
  if (record.empty()) return r;
  auto translation = queryTranslation(record);
  if (!translation) return r;
  char block[64];
  // Puts the halves back in key order: 0x03A40411 becomes "\StringFileInfo\041103a4\".
  std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", *translation & 0xFFFF,
                *translation >> 16);
  if (auto v = queryString(record, std::string(block) + "FileVersion"))
    r.version = platform::text::Bstr::FromUtf8(*v).ToUtf16();
  if (auto d = queryString(record, std::string(block) + "FileDescription"))
    r.description = platform::text::Bstr::FromUtf8(*d).ToUtf16();
  return r;
}

}  // namespace shell::version
