// The registry: keys and values of the suite's settings and component registrations, kept in
// one SQLite database per user (quorel_home.h gives where).
//
// Keys form three trees under the roots HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE. Key and value names are code page 932 text; they are compared without
// regard to the case of ASCII letters (two-byte characters are compared as they are), and the
// spelling of the first creation is kept. Key paths use "\" between names (a "\" trail byte of
// a two-byte character does not separate). A value holds a type and exactly the bytes written:
// a REG_SZ written with or without its terminating NUL reads back the same way.
//
// Every operation is its own transaction in write-ahead-log mode with a busy timeout, so
// writers in several processes never lose a write and every write is visible to other
// processes as soon as the call returns. Commits survive a crash of the program; like the
// Win32 registry's lazy flush, the last ones may be lost if the machine loses power (the log
// is synced at checkpoints). An object may be used from several threads.
//
// A database that cannot be opened, is no registry database, or is damaged is reported with a
// clear error (RegistryError, or the status codes of registry_types.h); it is never replaced by
// a fresh one.
//
// The store says which programs are started and which libraries are loaded, so it is private to
// its user: the folder is made 0700 and the files 0600, and a folder or file that another user
// owns or others may write to is refused (ERROR_ACCESS_DENIED).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/registry/registry_types.h"

struct sqlite3;

namespace platform::registry {

class RegistryError : public std::runtime_error {
 public:
  RegistryError(LSTATUS status, const std::string& message) : std::runtime_error(message), status_(status) {}
  LSTATUS Status() const noexcept { return status_; }

 private:
  LSTATUS status_;
};

/// Identifies a key inside one database; ids are never reused, so the id of a deleted key stays
/// deleted even when a key of the same name is made again.
using KeyId = std::int64_t;

struct KeyInfo {
  DWORD subkeys = 0;
  DWORD max_subkey_name = 0;  // bytes
  DWORD values = 0;
  DWORD max_value_name = 0;  // bytes
  DWORD max_value_data = 0;  // bytes
};

class Registry {
 public:
  /// Opens the database at `path` (an operating-system path), creating it and its folder when
  /// the file does not exist. Throws RegistryError: ERROR_CANTOPEN, ERROR_BADDB (not a registry
  /// database), ERROR_REGISTRY_CORRUPT (damaged) or ERROR_ACCESS_DENIED (not private to the user).
  explicit Registry(const std::string& path);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  /// The id of a predefined root, or 0 for any other handle value.
  static KeyId RootId(HKEY predefined) noexcept;

  /// The key at `path` below `parent` (the parent itself for an empty path).
  LSTATUS OpenKey(KeyId parent, std::string_view path, KeyId* key);
  /// Opens the key, making it and any missing keys on the way; `created` tells which happened.
  LSTATUS CreateKey(KeyId parent, std::string_view path, KeyId* key, bool* created);
  /// ERROR_SUCCESS while the key exists, ERROR_KEY_DELETED after it was deleted.
  LSTATUS CheckKey(KeyId key);
  /// Deletes the key at `path` below `parent`: with `recursive`, with all below it; without,
  /// only a key that has no subkeys (ERROR_ACCESS_DENIED otherwise). Roots cannot be deleted.
  LSTATUS DeleteKey(KeyId parent, std::string_view path, bool recursive);

  /// Sets a value (empty name: the key's default value) to exactly `data`.
  LSTATUS SetValue(KeyId key, std::string_view name, DWORD type, std::string_view data);
  LSTATUS QueryValue(KeyId key, std::string_view name, DWORD* type, std::string* data);
  LSTATUS DeleteValue(KeyId key, std::string_view name);

  /// The index-th subkey in order of their names without case; ERROR_NO_MORE_ITEMS past the end.
  LSTATUS EnumKey(KeyId key, DWORD index, std::string* name);
  /// The index-th value in the order the values were first made.
  LSTATUS EnumValue(KeyId key, DWORD index, std::string* name, DWORD* type, std::string* data);
  LSTATUS QueryInfo(KeyId key, KeyInfo* info);

  const std::string& Path() const noexcept { return path_; }

 private:
  class Statement;
  friend class Statement;

  void OpenAndCheck();
  LSTATUS Status(int sqlite_code) const;
  LSTATUS FindChild(KeyId parent, std::string_view name, KeyId* child);
  LSTATUS Walk(KeyId parent, std::string_view path, bool create, KeyId* key, bool* created);
  bool Exec(const char* sql);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

/// Folds a name for comparison: ASCII letters to lower case, two-byte characters kept.
std::string FoldName(std::string_view name);

}  // namespace platform::registry
