/*
 * Stores a tree of keys and their values in two SQLite tables. The constructor checks the folder
 * and files, opens the database, makes the schema if it is empty and verifies it, or throws. After
 * that each operation locks the mutex, and those that write begin a transaction before they look
 * at anything, so the check and the change count as one step for other processes too. Paths are
 * split and followed one name at a time, compared by a case-folded copy kept beside the original
 * spelling. SQLite result codes are turned into Win32 ones on the way out.
 */
#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/text/cp932.h"

namespace platform::registry {
namespace {

constexpr int kApplicationId = 0x51524547;  // "QREG"
// Must match the user_version set in kSchema; a database with another number is refused.
constexpr int kSchemaVersion = 1;
// How long a statement waits for another connection's lock before it gives SQLITE_BUSY, which
// callers see as ERROR_CANTWRITE.
constexpr int kBusyTimeoutMs = 15000;

// Ids of the rows that kSchema inserts. DeleteKey counts on the roots having the lowest ids.
constexpr KeyId kClassesRoot = 1;
constexpr KeyId kCurrentUser = 2;
constexpr KeyId kLocalMachine = 3;

// AUTOINCREMENT does not reuse the id of a deleted row, so an old handle cannot come to mean a
// newer key. The unique indexes allow one key or value per folded name in each place. Names are
// blobs because code page 932 bytes are not valid UTF-8 in general, and length() of a blob counts
// bytes.
constexpr const char* kSchema =
    "CREATE TABLE keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER,"
    " name BLOB NOT NULL, folded BLOB NOT NULL);"
    "CREATE UNIQUE INDEX keys_by_parent ON keys(parent, folded);"
    "CREATE TABLE vals(id INTEGER PRIMARY KEY AUTOINCREMENT, key INTEGER NOT NULL,"
    " name BLOB NOT NULL, folded BLOB NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL);"
    "CREATE UNIQUE INDEX vals_by_key ON vals(key, folded);"
    "INSERT INTO keys(id, parent, name, folded) VALUES"
    " (1, NULL, CAST('HKEY_CLASSES_ROOT' AS BLOB), CAST('hkey_classes_root' AS BLOB)),"
    " (2, NULL, CAST('HKEY_CURRENT_USER' AS BLOB), CAST('hkey_current_user' AS BLOB)),"
    " (3, NULL, CAST('HKEY_LOCAL_MACHINE' AS BLOB), CAST('hkey_local_machine' AS BLOB));"
    "PRAGMA application_id = 1364346183;"
    "PRAGMA user_version = 1;";
// The SQL text repeats the id in decimal; this stops the build if the two drift apart.
static_assert(kApplicationId == 1364346183);

// The subkeys of a key and all below them, the key included (UNION, so a damaged file whose
// keys form a cycle still ends).
constexpr const char* kSubtree =
    "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT k.id FROM keys k JOIN sub ON k.parent = sub.id)";

}  // namespace

// Lowers ASCII letters only and keeps the length. In the bytes 83 41 the second equals 'A' but
// belongs to a two-byte character; changing it to 61 would give a different character and could
// make two distinct names collide.
std::string FoldName(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(folded[i]);
    if (text::IsCp932LeadByte(b) && i + 1 < folded.size()) {
      ++i;  // the trail byte is part of the character, never a letter
    } else if (b >= 'A' && b <= 'Z') {
      folded[i] = static_cast<char>(b + 32);
    }
  }
  return folded;
}

// One prepared statement, finalised at the end of its scope. A failed prepare is kept in rc_ and
// returned by Step, so callers need to check only Step. Parameters count from 1 and result columns
// from 0.
class Registry::Statement {
 public:
  Statement(Registry& r, const std::string& sql) : db_(r.db_) {
    rc_ = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int PrepareCode() const { return rc_; }
  void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  // A non-null pointer keeps an empty blob a blob (a null pointer would bind NULL).
  void Bind(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Callers bind temporaries such as the
    // result of FoldName, which are gone before Step runs.
    sqlite3_bind_blob64(stmt_, i, v.empty() ? "" : v.data(), v.size(), SQLITE_TRANSIENT);
  }
  int Step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
  std::int64_t Int(int i) { return sqlite3_column_int64(stmt_, i); }
  std::string Blob(int i) {
    // The pointer is null for NULL and for an empty blob, and both become "". The bytes are copied
    // because the pointer is valid only until the next step or finalise; using the length keeps
    // embedded NULs.
    const void* p = sqlite3_column_blob(stmt_, i);
    int n = sqlite3_column_bytes(stmt_, i);
    return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

namespace {

// BEGIN IMMEDIATE takes the write lock at once (waiting up to the busy timeout), so two writers
// never both read and then both write on old data.
class Transaction {
 public:
  // Callers must check BeginCode before going on: after a failed BEGIN, later statements would
  // each commit on their own and the destructor would roll nothing back.
  explicit Transaction(sqlite3* db) : db_(db) {
    rc_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~Transaction() {
    // Covers the early returns: leaving the scope without Commit undoes everything since BEGIN.
    if (rc_ == SQLITE_OK && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  int BeginCode() const { return rc_; }
  int Commit() {
    done_ = true;
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A COMMIT that fails, for example as busy, can leave the transaction open, and the next BEGIN
    // on this connection would then fail.
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }

 private:
  sqlite3* db_;
  int rc_;
  bool done_ = false;
};

// Splits a key path at "\" characters (not at "\" trail bytes). A final "\" is ignored; any
// other empty name, or a name over the limit, makes the path invalid.
bool SplitPath(std::string_view path, std::vector<std::string_view>* parts) {
  // No parts means the starting key itself.
  if (path.empty()) return true;
  std::vector<std::string_view> all;
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(path[i]);
    if (text::IsCp932LeadByte(b) && i + 1 < path.size()) {
      ++i;
    } else if (b == '\\') {
      all.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < path.size()) all.push_back(path.substr(start));
  for (std::string_view part : all) {
    if (part.empty() || part.size() > kMaxKeyNameLength) return false;
    parts->push_back(part);
  }
  return true;
}

// The registry names the programs that are started and the libraries that are loaded, so its
// folder and files belong to the user alone. A part of the store another user owns, or that
// others may write to, is refused: what it says may not be the user's. One others may only read
// is made private. Gives the reason for a refusal, or an empty string.
std::string MakePrivate(const std::string& path, bool folder) {
  struct stat st {};
  // A missing file is no reason to refuse: the -wal and -shm files exist only at times.
  if (stat(path.c_str(), &st) != 0)
    return errno == ENOENT ? "" : std::string("cannot be examined: ") + std::strerror(errno);
  const char* what = folder ? "its folder " : "";
  if (st.st_uid != geteuid()) return std::string(what) + "belongs to another user";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return std::string(what) + "can be written by other users (make it private to you: chmod go-w " + path +
           ")";
  const mode_t privateMode = folder ? 0700 : 0600;
  // The mask only takes permissions away: a file of 0644 becomes 0600, one of 0444 becomes 0400,
  // and a folder of 0755 becomes 0700. A mode with no group or other bits is left as it is.
  if ((st.st_mode & 0077) != 0 && chmod(path.c_str(), st.st_mode & privateMode & 07777) != 0)
    return std::string(what) + "cannot be made private: " + std::strerror(errno);
  return "";
}

}  // namespace

Registry::Registry(const std::string& path) : path_(path) { OpenAndCheck(); }

Registry::~Registry() { sqlite3_close_v2(db_); }

// 0 means "not a predefined root"; row ids start at 1, so it cannot be mistaken for a key.
KeyId Registry::RootId(HKEY predefined) noexcept {
  if (predefined == HKEY_CLASSES_ROOT) return kClassesRoot;
  if (predefined == HKEY_CURRENT_USER) return kCurrentUser;
  if (predefined == HKEY_LOCAL_MACHINE) return kLocalMachine;
  return 0;
}

bool Registry::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Takes no lock, because no other thread can know the object while its constructor runs.
void Registry::OpenAndCheck() {
  auto fail = [&](LSTATUS status, const std::string& what) {
    std::string message = "registry database " + path_ + ": " + what;
    // The destructor does not run for a constructor that throws, so the connection is closed here,
    // after its error text has been read. sqlite3_close_v2 accepts a Statement that is still alive
    // in the calling block and waits for it to be finalised; sqlite3_close would refuse.
    if (db_) {
      message += std::string(" (") + sqlite3_errmsg(db_) + ")";
      sqlite3_close_v2(db_);
      db_ = nullptr;
    }
    throw RegistryError(status, message);
  };
  std::filesystem::path file(path_);
  // A bare file name has no parent path and lies in the current folder.
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) fail(ERROR_CANTOPEN, "is a folder");
  if (!std::filesystem::exists(folder, ec)) {
    // Outer folders get the usual mode; only the last one is made 0700. If another process makes
    // that one first, EEXIST is accepted and the check below judges the folder.
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
    // Made private from the start, whatever the process's umask.
    if (ec || (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST))
      fail(ERROR_CANTOPEN, "cannot create its folder: " + (ec ? ec.message() : std::strerror(errno)));
  }
  if (std::string why = MakePrivate(folder.string(), true); !why.empty()) fail(ERROR_ACCESS_DENIED, why);
  // A new file is made 0600 before SQLite opens it; SQLite gives its journal files the same mode.
  if (int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) {
    // Only the file and its mode were wanted; SQLite takes an empty file for a new database.
    close(fd);
  } else if (errno != EEXIST) {
    fail(ERROR_CANTOPEN, std::string("cannot be created: ") + std::strerror(errno));
  }
  if (struct stat st{}; stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    fail(ERROR_CANTOPEN, "is not a file");
  // The write-ahead log can hold committed changes that are not in the main file yet, so the side
  // files must meet the same conditions.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (std::string why = MakePrivate(path_ + suffix, false); !why.empty())
      fail(ERROR_ACCESS_DENIED, (*suffix ? "its file " + path_ + suffix + " " : std::string()) + why);
  }
  // With NOMUTEX SQLite does not guard the connection against use by several threads at once, so
  // every public operation has to hold mutex_.
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    fail(ERROR_CANTOPEN, "cannot be opened");
  }
  // Plain result codes let the comparisons below, such as with SQLITE_CORRUPT, match directly.
  sqlite3_extended_result_codes(db_, 0);
  // Set before the first statement, so that processes starting together wait for each other.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Identify the file before anything writes to it: a file of another kind is refused, never
  // turned into a registry.
  std::int64_t app_id = 0, objects = 0;
  {
    // Opening does not read the content, so this first read is where a file that is not a database
    // shows itself.
    Statement s(*this, "PRAGMA application_id");
    int rc = s.Step();
    if (rc == SQLITE_NOTADB) fail(ERROR_BADDB, "is not a registry database");
    if (rc == SQLITE_CORRUPT) fail(ERROR_REGISTRY_CORRUPT, "is damaged");
    if (rc != SQLITE_ROW) fail(Status(rc), "cannot be read");
    app_id = s.Int(0);
  }
  {
    Statement s(*this, "SELECT count(*) FROM sqlite_master");
    int rc = s.Step();
    if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) fail(ERROR_REGISTRY_CORRUPT, "is damaged");
    if (rc != SQLITE_ROW) fail(Status(rc), "cannot be read");
    objects = s.Int(0);
  }
  // An id of 0 is what a new database has, but also one whose program sets none. Only together
  // with an empty schema does it count as new.
  if (app_id != kApplicationId && !(app_id == 0 && objects == 0))
    fail(ERROR_BADDB, "is an SQLite database of another program, not a registry database");

  {
    Statement s(*this, "PRAGMA journal_mode=WAL");
    int rc = s.Step();
    if (rc != SQLITE_ROW) fail(Status(rc), "cannot switch to write-ahead logging");
  }
  // This setting belongs to the connection, not to the file, so it is made on every open. With
  // write-ahead logging a power cut may lose the latest commits but does not damage the database.
  if (!Exec("PRAGMA synchronous=NORMAL")) fail(ERROR_CANTOPEN, "cannot be configured");

  if (objects == 0) {
    Transaction t(db_);
    if (t.BeginCode() != SQLITE_OK) fail(Status(t.BeginCode()), "cannot be initialised");
    // The first count was taken without the write lock. A second process that waited at BEGIN
    // finds the tables here and skips the schema, whose CREATE TABLE would otherwise fail.
    Statement again(*this, "SELECT count(*) FROM sqlite_master");
    bool still_empty = again.Step() == SQLITE_ROW && again.Int(0) == 0;
    // Another process may have made the schema meanwhile; then use theirs.
    if (still_empty && !Exec(kSchema)) fail(ERROR_CANTWRITE, "cannot be initialised");
    if (int rc = t.Commit(); rc != SQLITE_OK) fail(Status(rc), "cannot be initialised");
  }

  {
    // A sound database gives the single row "ok"; otherwise each row names a problem, and the
    // first goes into the message.
    Statement s(*this, "PRAGMA quick_check");
    int rc = s.Step();
    if (rc != SQLITE_ROW) fail(ERROR_REGISTRY_CORRUPT, "is damaged");
    std::string verdict = s.Blob(0);
    if (verdict != "ok") fail(ERROR_REGISTRY_CORRUPT, "is damaged: " + verdict);
  }
  {
    Statement s(*this, "PRAGMA user_version");
    if (s.Step() != SQLITE_ROW || s.Int(0) != kSchemaVersion)
      fail(ERROR_BADDB, "has a layout this program does not know");
  }
  {
    // RootId hands out these ids without a lookup, so all three rows must be present.
    Statement s(*this, "SELECT count(*) FROM keys WHERE id IN (1, 2, 3) AND parent IS NULL");
    int rc = s.Step();
    if (rc != SQLITE_ROW || s.Int(0) != 3) fail(ERROR_REGISTRY_CORRUPT, "is damaged: roots missing");
  }
}

LSTATUS Registry::Status(int code) const {
  // The low byte of an extended code is its primary code: 517 & 0xFF is 5, SQLITE_BUSY.
  // SQLITE_DONE maps to success, so a caller for whom it means "no such row" must test for it
  // before calling this.
  switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_READONLY:
      return ERROR_CANTWRITE;
    case SQLITE_CORRUPT:
      return ERROR_REGISTRY_CORRUPT;
    case SQLITE_NOTADB:
      return ERROR_BADDB;
    case SQLITE_NOMEM:
      return ERROR_OUTOFMEMORY;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return ERROR_CANTOPEN;
    default:
      return ERROR_CANTREAD;
  }
}

// Tells a deleted key from a missing name. The tables have no foreign key, so without this check
// SetValue could store values for a key that is gone.
LSTATUS Registry::CheckKey(KeyId key) {
  Statement s(*this, "SELECT 1 FROM keys WHERE id = ?1");
  s.Bind(1, key);
  int rc = s.Step();
  if (rc == SQLITE_ROW) return ERROR_SUCCESS;
  if (rc == SQLITE_DONE) return ERROR_KEY_DELETED;
  return Status(rc);
}

// The unique index allows one match at most. Roots have a NULL parent, which equals nothing, so
// they are not found as children.
LSTATUS Registry::FindChild(KeyId parent, std::string_view name, KeyId* child) {
  Statement s(*this, "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
  s.Bind(1, parent);
  s.Bind(2, FoldName(name));
  int rc = s.Step();
  if (rc == SQLITE_ROW) {
    *child = s.Int(0);
    return ERROR_SUCCESS;
  }
  return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : Status(rc);
}

// The caller holds mutex_, and with `create` also a transaction, since a failure at a later part
// must undo the keys made for earlier ones. For A\B\C with only A present, B is added below A and
// then C below B. An empty path gives `parent` itself, once it is known to exist. The outputs are
// set only on success.
LSTATUS Registry::Walk(KeyId parent, std::string_view path, bool create, KeyId* key, bool* created) {
  std::vector<std::string_view> parts;
  if (!SplitPath(path, &parts)) return ERROR_INVALID_PARAMETER;
  if (LSTATUS st = CheckKey(parent); st != ERROR_SUCCESS) return st;
  KeyId at = parent;
  bool made = false;
  for (std::string_view part : parts) {
    KeyId next = 0;
    LSTATUS st = FindChild(at, part, &next);
    if (st == ERROR_FILE_NOT_FOUND && create) {
      Statement ins(*this, "INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3)");
      ins.Bind(1, at);
      // The spelling of the first creation is kept for listing; lookups use the folded copy.
      ins.Bind(2, part);
      ins.Bind(3, FoldName(part));
      if (int rc = ins.Step(); rc != SQLITE_DONE) return Status(rc);
      // Belongs to the insert above, because mutex_ keeps other threads from inserting on this
      // connection.
      next = sqlite3_last_insert_rowid(db_);
      made = true;
    } else if (st != ERROR_SUCCESS) {
      return st;
    }
    at = next;
  }
  *key = at;
  if (created) *created = made;
  return ERROR_SUCCESS;
}

LSTATUS Registry::OpenKey(KeyId parent, std::string_view path, KeyId* key) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Walk(parent, path, false, key, nullptr);
}

LSTATUS Registry::CreateKey(KeyId parent, std::string_view path, KeyId* key, bool* created) {
  // The order of these two matters: the transaction is destroyed first, so a rollback still runs
  // under the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  Transaction t(db_);
  if (t.BeginCode() != SQLITE_OK) return Status(t.BeginCode());
  // Kept local until COMMIT succeeds, so the caller does not receive the id of a key that was
  // rolled back.
  KeyId result = 0;
  bool made = false;
  if (LSTATUS st = Walk(parent, path, true, &result, &made); st != ERROR_SUCCESS) return st;
  if (int rc = t.Commit(); rc != SQLITE_OK) return Status(rc);
  *key = result;
  if (created) *created = made;
  return ERROR_SUCCESS;
}

LSTATUS Registry::DeleteKey(KeyId parent, std::string_view path, bool recursive) {
  std::lock_guard<std::mutex> lock(mutex_);
  Transaction t(db_);
  if (t.BeginCode() != SQLITE_OK) return Status(t.BeginCode());
  KeyId key = 0;
  if (LSTATUS st = Walk(parent, path, false, &key, nullptr); st != ERROR_SUCCESS) return st;
  // An empty path on a root leads here with an id from 1 to 3; the roots must stay.
  if (key <= kLocalMachine) return ERROR_ACCESS_DENIED;
  if (!recursive) {
    // Read inside the write transaction, so no other process can add a subkey between this test
    // and the deletion.
    Statement s(*this, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
    s.Bind(1, key);
    int rc = s.Step();
    if (rc == SQLITE_ROW) return ERROR_ACCESS_DENIED;
    if (rc != SQLITE_DONE) return Status(rc);
  }
  // Values go first. Both statements work out the subtree from the keys table; with the keys
  // deleted first, only the top id would be found and the values of the keys below would remain.
  for (const char* what : {" DELETE FROM vals WHERE key IN sub", " DELETE FROM keys WHERE id IN sub"}) {
    Statement s(*this, std::string(kSubtree) + what);
    s.Bind(1, key);
    if (int rc = s.Step(); rc != SQLITE_DONE) return Status(rc);
  }
  if (int rc = t.Commit(); rc != SQLITE_OK) return Status(rc);
  return ERROR_SUCCESS;
}

LSTATUS Registry::SetValue(KeyId key, std::string_view name, DWORD type, std::string_view data) {
  if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(mutex_);
  Transaction t(db_);
  if (t.BeginCode() != SQLITE_OK) return Status(t.BeginCode());
  if (LSTATUS st = CheckKey(key); st != ERROR_SUCCESS) return st;
  // An existing value keeps its row, and with it its place in EnumValue and the spelling of its
  // name; only type and data change. Deleting and inserting again would move it to the end.
  Statement s(*this,
              "INSERT INTO vals(key, name, folded, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
              " ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
  s.Bind(1, key);
  s.Bind(2, name);
  s.Bind(3, FoldName(name));
  s.Bind(4, static_cast<std::int64_t>(type));
  s.Bind(5, data);
  if (int rc = s.Step(); rc != SQLITE_DONE) return Status(rc);
  if (int rc = t.Commit(); rc != SQLITE_OK) return Status(rc);
  return ERROR_SUCCESS;
}

LSTATUS Registry::QueryValue(KeyId key, std::string_view name, DWORD* type, std::string* data) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Makes a deleted key give ERROR_KEY_DELETED, where the query alone would report a missing
  // value.
  if (LSTATUS st = CheckKey(key); st != ERROR_SUCCESS) return st;
  Statement s(*this, "SELECT type, data FROM vals WHERE key = ?1 AND folded = ?2");
  s.Bind(1, key);
  s.Bind(2, FoldName(name));
  int rc = s.Step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return Status(rc);
  if (type) *type = static_cast<DWORD>(s.Int(0));
  if (data) *data = s.Blob(1);
  return ERROR_SUCCESS;
}

LSTATUS Registry::DeleteValue(KeyId key, std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  Transaction t(db_);
  if (t.BeginCode() != SQLITE_OK) return Status(t.BeginCode());
  if (LSTATUS st = CheckKey(key); st != ERROR_SUCCESS) return st;
  Statement s(*this, "DELETE FROM vals WHERE key = ?1 AND folded = ?2");
  s.Bind(1, key);
  s.Bind(2, FoldName(name));
  if (int rc = s.Step(); rc != SQLITE_DONE) return Status(rc);
  // A DELETE that matches nothing also ends in SQLITE_DONE, so the row count decides whether the
  // value existed.
  if (sqlite3_changes(db_) == 0) return ERROR_FILE_NOT_FOUND;
  if (int rc = t.Commit(); rc != SQLITE_OK) return Status(rc);
  return ERROR_SUCCESS;
}

LSTATUS Registry::EnumKey(KeyId key, DWORD index, std::string* name) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (LSTATUS st = CheckKey(key); st != ERROR_SUCCESS) return st;
  // Blobs are compared byte by byte, so the order is that of the folded bytes. An index at or past
  // the number of subkeys yields no row.
  Statement s(*this, "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded, id LIMIT 1 OFFSET ?2");
  s.Bind(1, key);
  s.Bind(2, static_cast<std::int64_t>(index));
  int rc = s.Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return Status(rc);
  *name = s.Blob(0);
  return ERROR_SUCCESS;
}

LSTATUS Registry::EnumValue(KeyId key, DWORD index, std::string* name, DWORD* type, std::string* data) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (LSTATUS st = CheckKey(key); st != ERROR_SUCCESS) return st;
  // Ids rise with each insert, which gives the order of creation. Each output may be null, as when
  // RegDeleteTree wants only the name.
  Statement s(*this, "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
  s.Bind(1, key);
  s.Bind(2, static_cast<std::int64_t>(index));
  int rc = s.Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return Status(rc);
  if (name) *name = s.Blob(0);
  if (type) *type = static_cast<DWORD>(s.Int(1));
  if (data) *data = s.Blob(2);
  return ERROR_SUCCESS;
}

LSTATUS Registry::QueryInfo(KeyId key, KeyInfo* info) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (LSTATUS st = CheckKey(key); st != ERROR_SUCCESS) return st;
  KeyInfo result;
  {
    // max() over no rows is NULL, which coalesce turns into 0. Such a query gives exactly one row
    // even for a key with no subkeys, so anything else is an error.
    Statement s(*this, "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?1");
    s.Bind(1, key);
    int rc = s.Step();
    if (rc != SQLITE_ROW) return Status(rc);
    result.subkeys = static_cast<DWORD>(s.Int(0));
    result.max_subkey_name = static_cast<DWORD>(s.Int(1));
  }
  {
    // If this second query fails, *info is still untouched, as the results are gathered in a
    // local.
    Statement s(*this,
                "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0)"
                " FROM vals WHERE key = ?1");
    s.Bind(1, key);
    int rc = s.Step();
    if (rc != SQLITE_ROW) return Status(rc);
    result.values = static_cast<DWORD>(s.Int(0));
    result.max_value_name = static_cast<DWORD>(s.Int(1));
    result.max_value_data = static_cast<DWORD>(s.Int(2));
  }
  *info = result;
  return ERROR_SUCCESS;
}

}  // namespace platform::registry
