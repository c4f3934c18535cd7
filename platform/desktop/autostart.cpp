/*
 * Keeps one desktop entry file per name in a folder, so that the desktop session starts the named
 * program at log-in. Exists, Write and Remove each check the name with IsAutostartName before it
 * becomes part of a path. Write then passes argv through two layers of escaping, argument quoting
 * and value escaping, and replaces the file by way of a temporary one. The folder, fixed at
 * construction, is the only state; everything else is read from disk on each call.
 */
#include "platform/desktop/autostart.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::desktop {
namespace {

// An empty argument needs quotes because it would otherwise vanish between two spaces. "%" is not
// listed: DesktopEntryExec doubles it whether the word is quoted or not.
bool NeedsQuoting(const std::string& arg) {
  if (arg.empty()) return true;
  for (char c : arg) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '"' || c == '\'' || c == '\\' || c == '>' || c == '<' ||
        c == '~' || c == '|' || c == '&' || c == ';' || c == '$' || c == '*' || c == '?' || c == '#' ||
        c == '(' || c == ')' || c == '`') {
      return true;
    }
  }
  return false;
}

// The desktop entry's string escapes: a backslash is written twice in any value.
std::string EscapeValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Writes a sibling file and renames it over the target, so a reader finds the old content or the
// new, not a half-written entry. Each failure after the open removes the temporary file.
bool WriteFileAtomically(const std::string& path, const std::string& content) {
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // write may take fewer bytes than asked, hence the loop; a result of 0 counts as failure,
    // since retrying it could spin forever.
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that a crash cannot leave the final name on data that did not
  // reach the disk.
  bool ok = ::fsync(fd) == 0;
  // close stands first in the condition so that it runs even when fsync failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool IsAutostartName(std::string_view name) {
  // Refusing a leading dot rules out "." and ".."; with "/" outside the accepted set too, the name
  // cannot lead out of the folder.
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string DesktopEntryExec(const std::vector<std::string>& argv) {
  std::string exec;
  for (const std::string& arg : argv) {
    if (!exec.empty()) exec += ' ';
    std::string word;
    if (NeedsQuoting(arg)) {
      word += '"';
      for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') word += '\\';
        word += c;
      }
      word += '"';
    } else {
      word = arg;
    }
    // Field codes start with "%": a literal one is doubled.
    for (char c : word) {
      if (c == '%') exec += '%';
      exec += c;
    }
  }
  // Value escaping comes last because a reader undoes it first. The argument a\b is quoted as
  // "a\\b" and leaves here with four backslashes; $ becomes \$ and then \\$.
  return EscapeValue(exec);
}

XdgAutostart::XdgAutostart(std::string folder)
    : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {}

std::string XdgAutostart::DefaultFolder() {
  // A relative or empty XDG_CONFIG_HOME is ignored and HOME is used instead.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
    return std::string(config) + "/autostart";
  }
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/") + "/.config/autostart";
}

std::string XdgAutostart::EntryPath(std::string_view name) const {
  return folder_ + "/" + std::string(name) + ".desktop";
}

bool XdgAutostart::Exists(std::string_view name) {
  if (!IsAutostartName(name)) return false;
  std::error_code error;
  // The error_code overload reports a missing or unreadable path as false instead of throwing.
  return std::filesystem::is_regular_file(EntryPath(name), error);
}

bool XdgAutostart::Write(std::string_view name, const std::vector<std::string>& argv) {
  if (!IsAutostartName(name) || argv.empty() || argv[0].empty() || argv[0][0] != '/') return false;
  for (const std::string& arg : argv) {
    // A line break would end the Exec line and start a key of its own.
    if (arg.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) return false;
  }
  // The result is not checked here: if the folder is still missing, opening the temporary file
  // fails and Write returns false.
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" +
      std::string(name) +
      "\n"
      "Exec=" +
      DesktopEntryExec(argv) +
      "\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n";
  return WriteFileAtomically(EntryPath(name), entry);
}

bool XdgAutostart::Remove(std::string_view name) {
  if (!IsAutostartName(name)) return false;
  std::string path = EntryPath(name);
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform::desktop
