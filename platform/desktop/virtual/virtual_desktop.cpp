/*
 * Simulates a desktop that several processes share through one state file in a folder. Reads and
 * changes alike go through Update, which locks the folder, loads the state, drops the records of
 * ended owners, runs the caller's function and writes the state back. Messages asked for by a
 * change are collected and posted once the lock is released. An object holds only the folder's
 * path, so two objects on one folder show the same desktop. A callback must not call Update or
 * Look on that folder, since it would wait for the lock its own caller holds.
 */
#include "platform/desktop/virtual/virtual_desktop.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform::desktop {
namespace {

namespace win = platform::win;
namespace ipc = platform::win::ipc;

// Holds an exclusive lock on a separate file. The state file itself would not do, because
// WriteFile replaces it by a rename and a lock on the old file would not keep out a process that
// opens the new one.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    std::error_code error;
    // A failure here is not looked at, since the open that follows then fails too.
    std::filesystem::create_directories(folder, error);
    fd_ = ::open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    // A signal can interrupt the wait for the lock, which is then simply resumed; other errors
    // leave held() false.
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  }
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A missing file counts as success with no bytes, which is how a new desktop starts. Other
// failures give false, so Update does not overwrite a state it could not read.
bool ReadFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

// Writes a temporary file and renames it over the old one, so a failure part-way leaves the
// earlier state whole. The fixed temporary name relies on the caller holding the folder lock.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than offered, so the loop goes on from where it stopped.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) return false;
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

// A pid of 0 marks a record with no owning process; such a record stays until it is removed
// explicitly.
bool Gone(const ProcessKey& owner) { return owner.pid != 0 && !ipc::IsAlive(owner); }

// A window handle of this process that was destroyed; handles of other processes are left to
// their owner's end.
bool OwnHandleGone(uint32_t handle, const ProcessKey& owner) {
  return handle != 0 && owner == ipc::SelfKey() && !win::IsWindow(static_cast<win::HWND>(handle));
}

void DropEnded(VirtualState& s) {
  std::erase_if(s.windows,
                [](const VirtualWindow& w) { return Gone(w.owner) || OwnHandleGone(w.handle, w.owner); });
  std::erase_if(s.hotKeys,
                [](const HotKeyRecord& h) { return Gone(h.owner) || OwnHandleGone(h.window, h.owner); });
  std::erase_if(s.tray,
                [](const TrayRecord& t) { return Gone(t.process) || OwnHandleGone(t.owner, t.process); });
  std::erase_if(s.listeners,
                [](const ListenerRecord& l) { return Gone(l.owner) || OwnHandleGone(l.window, l.owner); });
  // Runs after the windows are weeded out, so the foreground id cannot go on naming one that was
  // just dropped.
  if (s.foreground != 0 && !FindWindow(s, s.foreground)) s.foreground = 0;
}

}  // namespace

std::shared_ptr<VirtualDesktop> VirtualDesktop::FromEnvironment() {
  const char* folder = std::getenv(kVirtualDesktopVariable);
  if (!folder || !*folder) return nullptr;
  return std::make_shared<VirtualDesktop>(folder);
}

VirtualDesktop::VirtualDesktop(std::string folder) : folder_(std::move(folder)) {}

bool VirtualDesktop::Update(const std::function<void(VirtualState&, std::vector<VirtualPost>&)>& change) {
  // Declared outside the locked block so that the messages outlive the lock; a receiver that
  // answers by calling Update then need not wait for this call.
  std::vector<VirtualPost> posts;
  {
    FolderLock lock(folder_);
    if (!lock.held()) return false;
    std::string path = folder_ + "/state";
    std::string bytes;
    if (!ReadFile(path, &bytes)) return false;
    VirtualState state;
    if (!bytes.empty() && !ParseState(bytes, &state)) {
      std::fprintf(stderr, "virtual desktop: %s is damaged; starting afresh\n", path.c_str());
      // A parse that fails half-way may have filled some fields, so the state is reset as a whole.
      state = VirtualState();
    }
    DropEnded(state);
    change(state, posts);
    if (state.keyLog.size() > kMaxKeyLog) {
      // Drops the oldest records and keeps the newest kMaxKeyLog; with three too many, the first
      // three go.
      state.keyLog.erase(state.keyLog.begin(), state.keyLog.end() - kMaxKeyLog);
    }
    // Returning here also discards the messages, so no window hears of a change that was not
    // stored.
    if (!WriteFile(path, SerializeState(state))) return false;
  }
  for (const VirtualPost& post : posts) {
    win::PostMessage(post.window, post.message, post.wParam, post.lParam);
  }
  return true;
}

// Goes through Update, so even a look weeds out ended owners and rewrites the file. When the lock
// or the read fails, the callback does not run and the caller's variables keep their initial
// values.
bool VirtualDesktop::Look(const std::function<void(const VirtualState&)>& look) {
  return Update([&](VirtualState& state, std::vector<VirtualPost>&) { look(state); });
}

// The pointer goes into the vector, so it holds only until windows are added, removed or moved.
VirtualWindow* FindWindow(VirtualState& state, WindowId window) {
  for (VirtualWindow& w : state.windows) {
    if (w.id == window) return &w;
  }
  return nullptr;
}

// The list runs from front to back with the topmost windows first. A topmost window goes to the
// very front, another one to the first place behind them. An unknown id changes nothing.
void RaiseWindow(VirtualState& state, WindowId window) {
  auto it = std::find_if(state.windows.begin(), state.windows.end(),
                         [&](const VirtualWindow& w) { return w.id == window; });
  if (it == state.windows.end()) return;
  // Taken out before the erase, which invalidates the iterator.
  VirtualWindow moved = std::move(*it);
  state.windows.erase(it);
  auto place = state.windows.begin();
  if (!moved.topmost) {
    while (place != state.windows.end() && place->topmost) ++place;
  }
  state.windows.insert(place, std::move(moved));
}

WindowId VirtualDesktop::CreateWindow(const NewWindow& wanted) {
  WindowId made = 0;
  Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    VirtualWindow w;
    // The counter is part of the stored state, so processes sharing the folder do not hand out the
    // same id.
    w.id = made = s.nextWindowId++;
    w.handle = static_cast<uint32_t>(wanted.handle);
    w.title = wanted.title;
    w.kind = wanted.kind;
    w.visible = wanted.visible;
    w.enabled = wanted.enabled;
    w.topmost = wanted.topmost;
    w.iconic = wanted.iconic;
    s.windows.insert(s.windows.begin(), std::move(w));
    // The insert put the window at the very front; this moves it behind the topmost ones unless it
    // is topmost itself.
    RaiseWindow(s, made);
    if (wanted.activate && wanted.visible) s.foreground = made;
  });
  return made;
}

bool VirtualDesktop::ChangeWindow(WindowId window, const std::function<void(VirtualWindow&)>& change) {
  bool found = false;
  Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    VirtualWindow* w = FindWindow(s, window);
    if (!w) return;
    found = true;
    bool wasTopmost = w->topmost;
    change(*w);
    // Restores the id in case the callback overwrote it, since later lookups depend on it.
    w->id = window;
    if (w->topmost != wasTopmost) RaiseWindow(s, window);
    if (s.foreground == window && (!w->visible || w->iconic)) s.foreground = 0;
  });
  return found;
}

bool VirtualDesktop::DestroyWindow(WindowId window) {
  bool found = false;
  Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    found = std::erase_if(s.windows, [&](const VirtualWindow& w) { return w.id == window; }) > 0;
    if (s.foreground == window) s.foreground = 0;
  });
  return found;
}

std::vector<KeyRecord> VirtualDesktop::KeyLog() {
  std::vector<KeyRecord> log;
  Look([&](const VirtualState& s) { log = s.keyLog; });
  return log;
}

void VirtualDesktop::ClearKeyLog() {
  Update([](VirtualState& s, std::vector<VirtualPost>&) { s.keyLog.clear(); });
}

bool VirtualDesktop::HoldHotKey(UINT modifiers, UINT vk) {
  bool held = false;
  Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    for (const HotKeyRecord& h : s.hotKeys) {
      // An exact match of modifiers and key means somebody holds it already; returning early
      // leaves the result false.
      if (h.modifiers == modifiers && h.vk == vk) return;
    }
    HotKeyRecord h;
    h.modifiers = modifiers;
    h.vk = vk;
    s.hotKeys.push_back(h);
    held = true;
  });
  return held;
}

void VirtualDesktop::SetTrayAvailable(bool available) {
  Update([&](VirtualState& s, std::vector<VirtualPost>&) {
    s.trayAvailable = available;
    if (!available) s.tray.clear();  // the panel went, and its icons with it
  });
}

std::vector<TrayRecord> VirtualDesktop::TrayIcons() {
  std::vector<TrayRecord> icons;
  Look([&](const VirtualState& s) { icons = s.tray; });
  return icons;
}

bool VirtualDesktop::ClickTrayIcon(win::HWND owner, UINT id, UINT mouseMessage) {
  bool found = false;
  Update([&](VirtualState& s, std::vector<VirtualPost>& posts) {
    for (const TrayRecord& t : s.tray) {
      if (t.owner == static_cast<uint32_t>(owner) && t.id == id) {
        // Only queued here; Update posts it after the state has been written.
        posts.push_back({owner, t.callbackMessage, id, static_cast<win::LPARAM>(mouseMessage)});
        found = true;
      }
    }
  });
  return found;
}

bool VirtualDesktop::CopyFromOtherProgram(const std::vector<std::pair<std::string, std::string>>& data) {
  return Update([&](VirtualState& s, std::vector<VirtualPost>& posts) {
    // Replaces all the formats together, so nothing of the previous copy can be read beside the
    // new one.
    s.clipboard = data;
    ++s.clipboardSequence;
    for (const ListenerRecord& l : s.listeners) {
      posts.push_back({static_cast<win::HWND>(l.window), WM_CLIPBOARDUPDATE, 0, 0});
    }
  });
}

// Looks for exactly the type asked for and converts nothing; a type that was not stored gives no
// value.
std::optional<std::string> VirtualDesktop::PasteInOtherProgram(const std::string& type) {
  std::optional<std::string> found;
  Look([&](const VirtualState& s) {
    for (const auto& [t, bytes] : s.clipboard) {
      if (t == type) found = bytes;
    }
  });
  return found;
}

std::vector<AutostartRecord> VirtualDesktop::AutostartEntries() {
  std::vector<AutostartRecord> entries;
  Look([&](const VirtualState& s) { entries = s.autostart; });
  return entries;
}

void VirtualDesktop::SetSpeechStatus(int status) {
  Update([&](VirtualState& s, std::vector<VirtualPost>&) { s.speechStatus = status; });
}

std::vector<std::string> VirtualDesktop::Spoken() {
  std::vector<std::string> spoken;
  Look([&](const VirtualState& s) { spoken = s.spoken; });
  return spoken;
}

void VirtualDesktop::FinishSpeaking() {
  // Lowers only the flag; the list of spoken texts stays for Spoken to return.
  Update([](VirtualState& s, std::vector<VirtualPost>&) { s.speaking = false; });
}

}  // namespace platform::desktop
