// A private file that the user's processes share (the window directory, the global atoms), and
// the lock on its first byte that serialises them; the kernel drops it when its holder dies.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform::win::ipc {

class SessionFileLock {
 public:
  // Opens path (made with mode 0600 when missing) and keeps it only when it is a plain file of
  // this user that nobody else may write: the descriptor for mapping it, or -1.
  int Open(const std::string& path);
  bool Shared() const { return shared_; }
  // F_WRLCK or F_UNLCK; nothing while the file is not shared.
  void Lock(short type);
  // Closes the file: from now on the process keeps its data to itself.
  void Abandon();

 private:
  std::string path_;
  int fd_ = -1;
  pid_t pid_ = 0;
  bool shared_ = false;
};

}  // namespace platform::win::ipc
