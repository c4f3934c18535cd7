// Where the suite keeps its per-user state.
#pragma once

#include <string>

namespace platform::registry {

/// $QUOREL_HOME when set and not empty; otherwise $XDG_DATA_HOME/quorel, or
/// ~/.local/share/quorel when XDG_DATA_HOME is unset or empty (the home folder from $HOME, or
/// from the password database when HOME is unset). An operating-system path (UTF-8).
std::string QuorelHome();

/// QuorelHome()/registry.db.
std::string DefaultRegistryPath();

}  // namespace platform::registry
