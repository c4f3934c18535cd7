/*
 * Stores headwords in a file as a B-tree of 2,048-byte nodes and searches, walks and extends it.
 * Open reads the header; after that Node loads nodes on demand into a map, and Search goes from
 * the root down to a leaf. Appended bytes and the zeroed place of a new node go to the file at
 * once, while changed nodes and the header wait in memory for Flush. A writer's inserts are
 * therefore complete in the file only after Close, called directly or by the destructor. Insert
 * hands overfull nodes to Fix, which splits them and keeps parent keys, parent links and sibling
 * links in step.
 */
#include "migrate/old_dict/old_user_dict_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "migrate/old_dict/old_dict_error.h"

namespace olddict {
namespace {

constexpr std::size_t kNodeHead = 20;
constexpr std::size_t kEntrySize = 8;
// (2048 - 20) / 8 = 253, the largest count whose entry table still ends inside the node, at 20 + 8
// * 253 = 2044.
constexpr int kMaxEntries = static_cast<int>((kNodeSize - kNodeHead) / kEntrySize);
// A descent going deeper than this is taken for a loop between nodes.
constexpr int kMaxDepth = 32;
// A split leaves at least this much room in the left node.
constexpr int kSplitReserve = 512;
// Read nodes kept in memory by a reader.
constexpr std::size_t kReaderCache = 256;

constexpr const char* kAddressError = "Read_xrec: Address Error";
constexpr const char* kWriteAddressError = "Update_xrec: Address Error";
constexpr const char* kNoEntryError = "Search_index:Error returned serch_xent\n";
constexpr const char* kNoNodeError = "Search_index:Node Null Error\n";
constexpr const char* kParentError = "block parent error";
constexpr const char* kBrokenNode = "Read_xrec: Broken Node";

// Does not return, so a function with a result, such as IndexInParent, can end on it.
[[noreturn]] void Damaged(const char* message) { RaiseOldDictError(kErrorDamagedIndex, message); }

// The bytes are joined as unsigned numbers, so a set top bit needs no signed shift; FF FF FF FF
// gives -1, the mark for no address.
std::int32_t GetI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}
// Signed too: a stored count or length of FF FF gives -1, which the callers' range checks then
// see.
std::int16_t GetI16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}
void PutI32(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  p[0] = static_cast<std::uint8_t>(u);
  p[1] = static_cast<std::uint8_t>(u >> 8);
  p[2] = static_cast<std::uint8_t>(u >> 16);
  p[3] = static_cast<std::uint8_t>(u >> 24);
}
// Keeps the low 16 bits. The offsets and sizes of a node within its room are at most 2,048 and
// fit.
void PutI16(std::uint8_t* p, int v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Eight bytes in the entry table, the key and its NUL: "cat" costs 3 + 9 = 12.
int EntryCost(std::string_view key) { return static_cast<int>(key.size()) + 9; }

// The last entry whose key is at or before `key`, or -1.
int SearchNode(const OldIndexNode& node, std::string_view key) {
  int low = 0;
  int high = static_cast<int>(node.entries.size()) - 1;
  int found = -1;
  // Looking for "cow" among "", "cat", "dog": the middle is "cat", which is before it, so found =
  // 1 and low = 2; then "dog" is after it, high = 1 and the answer is 1. For an inner node that is
  // the child whose key range covers the key.
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int order = CompareOldKeys(node.entries[static_cast<std::size_t>(middle)].key, key);
    if (order == 0) return middle;
    if (order < 0) {
      found = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return found;
}

// Builds the node from its bytes and raises when they do not hold together. The node's own address
// comes from the caller, not from the bytes; the stored key start and free size are not needed, as
// Encode works them out again.
OldIndexNode Decode(std::int32_t address, const std::uint8_t* bytes) {
  OldIndexNode node;
  node.self = address;
  node.parent = GetI32(bytes + 4);
  node.next = GetI32(bytes + 8);
  const int count = GetI16(bytes + 12);
  // The count is checked before it is used, so the entry table cannot reach past the buffer in the
  // loop below.
  if (count < 0 || count > kMaxEntries || bytes[19] > 1) Damaged(kBrokenNode);
  node.inner = bytes[19] == 1;
  const std::size_t keysFrom = kNodeHead + kEntrySize * static_cast<std::size_t>(count);
  node.entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* entry = bytes + kNodeHead + kEntrySize * static_cast<std::size_t>(i);
    const int offset = GetI16(entry + 4);
    // A key has to start behind the entry table and inside the node.
    if (offset < static_cast<int>(keysFrom) || offset >= static_cast<int>(kNodeSize)) Damaged(kBrokenNode);
    const auto* text = reinterpret_cast<const char*>(bytes + offset);
    // The search for the NUL is limited to the rest of the node, so an unterminated last key is
    // noticed instead of being read past the buffer.
    const auto* end =
        static_cast<const char*>(std::memchr(text, '\0', kNodeSize - static_cast<std::size_t>(offset)));
    if (end == nullptr) Damaged(kBrokenNode);
    node.entries.push_back({GetI32(entry), std::string(text, end)});
  }
  return node;
}

// The node must be within its room, or the keys growing down from the end would run into the entry
// table growing up. With "" and "cat" the keys start at 2047 and 2043; the table ends at 20 + 2 *
// 8 = 36, and 2043 - 36 = 2007 equals the free size 2028 - 21.
std::array<std::uint8_t, kNodeSize> Encode(const OldIndexNode& node) {
  // Zeroed at the start: this supplies the NUL behind each key and the bytes that are not set
  // below.
  std::array<std::uint8_t, kNodeSize> bytes{};
  PutI32(bytes.data(), node.self);
  PutI32(bytes.data() + 4, node.parent);
  PutI32(bytes.data() + 8, node.next);
  PutI16(bytes.data() + 12, static_cast<int>(node.entries.size()));
  int keyStart = static_cast<int>(kNodeSize);
  for (std::size_t i = 0; i < node.entries.size(); ++i) {
    const OldIndexEntry& e = node.entries[i];
    keyStart -= static_cast<int>(e.key.size()) + 1;
    std::memcpy(bytes.data() + keyStart, e.key.data(), e.key.size());
    std::uint8_t* entry = bytes.data() + kNodeHead + kEntrySize * i;
    PutI32(entry, e.pointer);
    PutI16(entry + 4, keyStart);
  }
  PutI16(bytes.data() + 14, keyStart);
  PutI16(bytes.data() + 16, kNodeRoom - node.Used());
  bytes[19] = node.inner ? 1 : 0;
  return bytes;
}

}  // namespace

// Gives 0 only for keys that are the same byte for byte. "Apple" comes before "apple" (the tie is
// broken by 'A' < 'a'), and both come before "apples" because length is compared before the
// tie-break.
int CompareOldKeys(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is signed.
    const auto x = static_cast<unsigned char>(Folded(a[i]));
    const auto y = static_cast<unsigned char>(Folded(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int OldIndexNode::Used() const {
  int used = 0;
  for (const OldIndexEntry& e : entries) used += EntryCost(e.key);
  return used;
}

// Truncates a file already there. The root stays -1; the first Open for writing makes the root
// leaf.
bool OldUserDictIndex::CreateEmpty(const std::string& nativePath, std::int32_t flags) {
  const int fd = ::open(nativePath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::array<std::uint8_t, kHeaderSize> header{};
  PutI32(header.data(), -1);
  PutI32(header.data() + 4, static_cast<std::int32_t>(kHeaderSize));
  PutI32(header.data() + 20, flags);
  const bool ok = ::pwrite(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
  // The close stands first in the condition so that it also runs after a failed write.
  return ::close(fd) == 0 && ok;
}

std::unique_ptr<OldUserDictIndex> OldUserDictIndex::Open(const std::string& nativePath, OpenMode mode,
                                                         const std::optional<ScrambleKey>& key,
                                                         OpenFailure* failure) {
  const auto fail = [&](OpenFailure why) {
    if (failure != nullptr) *failure = why;
    return nullptr;
  };
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read:
      flags |= O_RDONLY;
      break;
    case OpenMode::Append:
      flags |= O_RDWR | O_CREAT;
      break;
    case OpenMode::ReadWrite:
      flags |= O_RDWR;
      break;
  }
  std::unique_ptr<OldUserDictIndex> index(new OldUserDictIndex);
  index->fd_ = ::open(nativePath.c_str(), flags, 0600);
  if (index->fd_ < 0) return fail(OpenFailure::CannotOpen);
  // Set before the checks below; Close and WriteAt both go by it.
  index->writable_ = mode != OpenMode::Read;
  struct stat st {};
  if (::fstat(index->fd_, &st) != 0 || !S_ISREG(st.st_mode)) return fail(OpenFailure::CannotOpen);
  if (st.st_size < static_cast<off_t>(kHeaderSize) ||
      ::pread(index->fd_, index->header_.data(), kHeaderSize, 0) != static_cast<ssize_t>(kHeaderSize)) {
    return fail(OpenFailure::ShortHeader);
  }
  // Nodes and records live below 2 GiB: addresses are signed 32-bit numbers.
  index->length_ = std::min<std::int64_t>(st.st_size, INT32_MAX);
  index->root_ = GetI32(index->header_.data());
  index->flags_ = GetI32(index->header_.data() + 20);
  // The flags come from the header, which is stored unscrambled, so the need for a key is known
  // before any node is read.
  if (index->Scrambled()) {
    if (!key) return fail(OpenFailure::ScrambledWithoutKey);
    index->key_ = key;
  }
  if (index->root_ < 0 && index->writable_) {
    // An empty index gets its root leaf, holding the sentinel.
    OldIndexNode& root = index->NewNode(-1, false);
    index->root_ = root.self;
    index->headerChanged_ = true;
    // NewNode has already marked the node as changed, and Flush encodes it as it is then, so
    // filling it afterwards is enough. In a file of just a header this root lies at 24 and the
    // length becomes 24 + 2048 = 2072.
    root.entries.push_back({-1, ""});
    index->Flush();
  }
  if (failure != nullptr) *failure = OpenFailure::None;
  return index;
}

// An exception must not leave a destructor, so a failed write goes unreported here; call Close to
// learn of it. If Close raised before giving up the descriptor, it is closed below.
OldUserDictIndex::~OldUserDictIndex() {
  try {
    Close();
  } catch (...) {
  }
  if (fd_ >= 0) ::close(fd_);
}

void OldUserDictIndex::Close() {
  if (fd_ < 0) return;
  if (writable_) {
    // Forces the header out even when the root is unchanged, since appended records alone also
    // change the stored length.
    headerChanged_ = true;
    Flush();
  }
  const int fd = fd_;
  // Given up before the close, so that a failed close is not repeated by a second Close or the
  // destructor.
  fd_ = -1;
  nodes_.clear();
  changed_.clear();
  if (::close(fd) != 0 && writable_) RaiseOldDictError(kErrorDamagedIndex, kWriteAddressError);
}

// Fills the whole span or raises. The range is checked against length_, and the header is out of
// bounds because it is handled apart and never scrambled.
void OldUserDictIndex::ReadAt(std::int64_t position, std::span<std::uint8_t> bytes) {
  if (position < static_cast<std::int64_t>(kHeaderSize) ||
      position + static_cast<std::int64_t>(bytes.size()) > length_) {
    Damaged(kAddressError);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pread(fd_, bytes.data() + done, bytes.size() - done, position + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 means the file ended early, for example because it was cut after opening.
    if (n <= 0) Damaged(kAddressError);
    done += static_cast<std::size_t>(n);
  }
  if (Scrambled())
    Unscramble(bytes, static_cast<std::uint64_t>(position), static_cast<std::uint8_t>(flags_), *key_);
}

void OldUserDictIndex::WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) {
  if (!writable_ || position < static_cast<std::int64_t>(kHeaderSize) ||
      position + static_cast<std::int64_t>(bytes.size()) > INT32_MAX) {
    Damaged(kWriteAddressError);
  }
  // Scrambling changes the bytes in place, so it works on a copy and leaves the caller's data as
  // it was.
  std::vector<std::uint8_t> stored(bytes.begin(), bytes.end());
  if (Scrambled())
    Scramble(stored, static_cast<std::uint64_t>(position), static_cast<std::uint8_t>(flags_), *key_);
  std::size_t done = 0;
  while (done < stored.size()) {
    const ssize_t n =
        ::pwrite(fd_, stored.data() + done, stored.size() - done, position + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Damaged(kWriteAddressError);
    done += static_cast<std::size_t>(n);
  }
  // Grows only after the whole write, so a failed append does not move the end of the file.
  length_ = std::max(length_, position + static_cast<std::int64_t>(stored.size()));
}

// Goes around WriteAt, which refuses positions below 24 and would scramble the bytes. The flags
// and the 12 bytes in the middle go back as they were read.
void OldUserDictIndex::WriteHeader() {
  PutI32(header_.data(), root_);
  PutI32(header_.data() + 4, static_cast<std::int32_t>(length_));
  if (::pwrite(fd_, header_.data(), kHeaderSize, 0) != static_cast<ssize_t>(kHeaderSize)) {
    Damaged(kWriteAddressError);
  }
  headerChanged_ = false;
}

// Nodes go out before the header, so a new root's address is stored after the root itself has been
// written.
void OldUserDictIndex::Flush() {
  for (std::int32_t address : changed_) {
    const auto bytes = Encode(nodes_.at(address));
    WriteAt(address, bytes);
  }
  // Reached only when no write raised; otherwise the nodes stay marked and a later Flush writes
  // them again.
  changed_.clear();
  if (headerChanged_) WriteHeader();
}

// The reference stays valid while other nodes are loaded or made, because std::map does not move
// its elements; Fix holds several at once. Clearing the map ends it.
OldIndexNode& OldUserDictIndex::Node(std::int32_t address) {
  if (auto it = nodes_.find(address); it != nodes_.end()) return it->second;
  std::array<std::uint8_t, kNodeSize> bytes{};
  ReadAt(address, bytes);
  return nodes_.emplace(address, Decode(address, bytes.data())).first->second;
}

// The caller still has to link the node to its parent and siblings; this sets only its own fields.
// Zeros are written straight away so that length_ moves on and a later Append gets an address
// behind it.
OldIndexNode& OldUserDictIndex::NewNode(std::int32_t parent, bool inner) {
  if (length_ + static_cast<std::int64_t>(kNodeSize) > INT32_MAX) Damaged(kWriteAddressError);
  const auto address = static_cast<std::int32_t>(length_);
  // The place is taken now; the node's bytes are written with the other changed nodes.
  WriteAt(address, std::array<std::uint8_t, kNodeSize>{});
  OldIndexNode& node = nodes_[address];
  node.self = address;
  node.parent = parent;
  node.inner = inner;
  MarkChanged(node);
  return node;
}

// Returns the old end of the file: at length 2072 a 12-byte cell gets address 2072 and the length
// becomes 2084.
std::int32_t OldUserDictIndex::Append(std::span<const std::uint8_t> bytes) {
  const auto address = static_cast<std::int32_t>(length_);
  WriteAt(address, bytes);
  return address;
}

// In each inner node it follows the last entry at or before the key, which is why an inner entry
// must carry its child's first key.
std::pair<std::int32_t, int> OldUserDictIndex::Search(std::string_view key) {
  std::int32_t address = root_;
  for (int depth = 0;; ++depth) {
    if (depth > kMaxDepth || address < 0) Damaged(kNoNodeError);
    const OldIndexNode& node = Node(address);
    const int index = SearchNode(node, key);
    if (!node.inner) return {address, index};
    if (index < 0) Damaged(kNoEntryError);
    address = node.entries[static_cast<std::size_t>(index)].pointer;
  }
}

std::optional<std::int32_t> OldUserDictIndex::Find(std::string_view key) {
  if (root_ < 0) return std::nullopt;
  const auto [leaf, index] = Search(key);
  const OldIndexNode& node = Node(leaf);
  // Search gives the nearest entry at or before the key, so it must still be compared: "cow" can
  // land on "cat". The empty key matches the sentinel and gives its pointer, -1.
  if (index < 0 || node.entries[static_cast<std::size_t>(index)].key != key) return std::nullopt;
  return node.entries[static_cast<std::size_t>(index)].pointer;
}

void OldUserDictIndex::Rewind() {
  walking_ = false;
  walkHops_ = 0;
  walkLeaf_ = -1;
  walkIndex_ = -1;
}

bool OldUserDictIndex::NextHeadword(std::string& key, std::int32_t& pointer) {
  if (root_ < 0) return false;
  // Done before any node reference is taken. A writer keeps its nodes, since some may hold changes
  // not yet in the file.
  if (!writable_ && nodes_.size() > kReaderCache) nodes_.clear();
  if (!walking_) {
    // The walk starts on the sentinel, which it steps over.
    std::tie(walkLeaf_, walkIndex_) = Search("");
    walking_ = true;
  }
  // The walk has ended and stays ended until Rewind.
  if (walkLeaf_ < 0) return false;
  ++walkIndex_;
  // A walk visits each leaf once: more steps than the file has nodes go round in a circle.
  const std::int64_t maxHops = length_ / static_cast<std::int64_t>(kNodeSize) + 1;
  for (;;) {
    const OldIndexNode& leaf = Node(walkLeaf_);
    if (leaf.inner) Damaged(kBrokenNode);
    if (walkIndex_ < static_cast<int>(leaf.entries.size())) {
      const OldIndexEntry& entry = leaf.entries[static_cast<std::size_t>(walkIndex_)];
      key = entry.key;
      pointer = entry.pointer;
      return true;
    }
    if (leaf.next < 0) {
      walkLeaf_ = -1;
      return false;
    }
    // The count runs over the whole walk, not one call. A file of 24 + 3 * 2048 = 6168 bytes
    // allows 6168 / 2048 + 1 = 4 moves.
    if (++walkHops_ > maxHops) Damaged(kNoNodeError);
    walkLeaf_ = leaf.next;
    walkIndex_ = 0;
  }
}

// On -1 the records read before the bad one are still in `buffer` and counted in `total`.
int OldUserDictIndex::ReadRecords(std::int32_t cell, std::vector<std::uint8_t>& buffer, std::size_t& total) {
  total = 0;
  int count = 0;
  // More cells than could fit in the file mean a loop: 2,084 bytes allow 2084 / 12 + 2 = 175
  // steps.
  const std::int64_t maxSteps = length_ / static_cast<std::int64_t>(kCellSize) + 2;
  std::int64_t steps = 0;
  for (std::int32_t address = cell; address > 0 && address < length_;) {
    if (++steps > maxSteps) Damaged(kAddressError);  // the chain goes round in a circle
    std::array<std::uint8_t, kCellSize> bytes{};
    ReadAt(address, bytes);
    const std::int32_t record = GetI32(bytes.data());
    const std::int32_t next = GetI32(bytes.data() + 4);
    // An address at or past the file's end also ends the chain quietly, keeping the records read
    // so far.
    if (record <= 0 || record >= length_) break;
    if (record + 8 > length_) return -1;
    std::array<std::uint8_t, 8> head{};
    ReadAt(record, head);
    const int size = GetI16(head.data());
    if (size > static_cast<int>(kRecordLimit) || (size > 0 && size < 8) || record + size > length_) return -1;
    if (size <= 0) break;
    const std::size_t at = buffer.size();
    buffer.resize(at + static_cast<std::size_t>(size));
    // Read again from its start, so the length bytes stand in the buffer too and the next record
    // can be found from them.
    ReadAt(record, std::span(buffer.data() + at, static_cast<std::size_t>(size)));
    total += static_cast<std::size_t>(size);
    ++count;
    address = next;
  }
  return count;
}

// Searches by child address, not by key, because UpdateFirstKey calls it while the parent still
// holds the old key. Raises when the parent does not list the child.
int OldUserDictIndex::IndexInParent(const OldIndexNode& parent, std::int32_t child) {
  for (std::size_t i = 0; i < parent.entries.size(); ++i) {
    if (parent.entries[i].pointer == child) return static_cast<int>(i);
  }
  Damaged(kParentError);
}

void OldUserDictIndex::Insert(std::string_view key, std::int32_t pointer) {
  if (!writable_) Damaged(kWriteAddressError);
  const int need = EntryCost(key);
  // Two entries must fit a node, or splitting an inner node could never make room.
  if (need > kNodeRoom / 2) RaiseOldDictError(kErrorDamagedIndex, "Too Long Word");
  const auto [leaf, index] = Search(key);
  OldIndexNode& node = Node(leaf);
  // The place right after the found entry keeps the order; an index of -1 puts the key at the
  // front.
  node.entries.insert(node.entries.begin() + (index + 1), OldIndexEntry{pointer, std::string(key)});
  MarkChanged(node);
  // The parent's copy of the first key must be right before Fix splits anything, as splitting adds
  // keys to the parent next to it.
  if (index + 1 == 0) UpdateFirstKey(leaf);
  Fix(leaf, need);
}

// Climbs only as long as the changed node is the first child, since only then does the parent's
// own first key change too.
void OldUserDictIndex::UpdateFirstKey(std::int32_t address) {
  const OldIndexNode& node = Node(address);
  if (node.parent < 0 || node.entries.empty()) return;
  const std::string first = node.entries.front().key;
  const std::int32_t parentAddress = node.parent;
  OldIndexNode& parent = Node(parentAddress);
  const int j = IndexInParent(parent, address);
  if (parent.entries[static_cast<std::size_t>(j)].key == first) return;
  parent.entries[static_cast<std::size_t>(j)].key = first;
  MarkChanged(parent);
  if (j == 0) UpdateFirstKey(parentAddress);
  // The new key may be longer than the old one and overfill the parent.
  Fix(parentAddress, 0);
}

// Moves the tail of an overfull node into its right sibling when it fits there, else into a new
// node, then repairs the parent, which may split in turn up to the root. Nodes within their room
// are left alone, so it can be called after any change.
void OldUserDictIndex::Fix(std::int32_t address, int need) {
  if (Node(address).Used() <= kNodeRoom) return;
  if (Node(address).parent < 0) {
    // A full root gets a new root above it.
    OldIndexNode& root = NewNode(-1, true);
    // The old root is the leftmost node of its level, so its entry gets the empty key that lets
    // every search go down.
    root.entries.push_back({address, ""});
    root_ = root.self;
    headerChanged_ = true;
    Node(address).parent = root.self;
  }
  OldIndexNode& node = Node(address);
  MarkChanged(node);
  // The left part keeps at least the larger of 512 and the new entry's cost free.
  const int reserve = std::max(kSplitReserve, need);
  std::size_t left = 0;
  // With entries of 20 bytes each, 75 use 1,500; one more would leave 2028 - 1500 - 20 = 508, less
  // than 512, so entries from index 75 on move right.
  for (int used = 0; left < node.entries.size(); ++left) {
    const int cost = EntryCost(node.entries[left].key);
    if (kNodeRoom - used - cost < reserve) break;
    used += cost;
  }
  // Both sides keep at least one entry, so each has a first key to give its parent.
  left = std::clamp<std::size_t>(left, 1, node.entries.size() - 1);
  std::vector<OldIndexEntry> moved(node.entries.begin() + static_cast<std::ptrdiff_t>(left),
                                   node.entries.end());
  node.entries.resize(left);
  int movedCost = 0;
  for (const OldIndexEntry& e : moved) movedCost += EntryCost(e.key);

  const std::int32_t parentAddress = node.parent;
  const bool inner = node.inner;
  std::int32_t right = -1;
  bool intoSibling = false;
  if (node.next >= 0) {
    OldIndexNode& sibling = Node(node.next);
    // The sibling may hang under another parent; that is fine, as UpdateFirstKey below goes by the
    // sibling's own parent link.
    if (sibling.inner == inner && sibling.Used() + movedCost <= kNodeRoom) {
      sibling.entries.insert(sibling.entries.begin(), moved.begin(), moved.end());
      MarkChanged(sibling);
      right = sibling.self;
      intoSibling = true;
    }
  }
  if (!intoSibling) {
    const std::int32_t oldNext = Node(address).next;
    OldIndexNode& fresh = NewNode(parentAddress, inner);
    // The new node takes over the old right link before this node points to it, which keeps the
    // level's chain whole for NextHeadword.
    fresh.next = oldNext;
    fresh.entries = std::move(moved);
    right = fresh.self;
    Node(address).next = right;
  }
  // Children that moved must name their new parent, or a later split or key change would look for
  // them in the wrong node.
  if (inner) {
    for (const OldIndexEntry& e : Node(right).entries) {
      OldIndexNode& child = Node(e.pointer);
      if (child.parent != right) {
        child.parent = right;
        MarkChanged(child);
      }
    }
  }
  if (intoSibling) {
    // The moved entries now stand in front, so the sibling's first key has changed.
    UpdateFirstKey(right);
  } else {
    OldIndexNode& parent = Node(parentAddress);
    const int j = IndexInParent(parent, address);
    const std::string first = Node(right).entries.front().key;
    parent.entries.insert(parent.entries.begin() + (j + 1), OldIndexEntry{right, first});
    MarkChanged(parent);
    // Comes after the new entry is in the parent: a split there may move that entry and sets the
    // parent link of its child again.
    Fix(parentAddress, EntryCost(first));
  }
  // The moved part can itself be too large for one node when much was moved.
  Fix(right, 0);
}

// Goes down level by level from left to right and returns the first problem found. Nodes that
// cannot be read or decoded raise instead.
std::string OldUserDictIndex::CheckTree() {
  if (root_ < 0) return {};
  std::vector<std::int32_t> level{root_};
  if (Node(root_).parent != -1) return "the root has a parent";
  bool leaves = false;
  for (int depth = 0; !leaves; ++depth) {
    if (depth > kMaxDepth) return "too deep";
    std::vector<std::int32_t> below;
    for (std::size_t i = 0; i < level.size(); ++i) {
      const OldIndexNode node = Node(level[i]);
      // The right links must follow the order in which the parents list the nodes, with -1 at the
      // end of the level.
      const std::int32_t expectedNext = i + 1 < level.size() ? level[i + 1] : -1;
      if (node.next != expectedNext) return "sibling link of " + std::to_string(node.self);
      if (node.entries.empty()) return "empty node " + std::to_string(node.self);
      if (node.Used() > kNodeRoom) return "overfull node " + std::to_string(node.self);
      if (i == 0 && !node.entries.front().key.empty()) return "leftmost node without the empty key";
      for (std::size_t k = 1; k < node.entries.size(); ++k) {
        if (CompareOldKeys(node.entries[k - 1].key, node.entries[k].key) >= 0) return "keys out of order";
      }
      // The first node decides whether the level is a leaf level; the others must agree.
      if (i == 0) leaves = !node.inner;
      if (node.inner == leaves) return "leaves at different depths";
      if (!node.inner) continue;
      for (const OldIndexEntry& e : node.entries) {
        const OldIndexNode& child = Node(e.pointer);
        if (child.parent != node.self) return "parent link of " + std::to_string(child.self);
        if (child.entries.empty() || child.entries.front().key != e.key)
          return "key of child " + std::to_string(child.self);
        below.push_back(e.pointer);
      }
    }
    level = std::move(below);
  }
  return {};
}

}  // namespace olddict
