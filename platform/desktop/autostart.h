// Programs started when the user logs in: XDG autostart entries
// ($XDG_CONFIG_HOME/autostart/<name>.desktop, ~/.config/autostart when XDG_CONFIG_HOME is unset).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

class Autostart {
 public:
  virtual ~Autostart() = default;
  virtual bool Exists(std::string_view name) = 0;
  // Starts `argv` at log-in (argv[0] an absolute path). Replaces an entry of the same name.
  virtual bool Write(std::string_view name, const std::vector<std::string>& argv) = 0;
  // True when the entry is gone afterwards (also when there was none).
  virtual bool Remove(std::string_view name) = 0;
};

// A name usable as an entry's file name: 1..64 bytes of A-Z a-z 0-9 _ . -, not starting with ".".
bool IsAutostartName(std::string_view name);
// The Exec line of a desktop entry for argv: each argument quoted when it needs to be, with the
// characters desktop entries reserve escaped; "%" doubled.
std::string DesktopEntryExec(const std::vector<std::string>& argv);

class XdgAutostart : public Autostart {
 public:
  // The entries' folder; the default one when empty.
  explicit XdgAutostart(std::string folder = {});
  static std::string DefaultFolder();

  bool Exists(std::string_view name) override;
  bool Write(std::string_view name, const std::vector<std::string>& argv) override;
  bool Remove(std::string_view name) override;

  std::string EntryPath(std::string_view name) const;

 private:
  std::string folder_;
};

}  // namespace platform::desktop
