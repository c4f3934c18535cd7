// The per-user folder where this user's processes find each other: sockets, rendezvous entries
// of running servers and launch locks. Nothing else may write there, so it is checked before
// any of it is trusted.
#pragma once

#include <cstdint>
#include <string>

namespace platform::win::ipc {

// A process, told apart from a later one that reuses its pid by its start time (in clock ticks
// since boot, from /proc/<pid>/stat).
struct ProcessKey {
  uint32_t pid = 0;
  uint64_t start = 0;
  bool operator==(const ProcessKey&) const = default;
  auto operator<=>(const ProcessKey&) const = default;
};

ProcessKey SelfKey();
// The key of a running process, or a zero key when there is none with that pid.
ProcessKey KeyOfPid(uint32_t pid);
bool IsAlive(const ProcessKey& key);
// "<pid>-<start>", the form used in file names and entries.
std::string KeyText(const ProcessKey& key);
bool ParseKeyText(const std::string& text, ProcessKey* key);

// $QUOREL_RUNTIME_DIR, else $XDG_RUNTIME_DIR/quorel, else /tmp/quorel-<uid>; made with mode
// 0700 when missing. It must be a real folder (not a symbolic link) owned by this user with no
// group or other permissions, or false with the reason in *error.
bool SessionDirectory(std::string* dir, std::string* error);
// A subfolder of the session folder, made and checked the same way.
bool SessionSubdirectory(const char* name, std::string* dir, std::string* error);

}  // namespace platform::win::ipc
