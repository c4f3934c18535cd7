// The settings interface of the objects a property page was given: the first one that has it
// (what a page reads), and each one that has it (what Apply writes).
#pragma once

#include <vector>

#include "platform/com/unknown.h"

namespace settings::pages {

template <class I>
platform::com::ComPtr<I> SettingsOf(const platform::com::ComPtr<platform::com::IUnknown>& object) {
  platform::com::ComPtr<I> settings;
  if (object) object->QueryInterface(I::iid, settings.putVoid());
  return settings;
}

// The objects that answer I, in the order the frame gave them.
template <class I>
std::vector<platform::com::ComPtr<I>> SettingsObjects(
    const std::vector<platform::com::ComPtr<platform::com::IUnknown>>& objects) {
  std::vector<platform::com::ComPtr<I>> found;
  for (const auto& o : objects)
    if (auto s = SettingsOf<I>(o)) found.push_back(std::move(s));
  return found;
}

}  // namespace settings::pages
