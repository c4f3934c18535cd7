#include "platform/win/session_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace platform::win::ipc {

namespace {

// A process's stat file, "" when it is gone. A process that ends while its file is read fails
// the read with ESRCH, which the file stream raises as an exception: the liveness test of a
// peer on its way out must answer "gone", not throw through its caller.
std::string StatFileOf(uint32_t pid) {
  try {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return {};
  }
}

// Field 22 of /proc/<pid>/stat, counted after the command name, which may hold blanks and
// parentheses itself.
uint64_t StartTimeOf(uint32_t pid) {
  const std::string text = StatFileOf(pid);
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(rest >> field)) return 0;
  uint64_t start = 0;
  std::from_chars(field.data(), field.data() + field.size(), start);
  return start;
}

bool CheckedFolder(const std::string& path, std::string* error) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = "cannot make " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *error = path + " is not a folder (a symbolic link or another file stands there)";
    return false;
  }
  if (st.st_uid != geteuid()) {
    *error = path + " belongs to another user";
    return false;
  }
  if (st.st_mode & 077) {
    *error = path + " is open to other users (its mode must be 0700)";
    return false;
  }
  return true;
}

}  // namespace

ProcessKey SelfKey() {
  static const ProcessKey key = KeyOfPid(static_cast<uint32_t>(getpid()));
  // A forked child has another pid: its key is its own.
  if (key.pid != static_cast<uint32_t>(getpid())) return KeyOfPid(static_cast<uint32_t>(getpid()));
  return key;
}

ProcessKey KeyOfPid(uint32_t pid) {
  uint64_t start = StartTimeOf(pid);
  if (!start) return {};
  return {pid, start};
}

bool IsAlive(const ProcessKey& key) {
  if (!key.pid) return false;
  // A zombie still has its stat file; it serves no one.
  const std::string text = StatFileOf(key.pid);
  size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return false;
  if (text[close + 2] == 'Z' || text[close + 2] == 'X') return false;
  return StartTimeOf(key.pid) == key.start;
}

std::string KeyText(const ProcessKey& key) {
  return std::to_string(key.pid) + "-" + std::to_string(key.start);
}

bool ParseKeyText(const std::string& text, ProcessKey* key) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  ProcessKey k;
  auto a = std::from_chars(text.data(), text.data() + dash, k.pid);
  auto b = std::from_chars(text.data() + dash + 1, text.data() + text.size(), k.start);
  if (a.ec != std::errc() || a.ptr != text.data() + dash || b.ec != std::errc() ||
      b.ptr != text.data() + text.size() || !k.pid || !k.start)
    return false;
  *key = k;
  return true;
}

bool SessionDirectory(std::string* dir, std::string* error) {
  std::string path;
  if (const char* own = std::getenv("QUOREL_RUNTIME_DIR"); own && *own) {
    path = own;
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    path = std::string(xdg) + "/quorel";
  } else {
    path = "/tmp/quorel-" + std::to_string(geteuid());
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (!CheckedFolder(path, error)) return false;
  *dir = path;
  return true;
}

bool SessionSubdirectory(const char* name, std::string* dir, std::string* error) {
  std::string top;
  if (!SessionDirectory(&top, error)) return false;
  std::string path = top + "/" + name;
  if (!CheckedFolder(path, error)) return false;
  *dir = path;
  return true;
}

}  // namespace platform::win::ipc
