// Virtual-key codes as X keysyms: the key a hot key or an injected key stands for.
#pragma once

#include <cstdint>

namespace platform::desktop::x11 {

// The keysym of a virtual key (letters as their lower-case keysym); 0 for a code no key has.
uint32_t KeysymOfVirtualKey(uint32_t vk);

}  // namespace platform::desktop::x11
