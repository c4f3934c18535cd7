// The component keys the suite's programs write when they are registered: which entries each
// launchable component offers, and which keys have a second copy under the engine brand.
#pragma once

#include <span>
#include <string_view>

#include "shell/components/component_info.h"

namespace shell {

struct ShippedComponent {
  std::string_view progId;
  std::span<const ComponentInfo> entries;  // Info0, Info1, ...
  bool engineBrandCopy = false;            // also under Software\Tessarine\Component
  // The entries of the copy under the engine brand, when they differ from `entries`.
  std::span<const ComponentInfo> brandEntries = {};
};

// Every component key of the suite.
std::span<const ShippedComponent> ShippedComponents();
// The key of one ProgID (compared without case); null for a ProgID the suite does not ship.
const ShippedComponent* FindShippedComponent(std::string_view progId);

// Writes the component's key as its registration does: the key made afresh (empty) with its
// Info entries, and the same under the engine brand where the suite has a copy. False when a
// write failed.
bool WriteShippedComponentKeys(const ShippedComponent& component);
// Removes what WriteShippedComponentKeys wrote. True when no key is left.
bool DeleteShippedComponentKeys(const ShippedComponent& component);

}  // namespace shell
