/*
 * Loads a pad's text whole and saves it by replacing the file in one step. WritePadFile makes the
 * folder, writes a temporary file in it and renames that over the old one, while ReadPadFile gives
 * either the full text or an empty one with the reason. The naming functions at the end supply a
 * folder, a program name and the joined path.
 */
#include "editor/base/pad_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "platform/files/native_path.h"
#include "platform/registry/quorel_home.h"

namespace editor {
namespace {

// A write may take only part of the bytes, so the loop goes on with the rest; an interrupted one
// is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the folder and its parents.
bool MakeFolders(const std::string& folder) {
  // For "/a/b" this makes "/a", then "/a/b"; starting at 1 passes over the empty part before a
  // leading slash. EEXIST also comes for a plain file, hence the check after the loop.
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    const std::string part = folder.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return folder.empty() || (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename's durability; a file system that cannot sync a folder still renamed
  ::close(fd);
}

}  // namespace

PadRead ReadPadFile(const std::string& path, std::string& text) {
  text.clear();
  const std::optional<std::string> native = platform::files::NativePath(path);
  if (!native) return PadRead::kDamaged;
  const int fd = ::open(native->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? PadRead::kMissing : PadRead::kDamaged;
  PadRead result = PadRead::kRead;
  // Caught here so that the descriptor is still closed when memory runs out.
  try {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        result = PadRead::kDamaged;
        break;
      }
      text.append(buffer, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    result = PadRead::kDamaged;
  }
  ::close(fd);
  if (result != PadRead::kRead) text.clear();
  return result;
}

bool WritePadFile(const std::string& path, std::string_view text) {
  const std::optional<std::string> native = platform::files::NativePath(path);
  if (!native || native->empty() || native->back() == '/') return false;
  const size_t slash = native->find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : native->substr(0, slash);
  if (!MakeFolders(folder)) return false;

  // The same folder keeps both names on one file system, which rename needs. mkostemp writes the
  // final name into this buffer.
  std::vector<char> temporary(native->begin(), native->end());
  const char suffix[] = ".XXXXXX";
  temporary.insert(temporary.end(), suffix, suffix + sizeof suffix);  // with its terminator
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text);
  // The data must be on disk before the rename shows it. The calls stand left of `&& ok` so that
  // close runs even after a failed write.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.data(), native->c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.data());
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::string UserDataFolder() {
  std::string folder = platform::files::PathFromNative(platform::registry::QuorelHome());
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramBaseName() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "editor";
  // readlink adds no terminator, so the length is passed along.
  std::string path(buffer, static_cast<size_t>(n));
  std::string name = path.substr(path.find_last_of('/') + 1);
  // "tool.bin" becomes "tool"; a name whose only dot comes first stays whole.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return platform::files::PathFromNative(name);
}

std::string PadFileName(const std::string& folder, const std::string& baseName, int number) {
  char digits[16];
  // Pads to two digits but does not cut: 3 gives _03, 120 gives _120.
  std::snprintf(digits, sizeof digits, "_%02d.txt", number);
  return folder + baseName + digits;
}

}  // namespace editor
