// The registry through Win32-shaped calls, for code written in that style (component
// registration, settings). Names and REG_SZ data are code page 932 bytes.
//
// The predefined roots refer to the process's default registry, opened on first use at
// DefaultRegistryPath() ($QUOREL_HOME/registry.db). When it cannot be opened, every call on
// those roots returns the reason (ERROR_CANTOPEN, ERROR_BADDB, ERROR_REGISTRY_CORRUPT) and
// DefaultRegistryError() gives the message. A child process made by fork() opens its own
// connection on first use. Handles may be used from several threads.
//
// Buffer conventions follow Win32: sizes are in bytes; a name buffer's size counts room for
// the terminating NUL and the returned size does not; a too-small buffer gives
// ERROR_MORE_DATA with the needed size stored; a null data buffer asks for the size only.
#pragma once

#include <memory>
#include <string>

#include "platform/registry/registry.h"
#include "platform/registry/registry_types.h"

namespace platform::registry {

/// Opens `sub_key` below `key` (the key itself for null or ""). *result is set on success.
LSTATUS RegOpenKeyEx(HKEY key, const char* sub_key, DWORD options, DWORD desired_access, HKEY* result);
/// Opens or makes `sub_key`; `disposition` (may be null) receives REG_CREATED_NEW_KEY or
/// REG_OPENED_EXISTING_KEY.
LSTATUS RegCreateKeyEx(HKEY key, const char* sub_key, HKEY* result, DWORD* disposition);
/// Closes a handle from RegOpenKeyEx / RegCreateKeyEx; closing a predefined root does nothing.
LSTATUS RegCloseKey(HKEY key);

/// Sets `name` (null or "": the default value) to `size` bytes of `data` with `type`.
LSTATUS RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size);
/// Reads a value; any of `type`, `data`, `size` may be null (`data` needs `size`).
LSTATUS RegQueryValueEx(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size);
LSTATUS RegDeleteValue(HKEY key, const char* name);
/// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise).
LSTATUS RegDeleteKey(HKEY key, const char* sub_key);
/// Deletes `sub_key` and everything below it; for null or "", everything below `key` (its
/// values and subkeys) while `key` itself stays.
LSTATUS RegDeleteTree(HKEY key, const char* sub_key);

/// The index-th subkey's name (ordered by name without case).
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* name_size);
/// The index-th value (in the order the values were made); `type`, `data`, `data_size` may be
/// null.
LSTATUS RegEnumValue(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD* type, BYTE* data,
                     DWORD* data_size);
/// Counts and longest lengths (bytes); any pointer may be null.
LSTATUS RegQueryInfoKey(HKEY key, DWORD* subkeys, DWORD* max_subkey_name, DWORD* values,
                        DWORD* max_value_name, DWORD* max_value_data);

/// A handle to a root of a given registry (rather than the default one), for tools and tests.
/// `registry` must outlive every handle opened through it.
LSTATUS RegOpenRootOf(Registry& registry, HKEY predefined, HKEY* result);

/// Replaces the default registry of this process (nullptr: reopen from DefaultRegistryPath()
/// on next use). Handles opened on the old one keep using it.
void SetDefaultRegistry(std::shared_ptr<Registry> registry);
/// Why the default registry could not be opened ("" when it could or was not tried).
std::string DefaultRegistryError();

/// Convenience for code that handles whole values. RegSetString writes a REG_SZ of the text and
/// its terminating NUL, as Win32 callers do; RegGetString gives a REG_SZ or REG_EXPAND_SZ's bytes
/// without one final NUL (a value written without it reads the same). RegGetDword needs a
/// REG_DWORD of 4 bytes. Other types give ERROR_UNSUPPORTED_TYPE.
LSTATUS RegSetString(HKEY key, const char* name, const std::string& text);
LSTATUS RegGetString(HKEY key, const char* name, std::string* text);
LSTATUS RegSetDword(HKEY key, const char* name, DWORD value);
LSTATUS RegGetDword(HKEY key, const char* name, DWORD* value);

}  // namespace platform::registry
