/*
 * Connects a client to a class object living in another process, by way of small files in the
 * session folder. A server publishes its process key under the CLSID; a client reads the key,
 * checks that the process is alive and asks it for the object. Failing that, the client takes the
 * launch lock, looks again, starts the command and polls until a server answers, the child ends or
 * the deadline passes. S_FALSE means "no server yet" between these steps and is the one result
 * that lets the search go on.
 */
#include "platform/com/local_server.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/com/error_info.h"
#include "platform/com/remote_objects.h"
#include "platform/win/session_directory.h"

extern char** environ;

namespace platform::com {

namespace ipc = platform::win::ipc;

namespace {

constexpr int kDefaultLaunchTimeoutMs = 30000;

bool EntryPath(REFCLSID clsid, std::string* path) {
  std::string dir, error;
  if (!ipc::SessionSubdirectory("classes", &dir, &error)) return false;
  *path = dir + "/" + clsid.str();
  return true;
}

// A missing, empty or unparsable entry gives false alike, so callers treat them all as no entry.
// O_NOFOLLOW makes a symbolic link in the entry's place fail to open.
bool ReadEntry(const std::string& path, ipc::ProcessKey* key) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[64];
  ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return false;
  std::string text(buf, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return ipc::ParseKeyText(text, key);
}

// Leaves the reason as the thread's error information, beside the HRESULT the caller returns.
void Fail(const std::string& why) {
  ErrorRecord e;
  e.description = Bstr::FromUtf8(why).ToUtf16();
  setThreadError(e);
}

}  // namespace

int launchTimeoutMs() {
  if (const char* t = std::getenv("QUOREL_LAUNCH_TIMEOUT_MS")) {
    // Text that does not start with a number gives 0 and so falls through to the default, as do
    // negative values.
    int v = std::atoi(t);
    if (v > 0) return v;
  }
  return kDefaultLaunchTimeoutMs;
}

namespace {

// Holds the launch lock of one class: an OFD lock on a file in the session folder, which the
// kernel drops if its holder dies. Threads of this process queue on a mutex first.
class LaunchLock {
 public:
  explicit LaunchLock(REFCLSID clsid) : guard_(processMutex()) {
    std::string dir, error;
    if (!ipc::SessionSubdirectory("launch", &dir, &error)) return;
    // Close-on-exec matters here: a started server that inherited this descriptor would keep the
    // lock after the launcher closed it.
    fd_ = open((dir + "/" + clsid.str() + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      struct flock l {};
      // The zeroed start and length cover the whole file, and the zeroed l_pid is what OFD locks
      // require.
      l.l_type = F_WRLCK;
      l.l_whence = SEEK_SET;
      fcntl(fd_, F_OFD_SETLKW, &l);
    }
  }
  ~LaunchLock() {
    // Closing drops the file lock, and guard_ frees the mutex only afterwards. The file itself
    // stays: were it removed, a waiter could lock the old file while a newcomer locked a fresh
    // one.
    if (fd_ >= 0) close(fd_);
  }

 private:
  // One mutex serves every class, so launches of different classes in this process also take
  // turns.
  static std::mutex& processMutex() {
    static auto* m = new std::mutex;
    return *m;
  }
  std::lock_guard<std::mutex> guard_;
  int fd_ = -1;
};

// Asks a published server; S_FALSE when there is none to ask (no entry, or its process is gone
// or stopping).
HRESULT FromRunning(REFCLSID clsid, const std::string& entry, REFIID riid, void** ppv) {
  ipc::ProcessKey key;
  if (!ReadEntry(entry, &key)) return S_FALSE;
  if (!ipc::IsAlive(key)) {
    unlink(entry.c_str());  // left by a server that died
    return S_FALSE;
  }
  HRESULT hr = remoteClassObject(key, clsid, riid, ppv);
  if (hr == CO_E_SERVER_STOPPING || hr == REGDB_E_CLASSNOTREG || hr == RPC_S_SERVER_UNAVAILABLE ||
      hr == RPC_S_CALL_FAILED)
    return S_FALSE;  // it is quitting: a new one is started
  // Any other failure is final, like success: the caller returns it and starts no server.
  return hr;
}

}  // namespace

std::vector<std::string> splitCommandLine(const std::string& command) {
  std::vector<std::string> out;
  std::string cur;
  // any records that an argument has begun, which keeps an empty quoted one: /bin/x "" y gives
  // three arguments, while a run of blanks adds none.
  bool quoted = false, any = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

void publishClassObject(REFCLSID clsid) {
  // Remoting comes first, because clients may connect as soon as the entry is visible.
  if (FAILED(ensureRemoting())) return;
  std::string path;
  if (!EntryPath(clsid, &path)) return;
  // Written aside and renamed, so a reader never sees half an entry.
  std::string temp = path + "." + ipc::KeyText(ipc::SelfKey()) + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::string text = ipc::KeyText(ipc::SelfKey()) + "\n";
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  // After a short write or failed rename only the temporary file goes; an earlier entry stays in
  // place.
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) unlink(temp.c_str());
}

void withdrawClassObject(REFCLSID clsid) {
  std::string path;
  if (!EntryPath(clsid, &path)) return;
  ipc::ProcessKey key;
  if (ReadEntry(path, &key) && key == ipc::SelfKey()) unlink(path.c_str());
}

// ppv must not be null, as it is cleared before anything else happens.
HRESULT localServerClassObjectFrom(REFCLSID clsid, const std::string& command, REFIID riid, void** ppv) {
  *ppv = nullptr;
  HRESULT hr = ensureRemoting();
  if (FAILED(hr)) return hr;
  std::string entry;
  if (!EntryPath(clsid, &entry)) return E_ACCESSDENIED;
  hr = FromRunning(clsid, entry, riid, ppv);
  if (hr != S_FALSE) return hr;

  // Held until return, through the polling below, so a waiting launcher finds the new server
  // registered instead of starting a second one.
  LaunchLock lock(clsid);
  // Another launcher may have finished while we waited for the lock.
  hr = FromRunning(clsid, entry, riid, ppv);
  if (hr != S_FALSE) return hr;

  std::vector<std::string> args = splitCommandLine(command);
  // Started as registered, without a shell or a search of PATH.
  if (args.empty() || args[0].empty() || args[0][0] != '/') {
    Fail("the server command \"" + command + "\" does not name a program by its full path");
    return CO_E_SERVER_EXEC_FAILURE;
  }
  args.push_back("-Embedding");
  // These pointers lead into the strings of args, so args must not change from here until the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int rc = posix_spawn(&child, args[0].c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns the error number itself rather than setting errno.
  if (rc != 0) {
    Fail("cannot start " + args[0] + ": " + std::strerror(rc));
    return CO_E_SERVER_EXEC_FAILURE;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(launchTimeoutMs());
  for (;;) {
    int status = 0;
    // The child's state is read before the entry. A command that starts the real server and exits
    // once that has registered therefore still succeeds, because the entry is checked once more
    // after the exit is seen.
    pid_t w = waitpid(child, &status, WNOHANG);
    hr = FromRunning(clsid, entry, riid, ppv);
    if (hr != S_FALSE) {
      if (w != child) {
        // Reaped when it ends, so it leaves no zombie behind.
        std::thread([child] {
          int s;
          waitpid(child, &s, 0);
        }).detach();
      }
      return hr;
    }
    // The child is already reaped here, so status is valid and no waiting thread is needed.
    if (w == child) {
      if (WIFEXITED(status))
        Fail(args[0] + " exited with status " + std::to_string(WEXITSTATUS(status)) +
             " before it registered");
      else
        Fail(args[0] + " ended by signal " + std::to_string(WTERMSIG(status)) + " before it registered");
      return CO_E_SERVER_EXEC_FAILURE;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      Fail(args[0] + " did not register its class within " + std::to_string(launchTimeoutMs()) + " ms");
      // The child is not killed on timeout; it may still register and serve a later client. The
      // thread only reaps it.
      std::thread([child] {
        int s;
        waitpid(child, &s, 0);
      }).detach();
      return CO_E_SERVER_EXEC_FAILURE;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace platform::com
