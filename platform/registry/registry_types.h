// Types, value kinds and status codes of the registry, with the values Win32 gives them, so code
// written against the Win32 registry reads the same here.
#pragma once

#include <cstdint>

namespace platform::registry {

using DWORD = std::uint32_t;
using BYTE = std::uint8_t;
using LSTATUS = long;

/// An open key. The three predefined roots are constants; every other handle comes from
/// RegOpenKeyEx / RegCreateKeyEx and is given back with RegCloseKey.
struct KeyHandle;
using HKEY = KeyHandle*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;  // no such key or value
inline constexpr LSTATUS ERROR_ACCESS_DENIED =
    5;  // deleting a root, or a key with subkeys; a store others can write
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_OUTOFMEMORY = 14;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;  // bad name or argument
inline constexpr LSTATUS ERROR_MORE_DATA = 234;         // the caller's buffer is too small
inline constexpr LSTATUS ERROR_NO_MORE_ITEMS = 259;     // enumeration index past the end
inline constexpr LSTATUS ERROR_BADDB = 1009;            // the file is not a registry database
inline constexpr LSTATUS ERROR_CANTOPEN = 1011;         // the database cannot be opened
inline constexpr LSTATUS ERROR_CANTREAD = 1012;
inline constexpr LSTATUS ERROR_CANTWRITE = 1013;         // also: still busy after the timeout
inline constexpr LSTATUS ERROR_REGISTRY_CORRUPT = 1015;  // the database is damaged
inline constexpr LSTATUS ERROR_KEY_DELETED = 1018;       // the handle's key was deleted
inline constexpr LSTATUS ERROR_UNSUPPORTED_TYPE = 1630;  // a value of another type than asked

/// Longest key name component, in bytes.
inline constexpr DWORD kMaxKeyNameLength = 255;
/// Longest value name, in bytes.
inline constexpr DWORD kMaxValueNameLength = 16383;

}  // namespace platform::registry
