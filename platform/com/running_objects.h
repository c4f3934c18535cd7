// The running object table of this process: objects a program makes findable by their class,
// so that other parts of the same program (and its class objects) reach the one running
// instance. Entries never leave the process.
#pragma once

#include "platform/com/unknown.h"

namespace platform::com {

enum ACTIVEOBJECT : DWORD { ACTIVEOBJECT_STRONG = 0, ACTIVEOBJECT_WEAK = 1 };

inline constexpr HRESULT MK_E_UNAVAILABLE = hr(0x800401E3);

// Registers `object` as the active object of `clsid`. A strong registration holds a reference
// (and so the object's module lock) until it is revoked; a weak one holds none, and the caller
// must revoke it before the object dies. *cookie names the entry (never 0). A class may have
// several entries; GetActiveObject gives the oldest.
HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* cookie);
// Removes the entry; E_INVALIDARG for a cookie that names none. The reference of a strong entry
// is released after the table's lock is left, so a last release may re-enter the table.
HRESULT RevokeActiveObject(DWORD cookie, void* reserved);
// The active object of `clsid` with a new reference; MK_E_UNAVAILABLE when none is registered.
HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object);

}  // namespace platform::com
