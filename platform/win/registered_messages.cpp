// Registered window messages: one number per name for every process of the user, kept in the
// shared registry store. A name is claimed by creating its key (only one process can create a
// key), and its creator then claims the lowest free number the same way.
//
// Registration runs under an exclusive lock on a file beside the store. A process that dies
// between claiming a name and writing its number leaves a name key without a number; the kernel
// drops the dead process's lock, and the next registrant, holding it, gives the name its number.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/registry/quorel_home.h"
#include "platform/registry/reg_api.h"
#include "platform/win/messages.h"

namespace platform::win {
namespace {

namespace reg = platform::registry;

constexpr const char* kRoot = "Software\\Quorel\\Session\\RegisteredMessages";
constexpr UINT kFirst = 0xC000;
constexpr UINT kLast = 0xFFFF;

// Key names fold ASCII case, but message names compare byte for byte (Shift-JIS trail bytes
// must not fold), so a name is stored as hexadecimal, split into key-sized pieces.
std::string nameKey(std::string_view name) {
  static const char* digits = "0123456789abcdef";
  std::string path = std::string(kRoot) + "\\Names";
  std::string piece;
  for (unsigned char c : name) {
    piece += digits[c >> 4];
    piece += digits[c & 15];
    if (piece.size() >= 254) {
      path += "\\" + piece;
      piece.clear();
    }
  }
  if (!piece.empty()) path += "\\" + piece;
  return path + "\\=";  // the last piece ends here, so "ab" and "ab.." stay apart
}

bool createNew(const std::string& path, bool* created) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    reg::HKEY k = nullptr;
    reg::DWORD disposition = 0;
    if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, path.c_str(), &k, &disposition) == reg::ERROR_SUCCESS) {
      reg::RegCloseKey(k);
      *created = disposition == reg::REG_CREATED_NEW_KEY;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // another writer held the store
  }
  return false;
}

bool readNumber(const std::string& path, UINT* number) {
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, path.c_str(), 0, 0, &k) != reg::ERROR_SUCCESS) return false;
  reg::DWORD v = 0;
  bool ok = reg::RegGetDword(k, "Message", &v) == reg::ERROR_SUCCESS;
  reg::RegCloseKey(k);
  if (ok) *number = v;
  return ok;
}

UINT claimNumber(const std::string& namePath) {
  std::string numbers = std::string(kRoot) + "\\Numbers";
  reg::DWORD taken = 0;
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, numbers.c_str(), 0, 0, &k) == reg::ERROR_SUCCESS) {
    reg::RegQueryInfoKey(k, &taken, nullptr, nullptr, nullptr, nullptr);
    reg::RegCloseKey(k);
  }
  for (UINT n = kFirst + taken; n <= kLast; ++n) {
    char piece[8];
    std::snprintf(piece, sizeof piece, "%04X", n);
    bool created = false;
    if (!createNew(numbers + "\\" + piece, &created)) return 0;
    if (!created) continue;
    reg::HKEY name = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, namePath.c_str(), 0, 0, &name) != reg::ERROR_SUCCESS)
      return 0;
    reg::LSTATUS s = reg::RegSetDword(name, "Message", n);
    reg::RegCloseKey(name);
    return s == reg::ERROR_SUCCESS ? n : 0;
  }
  return 0;  // the table is full
}

// The lock that serialises registration among the user's processes; held while it lives. When
// the lock file cannot be had, registration goes on without it, waiting for the claimant's number.
class RegistrationLock {
 public:
  RegistrationLock() {
    const std::string path = platform::registry::QuorelHome() + "/registered-messages.lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
          ::close(fd_);
          fd_ = -1;
          break;
        }
      }
    }
  }
  ~RegistrationLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
  }
  RegistrationLock(const RegistrationLock&) = delete;
  RegistrationLock& operator=(const RegistrationLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

UINT RegisterWindowMessage(std::string_view name) {
  if (name.empty()) return 0;
  static std::mutex m;
  static std::map<std::string, UINT, std::less<>> known;  // numbers never change once given
  std::lock_guard l(m);
  if (auto it = known.find(name); it != known.end()) return it->second;

  std::string path = nameKey(name);
  UINT number = 0;
  bool created = false;
  RegistrationLock lock;
  if (!createNew(path, &created)) return 0;
  if (created) {
    number = claimNumber(path);
  } else if (lock.Held()) {
    // No claimant can be between its two steps now: a name without a number was left by a
    // process that died, and is taken over.
    if (!readNumber(path, &number)) number = claimNumber(path);
  } else {
    // Another process made the name's key; its number follows at once.
    for (int i = 0; i < 500 && !readNumber(path, &number); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (number) known.emplace(std::string(name), number);
  return number;
}

}  // namespace platform::win
