#include "platform/win/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/win/messages.h"
#include "platform/win/session_directory.h"

namespace platform::win {

// A name is a file of the session folder's "mutex" subfolder. Every holder keeps a shared
// open-file-description lock on it: such locks conflict between handles of one process as they
// do between processes, and go with the process however it ends, so a crashed holder never
// leaves its name taken. Probing and taking the lock happen under flock of the same file (the
// two kinds of lock do not interact), so two creators at once cannot both miss each other.
HANDLE CreateMutex(bool, std::string_view name) {
  if (name.empty()) {
    SetLastError(0);
    return detail::handleHolding(-1);
  }
  if (name.size() > kMaxMutexName) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  std::string dir, error;
  if (!ipc::SessionSubdirectory("mutex", &dir, &error)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // Names are any bytes (Shift-JIS among them): the file name spells them in hex.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string file = dir + "/";
  for (unsigned char c : name) {
    file += kHex[c >> 4];
    file += kHex[c & 15];
  }
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(fd);
      SetLastError(ERROR_PATH_NOT_FOUND);
      return nullptr;
    }
  }
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  bool existed = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  struct flock hold {};
  hold.l_type = F_RDLCK;
  hold.l_whence = SEEK_SET;
  bool held = fcntl(fd, F_OFD_SETLK, &hold) == 0;
  flock(fd, LOCK_UN);
  if (!held) {
    close(fd);
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  HANDLE h = detail::handleHolding(fd);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : 0);
  return h;
}

}  // namespace platform::win
