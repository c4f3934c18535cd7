// The index file of an old user dictionary: a B-tree of headwords whose leaves point to chains of
// the headword's sense records, all in one file.
//
// Layout (little-endian; addresses are file offsets, -1 none):
//   header  24 bytes at 0: i32 root node, i32 file length (written at close), 12 bytes kept as
//           read, i32 flags (bit 0x10: every byte behind the header is scrambled, see
//           old_dict_scramble.h; the low byte is the scramble mask)
//   node    2,048 bytes: i32 own address, i32 parent, i32 right sibling, i16 entry count, i16
//           key area start, i16 free bytes, u8 changed (in memory only), u8 1 inner / 0 leaf,
//           then the entries in key order (i32 pointer, i16 key offset in the node, 2 unused
//           bytes) and the NUL-terminated keys stored from the end of the node downwards; an
//           entry costs its key length + 9 of the 2,028 bytes of room. An inner entry points to
//           a child node whose first key it holds, a leaf entry to the headword's first chain
//           cell. The first entry of the leftmost node of each level has the empty key (in the
//           leaf: pointer -1), so every search finds an entry at or before its key.
//   cell    12 bytes: i32 record address, i32 next cell (0 or less ends the chain), i32 unused
//   record  an i16 length (at most 4,096) and the sense record (old_user_dict_record.h)
// Keys are ordered byte by byte with ASCII capitals taken as small letters; keys equal so are
// ordered by their bytes as they are.
//
// A file opened for reading is never written: an empty index then has no headwords. Damage the
// reader meets (an address outside the file, a node that does not hold together, a search that
// finds no way down, a chain or sibling list that loops) is reported through the library's
// error file and raised as OldDictError; nothing is read outside the file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "migrate/old_dict/old_dict_scramble.h"

namespace olddict {

inline constexpr std::size_t kHeaderSize = 24;
inline constexpr std::size_t kNodeSize = 2048;
inline constexpr int kNodeRoom = 2028;
inline constexpr std::size_t kCellSize = 12;
inline constexpr std::size_t kRecordLimit = 4096;
inline constexpr std::int32_t kScrambledFlag = 0x10;

/// Byte order of keys (negative, 0 or positive).
int CompareOldKeys(std::string_view a, std::string_view b);

enum class OpenMode { Read, Append, ReadWrite };

/// Why an open failed.
enum class OpenFailure { None, BadMode, NoSlot, CannotOpen, ShortHeader, ScrambledWithoutKey };

struct OldIndexEntry {
  std::int32_t pointer = -1;
  std::string key;
};

/// A node as it is held in memory: its fields and entries (the key offsets are made again when
/// it is written).
struct OldIndexNode {
  std::int32_t self = -1;
  std::int32_t parent = -1;
  std::int32_t next = -1;
  bool inner = false;
  std::vector<OldIndexEntry> entries;
  /// Bytes of the 2,028 in use.
  int Used() const;
};

class OldUserDictIndex {
 public:
  /// Opens the file at `nativePath`. Read opens only for reading; Append and ReadWrite for
  /// reading and writing (Append makes a missing file, which, having no header, then fails as
  /// too short). A file whose flags say scrambled needs `key`. An empty index opened for
  /// writing gets its root leaf with the sentinel. Null, with the reason, on failure.
  static std::unique_ptr<OldUserDictIndex> Open(const std::string& nativePath, OpenMode mode,
                                                const std::optional<ScrambleKey>& key, OpenFailure* failure);
  /// Makes a new file holding only a header with an empty index and the given flags.
  static bool CreateEmpty(const std::string& nativePath, std::int32_t flags);

  /// Closes without raising (see Close).
  ~OldUserDictIndex();
  OldUserDictIndex(const OldUserDictIndex&) = delete;
  OldUserDictIndex& operator=(const OldUserDictIndex&) = delete;

  /// Writes the changed nodes and the header with the file's length (when open for writing) and
  /// closes the file. Raises OldDictError when a write fails.
  void Close();

  /// Positions the walk before the first headword.
  void Rewind();
  /// The next headword in key order with the address of its first chain cell; false at the end.
  /// The sentinel is never returned; entries whose pointer is 0 or less are (the caller skips
  /// them: they have no records).
  bool NextHeadword(std::string& key, std::int32_t& pointer);

  /// Appends the records of the chain starting at `cell` to `buffer` (each record whole, its
  /// length first) and gives their number, their total bytes in `total`; -1 when a record is
  /// longer than 4,096 bytes, shorter than its 8-byte head or reaches past the file's end. A
  /// record address of 0 or less, or a record length of 0 or less, ends the chain.
  int ReadRecords(std::int32_t cell, std::vector<std::uint8_t>& buffer, std::size_t& total);

  /// The pointer of the entry whose key equals `key` byte for byte.
  std::optional<std::int32_t> Find(std::string_view key);

  /// Inserts a key with its pointer in its place, splitting nodes and growing the root as
  /// needed. A key needing more than half a node's room (a key of more than 1,005 bytes) raises
  /// "Too Long Word": every node must hold two entries for splits to make room. Writable files
  /// only.
  void Insert(std::string_view key, std::int32_t pointer);
  /// Writes bytes at the end of the file and gives their address (records and cells).
  std::int32_t Append(std::span<const std::uint8_t> bytes);

  bool Writable() const { return writable_; }
  bool Scrambled() const { return (flags_ & kScrambledFlag) != 0; }
  std::int32_t Root() const { return root_; }
  std::int64_t FileLength() const { return length_; }
  /// Checks every node reachable from the root: key order, the first key of each child in its
  /// parent, parent and sibling links, leaves at one depth. An empty text when it holds.
  std::string CheckTree();

 private:
  OldUserDictIndex() = default;

  void ReadAt(std::int64_t position, std::span<std::uint8_t> bytes);
  void WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes);
  void WriteHeader();
  OldIndexNode& Node(std::int32_t address);
  OldIndexNode& NewNode(std::int32_t parent, bool inner);
  void MarkChanged(const OldIndexNode& node) { changed_.insert(node.self); }
  void Flush();
  // The leaf a key belongs in and the index of the last entry at or before it (-1 for none).
  std::pair<std::int32_t, int> Search(std::string_view key);
  // Splits the node while it holds more than its room.
  void Fix(std::int32_t address, int need);
  // After a node's first key changed: its entry in its parent (and up) follows.
  void UpdateFirstKey(std::int32_t address);
  int IndexInParent(const OldIndexNode& parent, std::int32_t child);

  int fd_ = -1;
  bool writable_ = false;
  std::array<std::uint8_t, kHeaderSize> header_{};
  std::int32_t root_ = -1;
  std::int32_t flags_ = 0;
  std::int64_t length_ = 0;
  std::optional<ScrambleKey> key_;
  std::map<std::int32_t, OldIndexNode> nodes_;
  std::set<std::int32_t> changed_;
  bool headerChanged_ = false;
  // The walk: a leaf and an entry index, or not begun.
  bool walking_ = false;
  std::int32_t walkLeaf_ = -1;
  int walkIndex_ = -1;
  std::int64_t walkHops_ = 0;
};

}  // namespace olddict
