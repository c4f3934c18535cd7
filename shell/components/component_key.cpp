/*
 * Builds the registry paths of the component keys, and lists or deletes such keys in the classes
 * root. MakeComponentKey extends ComponentRootKey, so the keys that are written and the ones that
 * are enumerated share one layout. A maker without a root key simply gives an empty list.
 */
#include "shell/components/component_key.h"

#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"

namespace shell {

namespace reg = platform::registry;

std::string ComponentRootKey(std::string_view maker) {
  return "Software\\" + std::string(maker) + "\\Component";
}

std::string MakeComponentKey(std::string_view maker, std::string_view progId) {
  return ComponentRootKey(maker) + "\\" + std::string(progId);
}

int DeleteRegistryTree(const std::string& path) {
  return platform::com::deleteKeyTree(reg::HKEY_CLASSES_ROOT, path) ? 1 : 0;
}

int DeleteComponentKey(std::string_view maker, std::string_view progId) {
  // The tree deletion takes the Info subkeys first, then the key.
  return DeleteRegistryTree(MakeComponentKey(maker, progId));
}

std::vector<std::string> ComponentProgIds(std::string_view maker) {
  std::vector<std::string> ids;
  reg::HKEY root = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, ComponentRootKey(maker).c_str(), 0, 0, &root) !=
      reg::ERROR_SUCCESS)
    return ids;
  for (reg::DWORD i = 0;; ++i) {
    char name[reg::kMaxKeyNameLength + 1];
    // Set again in each round, because the enumeration replaces the buffer's capacity with the
    // length of the name it returned.
    reg::DWORD size = sizeof name;
    if (reg::RegEnumKeyEx(root, i, name, &size) != reg::ERROR_SUCCESS) break;
    ids.emplace_back(name, size);
  }
  reg::RegCloseKey(root);
  return ids;
}

}  // namespace shell
