// The component keys: every component of the suite announces itself under
// "Software\<maker>\Component\<ProgID>" in the classes root, a launchable one with numbered
// "Info" entries below (component_info.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr char kMaker[] = "Quorel";
// The engine brand, under which some components write a second copy of their key.
inline constexpr char kEngineBrand[] = "Tessarine";

// "Software\" + maker + "\Component\" + ProgID.
std::string MakeComponentKey(std::string_view maker, std::string_view progId);
// "Software\" + maker + "\Component".
std::string ComponentRootKey(std::string_view maker);

// Deletes a key of the classes root with everything below it, depth first. 1 when the key
// itself was deleted, else 0 (also when it did not exist).
int DeleteRegistryTree(const std::string& path);
// Deletes a component's key with its Info entries and whatever they hold. 1 when deleted.
int DeleteComponentKey(std::string_view maker, std::string_view progId);

// The ProgIDs that have a component key under the maker, in the registry's enumeration order.
std::vector<std::string> ComponentProgIds(std::string_view maker = kMaker);

}  // namespace shell
