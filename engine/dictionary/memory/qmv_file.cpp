// QMV_File: descriptor I/O, the header, the update bracket, cells and records.
#include "engine/dictionary/memory/qmv_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/dictionary/base/big_endian.h"
#include "platform/files/buffered_file.h"
#include "platform/files/native_path.h"

namespace ej {

using namespace tma;

namespace {

// The static is built at the first call; an empty function means that no observer is set, which
// WriteAt tests before calling it.
std::function<void()>& WriteObserver() {
  static std::function<void()> observer;
  return observer;
}

QMV_BusyIndicator& DefaultBusy() {
  static QMV_BusyIndicator busy;
  return busy;
}

QMVFile_Helper& DefaultHelper() {
  static QMVFile_Helper helper;
  return helper;
}

// An error of 0 stands for a read that met the end of the file. A full device gets its own
// exception type.
[[noreturn]] void RaiseIoError(int error) {
  if (error == ENOSPC) throw FileNoSpaceError("");
  RaiseFileErrorFor("", error);
}

}  // namespace

// The base helper refuses to answer by throwing, whereas MillrunQMVFile_Helper below answers 1.
int QMVFile_Helper::Ask(int, const char*, const char*, const char*, const char*) {
  throw QMV_File::QMVFileNotOpenErrorException();
}

// With this empty default, Open goes on and keeps a file that needs repair as it is.
void QMVFile_Helper::FileNeedsRepair(QMV_File&, const FilePath&, int) {}

int MillrunQMVFile_Helper::Ask(int, const char*, const char*, const char*, const char*) { return 1; }

void QMV_File::SetWriteObserverForTesting(std::function<void()> observer) {
  WriteObserver() = std::move(observer);
}

QMV_File::QMV_File(QMV_BusyIndicator* busy, QMVFile_Helper* helper)
    : busy_(busy ? busy : &DefaultBusy()), helper_(helper ? helper : &DefaultHelper()) {}

QMV_File::~QMV_File() { CloseDescriptor(); }

void QMV_File::RequireOpen() const {
  if (fd_ < 0) throw QMVFileNotOpenErrorException();
}

// Fills all n bytes or throws. A partial read goes on from done, and a call interrupted by a
// signal is repeated. pread takes the offset itself, so no file position is shared between calls.
void QMV_File::ReadAt(std::uint64_t offset, void* data, std::size_t n) {
  RequireOpen();
  auto* p = static_cast<unsigned char*>(data);
  std::size_t done = 0;
  while (done < n) {
    errno = 0;
    const ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) RaiseIoError(r < 0 ? errno : 0);  // a short read counts as failed
    done += static_cast<std::size_t>(r);
  }
}

void QMV_File::WriteAt(std::uint64_t offset, const void* data, std::size_t n) {
  RequireOpen();
  // The observer runs before the bytes go out, so an exception thrown by it stops the write just
  // as a failing device would.
  if (WriteObserver()) WriteObserver()();
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < n) {
    errno = 0;
    const ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no error code, so it is reported as lack of space.
    if (r <= 0) RaiseIoError(r < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(r);
  }
}

std::uint16_t QMV_File::ReadU16(std::uint32_t offset) {
  unsigned char b[2];
  ReadAt(offset, b, 2);
  return ReadU16BE(b);
}

std::uint32_t QMV_File::ReadU32(std::uint32_t offset) {
  unsigned char b[4];
  ReadAt(offset, b, 4);
  return ReadU32BE(b);
}

// Has no update bracket, because BeginUpdate and EndUpdate set the flag through this method and
// would otherwise call themselves without end.
void QMV_File::WriteU16Field(std::uint32_t offset, std::uint16_t v) {
  unsigned char b[2];
  WriteU16BE(b, v);
  WriteAt(offset, b, 2);
}

// A call on its own makes three writes: flag 1, the value, flag 0. Inside an open bracket just the
// value is written. EndUpdate stands outside the try because it abandons the update itself when it
// fails.
void QMV_File::WriteU32Field(std::uint32_t offset, std::uint32_t v) {
  unsigned char b[4];
  WriteU32BE(b, v);
  BeginUpdate();
  try {
    WriteAt(offset, b, 4);
  } catch (...) {
    AbandonUpdate();
    throw;
  }
  EndUpdate();
}

std::uint64_t QMV_File::PhysicalLength() {
  RequireOpen();
  struct stat st {};
  errno = 0;
  if (::fstat(fd_, &st) != 0) RaiseIoError(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

// Can be called again on a closed file, and ignores errors from close so that the destructor can
// use it. The stored paths stay, unlike in Close.
void QMV_File::CloseDescriptor() noexcept {
  if (fd_ >= 0) {
    DetachLockFile();
    ::close(fd_);
  }
  fd_ = -1;
  nesting_ = 0;
}

void QMV_File::Close() {
  RequireOpen();
  DetachLockFile();
  const int fd = fd_;
  // Cleared before the descriptor is closed: if close fails and this throws, the destructor must
  // not close the same number again, which may by then belong to another file.
  fd_ = -1;
  nesting_ = 0;
  path_.clear();
  nativePath_.clear();
  filePath_.Clear();
  errno = 0;
  if (::close(fd) != 0) RaiseIoError(errno);
}

// ---- update bracket ----

void QMV_File::BeginUpdate() {
  // The flag reaches the file before the first change, so a stop halfway leaves 1 there and
  // CheckHeader asks for a repair. The count rises only after that write has succeeded.
  if (nesting_ == 0) {
    WriteU16Field(header::kUpdating, 1);
    nesting_ = 1;
  } else {
    ++nesting_;
  }
}

void QMV_File::EndUpdate() {
  try {
    // Only the outermost bracket clears the flag. When AllocateCellFor calls AllocateCell, which
    // sets the free list head, the count goes 1, 2, 3 and then down again, and the flag is written
    // at the first and last step alone.
    if (--nesting_ <= 0) {
      nesting_ = 0;
      WriteU16Field(header::kUpdating, 0);
    }
  } catch (...) {
    AbandonUpdate();
    throw;
  }
}

// Leaves the flag at 1 and closes the file, so that later calls throw instead of building on a
// half-made change. Enclosing methods call this again from their own catch blocks, where the
// closed descriptor makes it do nothing.
void QMV_File::AbandonUpdate() {
  if (fd_ < 0) return;
  try {
    // A failure of this write is dropped, so that the caller sees the exception that is already on
    // its way.
    WriteU16Field(header::kUpdating, 1);
  } catch (...) {
  }
  // During a repair the file stays open. With the count left at 1, later balanced brackets come
  // back to 1 and do not clear the flag.
  nesting_ = 1;
  if (!repairing_) CloseDescriptor();
}

// ---- header ----

std::uint16_t QMV_File::Format() { return ReadU16(header::kFormat); }
// These getters read the file at each call and keep no copy. A value held in a local variable is
// out of date once the field has moved, as CellEnd does during GrowCells.
std::uint16_t QMV_File::Charset() { return ReadU16(header::kCharset); }
std::uint16_t QMV_File::Updating() { return ReadU16(header::kUpdating); }
std::uint32_t QMV_File::CellStart() { return ReadU32(header::kCellStart); }
std::uint32_t QMV_File::CellEnd() { return ReadU32(header::kCellEnd); }
std::uint32_t QMV_File::ForwardRoot() { return ReadU32(header::kForwardRoot); }
std::uint32_t QMV_File::BackwardRoot() { return ReadU32(header::kBackwardRoot); }
std::uint32_t QMV_File::RepairMark() { return ReadU32(header::kRepairMark); }
std::uint32_t QMV_File::FreeCells() { return ReadU32(header::kFreeCells); }
std::uint32_t QMV_File::FreeRecords() { return ReadU32(header::kFreeRecords); }
std::uint32_t QMV_File::Length() { return ReadU32(header::kLength); }
std::uint32_t QMV_File::RecordCount() { return ReadU32(header::kRecordCount); }
void QMV_File::SetCellEnd(std::uint32_t v) { WriteU32Field(header::kCellEnd, v); }
void QMV_File::SetForwardRoot(std::uint32_t v) { WriteU32Field(header::kForwardRoot, v); }
void QMV_File::SetBackwardRoot(std::uint32_t v) { WriteU32Field(header::kBackwardRoot, v); }
void QMV_File::SetFreeCells(std::uint32_t v) { WriteU32Field(header::kFreeCells, v); }
void QMV_File::SetFreeRecords(std::uint32_t v) { WriteU32Field(header::kFreeRecords, v); }
void QMV_File::SetLength(std::uint32_t v) { WriteU32Field(header::kLength, v); }
void QMV_File::SetRecordCount(std::uint32_t v) { WriteU32Field(header::kRecordCount, v); }
void QMV_File::SetRoot(TrieDirection d, std::uint32_t v) {
  d == TrieDirection::kForward ? SetForwardRoot(v) : SetBackwardRoot(v);
}

void QMV_File::WriteHeader() {
  // Starting from zeros leaves the cell end, the forward root and the record count at 0, the state
  // that IsInterruptedCreation looks for.
  unsigned char h[kHeaderSize] = {};
  std::memcpy(h, kMagic, 4);
  WriteU16BE(h + header::kFormat, kFormat);
  WriteU16BE(h + header::kCharset, kCharsetShiftJis);
  WriteU16BE(h + header::kUpdating, 1);
  WriteU32BE(h + header::kCellStart, kHeaderSize);
  WriteU32BE(h + header::kLength, kHeaderSize);
  WriteAt(0, h, sizeof h);  // one write, so a crash leaves either no header or a whole one
}

// Writes a chain of empty cells linked through the parent field at byte 4. With count 3 the links
// run from the first cell to the second, to the third, and then 0. The caller still has to hook
// the chain into the free list.
void QMV_File::LayFreeCells(std::uint32_t from, std::uint32_t count) {
  std::vector<unsigned char> block(static_cast<std::size_t>(count) * kCellSize, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t next = i + 1 < count ? from + (i + 1) * kCellSize : 0;
    WriteU32BE(block.data() + i * kCellSize + 4, next);
  }
  if (!block.empty()) WriteAt(from, block.data(), block.size());
}

void QMV_File::CreateNew() {
  WriteHeader();
  nesting_ = 0;
  BeginUpdate();
  try {
    LayFreeCells(kHeaderSize, kCellsPerGrowth);
    SetFreeCells(kHeaderSize);
    // Up to this write a stopped creation is recognised and started over by the next writable
    // Open. A stop between here and SetLength leaves a length that differs from the physical one
    // with the flag set, which CheckHeader treats as a case for repair.
    SetCellEnd(kNewArchiveSize);
    SetLength(kNewArchiveSize);
  } catch (...) {
    AbandonUpdate();
    throw;
  }
  EndUpdate();
}

bool QMV_File::IsInterruptedCreation() {
  // CreateNew writes the header with `updating` 1 and sets the cell table's end last: a file in
  // that state holds no record, and making it again loses nothing.
  return Format() == kFormat && Updating() == 1 && CellEnd() == 0 && ForwardRoot() == 0 && RecordCount() == 0;
}

// False means the file cannot be used; true with needsRepair set means that its header is good
// enough for a repair. Impossible bounds of the cell table refuse the file, while a bad root, a
// bad list head or a repair mark only asks for repair.
bool QMV_File::CheckHeader(bool& needsRepair) {
  needsRepair = false;
  try {
    const std::uint16_t format = Format();
    if (format > kFormat) return false;
    // An older format returns before the checks below, which apply to the current layout.
    if (format < kFormat) {
      needsRepair = true;
      return true;
    }
    const std::uint64_t L = PhysicalLength();
    const bool updating = Updating() != 0;
    const std::uint32_t cellStart = CellStart();
    const std::uint32_t cellEnd = CellEnd();
    if (L <= kHeaderSize && !(updating && IsInterruptedCreation())) return false;
    if (Length() != L) {
      // An update interrupted between growing the file and recording its length: the repair
      // takes the physical length, so the file stays usable.
      if (!updating) return false;
      needsRepair = true;
    }
    if (cellStart != 0 && (cellStart < kHeaderSize || cellStart > L)) return false;
    if (cellEnd != 0 && (cellEnd <= cellStart || cellEnd > L)) return false;
    auto outside = [](std::uint32_t v, std::uint64_t lo, std::uint64_t hi) { return v < lo || v > hi; };
    const std::uint32_t forwardRoot = ForwardRoot();
    if (RepairMark() != 0) needsRepair = true;
    if (forwardRoot != 0 && outside(forwardRoot, cellStart, cellEnd)) needsRepair = true;
    const std::uint32_t freeCells = FreeCells();
    if (freeCells != 0 && outside(freeCells, cellStart, cellEnd)) needsRepair = true;
    const std::uint32_t freeRecords = FreeRecords();
    if (freeRecords != 0 && outside(freeRecords, cellEnd, L)) needsRepair = true;
    if (forwardRoot != 0 && outside(BackwardRoot(), cellStart, cellEnd)) needsRepair = true;
    if (updating) needsRepair = true;
    // Counting the nodes comes last, and only when the header values have passed, because the
    // count depends on the links they lead to.
    if (!needsRepair) {
      try {
        if (RecordCount() != NodeCount()) needsRepair = true;
      } catch (const QMVBadFileErrorException&) {
        needsRepair = true;  // damaged links: the repair rebuilds them
      }
    }
    return true;
  } catch (...) {
    // Read errors end here too, so Open reports them as a bad file.
    return false;
  }
}

void QMV_File::Open(const FilePath& path, bool writable, int argument) {
  if (fd_ >= 0) CloseDescriptor();
  const std::optional<std::string> native = platform::files::NativePath(path.c_str());
  // The error code is passed on for writable opening only; a read-only failure carries 0 whatever
  // its cause.
  if (!native) throw FileException(path.c_str(), writable ? EILSEQ : 0);
  errno = 0;
  const int fd = platform::files::OpenRegularFile(native->c_str(), writable ? O_RDWR : O_RDONLY);
  if (fd < 0) throw FileException(path.c_str(), writable ? errno : 0);
  nativePath_ = *native;
  fd_ = fd;
  writable_ = writable;
  nesting_ = 0;
  filePath_ = path;
  path_ = path.c_str();
  try {
    AttachLockFile(fd_);
    // An empty file becomes a new archive. This needs a writable descriptor: on a read-only one
    // the header write fails and Open throws.
    if (PhysicalLength() == 0) CreateNew();
    if (writable && PhysicalLength() >= kHeaderSize && IsInterruptedCreation()) {
      // Cutting the file to nothing first lets CreateNew start from the same state as with an
      // empty file.
      errno = 0;
      if (::ftruncate(fd_, 0) != 0) RaiseIoError(errno);
      CreateNew();
    }
    bool needsRepair = false;
    if (!CheckHeader(needsRepair)) throw QMVBadFileErrorException();
    if (Charset() != kCharsetShiftJis) throw QMVWrongCharacterSetErrorException();
    // The helper decides what happens to a damaged or old file, and it may throw. It runs while
    // the file is open, with the paths already set.
    if (needsRepair || Updating() != 0) helper_->FileNeedsRepair(*this, filePath_, argument);
  } catch (const QMVFileAlreadyExistErrorException&) {
    // The descriptor stays open for this exception alone; other failures close it below.
    throw;
  } catch (...) {
    CloseDescriptor();
    throw;
  }
}

// ---- cells ----

std::uint32_t QMV_File::CellCount() {
  const std::uint32_t start = CellStart();
  const std::uint32_t end = CellEnd();
  // Missing or reversed bounds count as no cells. The division drops a rest smaller than one cell,
  // which is normal: the table grows by whole records, whose sizes need not be multiples of a
  // cell.
  if (start == 0 || end == 0 || end < start) return 0;
  return (end - start) / kCellSize;
}

// A valid offset lies a whole number of cells after the table's start, with the full cell before
// its end. Both bounds are read from the file, so the check follows a table that has just grown.
void QMV_File::CheckCellOffset(std::uint32_t offset) {
  const std::uint32_t start = CellStart();
  const std::uint32_t end = CellEnd();
  if (start == 0 || offset < start || offset + kCellSize > end || (offset - start) % kCellSize != 0)
    throw QMVBadFileErrorException();
}

Cell QMV_File::ReadCell(std::uint32_t offset) {
  CheckCellOffset(offset);
  // The offset has just been checked against the table, so the cell itself serves as the bounds. A
  // caller that already knows the table's bounds can use ReadCellWithin and save two header reads
  // per cell.
  return ReadCellWithin(offset, offset, offset + kCellSize);
}

Cell QMV_File::ReadCellWithin(std::uint32_t offset, std::uint32_t start, std::uint32_t end) {
  if (start == 0 || offset < start || offset + kCellSize > end || (offset - start) % kCellSize != 0)
    throw QMVBadFileErrorException();
  unsigned char b[kCellSize];
  ReadAt(offset, b, kCellSize);
  Cell c;
  c.record = ReadU32BE(b);
  c.parent = ReadU32BE(b + 4);
  c.child[0] = ReadU32BE(b + 8);
  c.child[1] = ReadU32BE(b + 12);
  c.bit = ReadU32BE(b + 16);
  return c;
}

void QMV_File::WriteCell(std::uint32_t offset, const Cell& c) {
  CheckCellOffset(offset);
  unsigned char b[kCellSize];
  // The byte positions must match those in ReadCellWithin; a free cell keeps its link in parent,
  // at byte 4, where LayFreeCells also writes it.
  WriteU32BE(b, c.record);
  WriteU32BE(b + 4, c.parent);
  WriteU32BE(b + 8, c.child[0]);
  WriteU32BE(b + 12, c.child[1]);
  WriteU32BE(b + 16, c.bit);
  BeginUpdate();
  try {
    WriteAt(offset, b, kCellSize);
  } catch (...) {
    AbandonUpdate();
    throw;
  }
  EndUpdate();
}

// Takes the first cell off the free list, growing the table when the list is empty. The cell still
// holds its old free link, so the caller must write it before use, as AllocateCellFor does.
std::uint32_t QMV_File::AllocateCell() {
  BeginUpdate();
  try {
    if (FreeCells() == 0) GrowCells(kCellsPerGrowth);
    const std::uint32_t head = FreeCells();
    if (head == 0) throw QMVBadFileErrorException();
    const Cell c = ReadCell(head);
    SetFreeCells(c.parent);
    EndUpdate();
    return head;
  } catch (...) {
    AbandonUpdate();
    throw;
  }
}

std::uint32_t QMV_File::AllocateCellFor(std::uint32_t record) {
  BeginUpdate();
  try {
    const std::uint32_t cell = AllocateCell();
    Cell c;
    c.record = record;
    WriteCell(cell, c);
    EndUpdate();
    return cell;
  } catch (...) {
    AbandonUpdate();
    throw;
  }
}

// Puts the cell at the head of the free list. Its record and links are overwritten, so the tries
// must no longer lead to it. The cell is linked to the old head before it becomes the head, which
// keeps the list whole between the two writes.
void QMV_File::FreeCell(std::uint32_t offset) {
  BeginUpdate();
  try {
    Cell c;
    c.parent = FreeCells();
    WriteCell(offset, c);
    SetFreeCells(offset);
  } catch (...) {
    AbandonUpdate();
    throw;
  }
  EndUpdate();
}

void QMV_File::GrowCells(std::uint32_t n) {
  BeginUpdate();
  try {
    // The table can grow only into the record area behind it, so records at the front are moved
    // away until there is room for n cells. Count and end are taken first because the moves change
    // them.
    const std::uint32_t oldCount = CellCount();
    const std::uint32_t oldEnd = CellEnd();
    std::uint32_t freed = 0;
    while (freed < n * kCellSize) {
      const std::uint32_t s = RelocateFirstRecord();
      if (s == 0) break;
      freed += s;
    }
    const std::uint32_t start = CellStart();
    // New cells follow the last whole old cell, so alignment is kept even if spare bytes lay
    // behind it. With 20-byte cells and n of 2, moving two 30-byte records frees 60 bytes and
    // gives 3 cells.
    const std::uint32_t first = start + kCellSize * oldCount;
    const std::uint32_t count = (CellEnd() - oldEnd) / kCellSize;
    // Gaining less than one cell means the record area cannot be walked: the file is damaged.
    if (count == 0) throw QMVBadFileErrorException();
    // The new cells are laid out before the free list points to them, so the list does not lead
    // into leftover record bytes.
    LayFreeCells(first, count);
    std::uint32_t head = FreeCells();
    if (head == 0) {
      SetFreeCells(first);
    } else {
      // Append the new chain to the end of the free list; the list is bounded by the table.
      std::uint32_t last = head;
      for (std::uint32_t steps = 0;; ++steps) {
        if (steps > oldCount) throw QMVBadFileErrorException();
        const Cell c = ReadCell(last);
        if (c.parent == 0) break;
        last = c.parent;
      }
      Cell c = ReadCell(last);
      c.parent = first;
      WriteCell(last, c);
    }
  } catch (...) {
    AbandonUpdate();
    throw;
  }
  EndUpdate();
}

// ---- records ----

std::uint32_t QMV_File::NeededSize(const QMVMatchRecord& p) {
  // The overhead has to cover the fixed fields and four terminating zeros, because WriteRecord
  // puts one zero behind each text.
  const std::size_t n = record::kOverhead + p.source.size() + p.translation[0].size() +
                        p.translation[1].size() + p.translation[2].size();
  // Clamping keeps a huge pair from wrapping round to a small size; AllocateRecord then refuses it
  // as too large.
  return static_cast<std::uint32_t>(std::min<std::size_t>(n, 0xFFFFFFFFu));
}

namespace {

// Texts of a record read from `buf` (the whole record): offsets relative to the record start.
bool TextAt(const std::vector<unsigned char>& buf, std::size_t offset, std::size_t end, std::string& out) {
  if (offset > end || end > buf.size()) return false;
  const void* nul = std::memchr(buf.data() + offset, 0, end - offset);
  if (!nul) return false;
  out.assign(reinterpret_cast<const char*>(buf.data() + offset),
             static_cast<const unsigned char*>(nul) - (buf.data() + offset));
  return true;
}

}  // namespace

void QMV_File::ReadRecord(std::uint32_t offset, QMVMatchRecord& pair) {
  const std::uint64_t L = PhysicalLength();
  // The 2ull makes the sum 64 bits wide, so an offset near the 32-bit limit does not wrap past the
  // check.
  if (offset < kHeaderSize || offset + 2ull > L) throw QMVBadFileErrorException();
  const std::uint16_t size = ReadU16(offset);
  if (offset + static_cast<std::uint64_t>(size) > L) {
    // A size that runs past the end also abandons the update, which closes the file unless a
    // repair is running. The other checks here just throw.
    AbandonUpdate();
    throw QMVBadFileErrorException();
  }
  if (size < record::kOverhead) throw QMVBadFileErrorException();
  std::vector<unsigned char> buf(size);
  ReadAt(offset, buf.data(), size);
  if (ReadU16BE(buf.data() + record::kInUse) != 1) throw QMVBadFileErrorException();
  std::uint16_t off[4];
  for (int i = 0; i < 4; ++i) off[i] = ReadU16BE(buf.data() + record::kSourceOffset + 2 * i);
  if (off[0] < record::kTexts) throw QMVBadFileErrorException();
  // Every text must end inside the record, and each must end just before the next begins.
  std::string texts[4];
  const std::size_t ends[4] = {off[1], off[2], off[3], size};
  for (int i = 0; i < 4; ++i) {
    if (!TextAt(buf, off[i], ends[i], texts[i])) throw QMVBadFileErrorException();
    // With the source "Hi" at offset 30, its zero is at 32 and the next text must start at 33, as
    // 2 + 1 equals 33 - 30. The last text is exempt, since a reused record may have spare bytes
    // behind it.
    if (i < 3 && texts[i].size() + 1 != static_cast<std::size_t>(ends[i] - off[i]))
      throw QMVBadFileErrorException();
  }
  if (texts[0].empty() || (texts[1].empty() && texts[2].empty() && texts[3].empty()))
    throw QMVBadFileErrorException();
  // The pair is filled only after the checks have passed, so a damaged record leaves the caller's
  // pair unchanged.
  pair.forwardNode = ReadU32BE(buf.data() + record::kForward);
  pair.backwardNode = ReadU32BE(buf.data() + record::kBackward);
  pair.source = std::move(texts[0]);
  for (int i = 0; i < 3; ++i) pair.translation[i] = std::move(texts[i + 1]);
}

// The old layout has a single link, so backwardNode is set to 0. Texts may end anywhere before the
// record's end, and neither the in-use mark nor empty texts are checked.
void QMV_File::ReadOldRecord(std::uint32_t offset, QMVMatchRecord& pair) {
  const std::uint64_t L = PhysicalLength();
  if (offset + 2ull > L) throw QMVBadFileErrorException();
  const std::uint16_t size = ReadU16(offset);
  if (offset + static_cast<std::uint64_t>(size) > L || size < old_record::kTexts)
    throw QMVBadFileErrorException();
  std::vector<unsigned char> buf(size);
  ReadAt(offset, buf.data(), size);
  std::string texts[4];
  for (int i = 0; i < 4; ++i) {
    const std::uint16_t o = ReadU16BE(buf.data() + old_record::kSourceOffset + 2 * i);
    if (!TextAt(buf, o, size, texts[i])) throw QMVBadFileErrorException();
  }
  pair.forwardNode = ReadU32BE(buf.data() + old_record::kLink);
  pair.backwardNode = 0;
  pair.source = std::move(texts[0]);
  for (int i = 0; i < 3; ++i) pair.translation[i] = std::move(texts[i + 1]);
}

void QMV_File::WriteRecord(const QMVMatchRecord& p, std::uint32_t offset, std::uint32_t size) {
  const std::uint32_t needed = NeededSize(p);
  if (needed > size || size > kMaxRecordSize) throw QMVBadFileErrorException();
  std::vector<unsigned char> b(needed, 0);
  // The size field keeps the whole allocated size while only the needed bytes are written. A pair
  // of 60 bytes in a freed record of 80 stores 80 and leaves the last 20 bytes as they were; the
  // walk over the records depends on that 80.
  WriteU16BE(b.data() + record::kSize, static_cast<std::uint16_t>(size));
  WriteU16BE(b.data() + record::kInUse, 1);
  WriteU32BE(b.data() + record::kForward, p.forwardNode);
  WriteU32BE(b.data() + record::kBackward, p.backwardNode);
  const std::string* texts[4] = {&p.source, &p.translation[0], &p.translation[1], &p.translation[2]};
  std::size_t pos = record::kTexts;
  for (int i = 0; i < 4; ++i) {
    WriteU16BE(b.data() + record::kSourceOffset + 2 * i, static_cast<std::uint16_t>(pos));
    std::memcpy(b.data() + pos, texts[i]->data(), texts[i]->size());
    pos += texts[i]->size() + 1;
  }
  BeginUpdate();
  try {
    WriteAt(offset, b.data(), b.size());
  } catch (...) {
    AbandonUpdate();
    throw;
  }
  EndUpdate();
}

// Takes the first free record that is large enough. FreeRecord keeps the list in ascending size,
// so this is also the smallest fit: with 40, 64 and 90 free, a pair of 60 gets the 64. It is not
// split, and if nothing fits the file grows at its end.
std::uint32_t QMV_File::AllocateRecord(const QMVMatchRecord& pair) {
  const std::uint32_t size = NeededSize(pair);
  if (size > kMaxRecordSize) throw QMVBadFileErrorException();
  BeginUpdate();
  try {
    std::uint32_t offset = 0;
    std::uint32_t allocated = size;
    std::uint32_t prev = 0;
    const std::uint64_t L = PhysicalLength();
    for (std::uint32_t r = FreeRecords(), steps = 0; r != 0; ++steps) {
      // A file of L bytes cannot hold more than L / kOverhead records, so more steps than that
      // mean that the list runs in a circle.
      if (r < CellEnd() || r + 8ull > L || steps > L / record::kOverhead) throw QMVBadFileErrorException();
      const std::uint16_t s = ReadU16(r);
      // A listed record still in use, or one running past the end, means a damaged list:
      // taking it would write over a pair or past the recorded length.
      if (ReadU16(r + record::kInUse) != 0 || r + static_cast<std::uint64_t>(s) > L)
        throw QMVBadFileErrorException();
      // A free record keeps the link to the next free one in its forward field.
      const std::uint32_t next = ReadU32(r + record::kForward);
      if (s >= size) {
        offset = r;
        allocated = s;
        if (prev == 0)
          SetFreeRecords(next);
        else
          WriteU32Field(prev + record::kForward, next);
        break;
      }
      prev = r;
      r = next;
    }
    if (offset == 0) {
      // Offsets are stored in 32 bits, so the file must not grow beyond what they can reach.
      if (L + size > 0xFFFFFFFFull) throw FileNoSpaceError("");
      offset = static_cast<std::uint32_t>(L);
      std::vector<unsigned char> block(size, 0);
      WriteU16BE(block.data(), static_cast<std::uint16_t>(size));
      WriteU16BE(block.data() + 2, 1);
      // The bytes go in before the length is recorded, so the recorded length does not run ahead
      // of the file.
      WriteAt(offset, block.data(), block.size());
      SetLength(offset + size);
    }
    WriteRecord(pair, offset, allocated);
    SetRecordCount(RecordCount() + 1);
    EndUpdate();
    return offset;
  } catch (...) {
    AbandonUpdate();
    throw;
  }
}

// Inserts the record into the free list by size: between 40 and 90, a record of 64 goes in the
// middle, and one of equal size goes before the one already there. RecordCount is left alone, and
// the trie nodes are not touched.
void QMV_File::FreeRecord(std::uint32_t r) {
  BeginUpdate();
  try {
    const std::uint16_t size = ReadU16(r);
    WriteU16Field(r + record::kInUse, 0);
    std::uint32_t prev = 0;
    std::uint32_t cur = FreeRecords();
    const std::uint64_t L = PhysicalLength();
    for (std::uint32_t steps = 0; cur != 0 && ReadU16(cur) < size; ++steps) {
      if (steps > L / record::kOverhead) throw QMVBadFileErrorException();
      prev = cur;
      cur = ReadU32(cur + record::kForward);
    }
    // The record gets its own link before the list is led to it, so the rest of the list stays
    // reachable between the two writes.
    WriteU32Field(r + record::kForward, cur);
    if (prev == 0)
      SetFreeRecords(r);
    else
      WriteU32Field(prev + record::kForward, r);
  } catch (...) {
    AbandonUpdate();
    throw;
  }
  EndUpdate();
}

// Takes one record out of the free list wherever it stands; an offset that is not listed changes
// nothing. It opens no bracket over the whole walk and relies on the one in RelocateFirstRecord.
void QMV_File::UnlinkFreeRecord(std::uint32_t offset) {
  std::uint32_t prev = 0;
  std::uint32_t cur = FreeRecords();
  const std::uint64_t L = PhysicalLength();
  for (std::uint32_t steps = 0; cur != 0; ++steps) {
    if (steps > L / record::kOverhead) throw QMVBadFileErrorException();
    const std::uint32_t next = ReadU32(cur + record::kForward);
    if (cur == offset) {
      if (prev == 0)
        SetFreeRecords(next);
      else
        WriteU32Field(prev + record::kForward, next);
      return;
    }
    prev = cur;
    cur = next;
  }
}

// Gives the space of the first record behind the cell table to the table. The result is the number
// of bytes gained, or 0 when there is nothing to move, which ends the loop in GrowCells.
std::uint32_t QMV_File::RelocateFirstRecord() {
  BeginUpdate();
  try {
    const std::uint32_t a = CellEnd();
    if (a + 4ull > PhysicalLength()) {
      EndUpdate();
      return 0;
    }
    const std::uint16_t s = ReadU16(a);
    // A repair must not move a record it has not walked yet.
    if (s == 0 || a >= repairWalkPos_) {
      EndUpdate();
      return 0;
    }
    // A free record holds no pair to save, but it has to leave the list before cells are written
    // over it.
    if (ReadU16(a + record::kInUse) == 0) {
      UnlinkFreeRecord(a);
    } else {
      QMVMatchRecord pair;
      ReadRecord(a, pair);
      const std::uint32_t moved = AllocateRecord(pair);
      // Both tries point at the record through their own node, so both nodes must be led to the
      // copy. A node of 0 means that the pair is not in that trie.
      for (std::uint32_t node : {pair.forwardNode, pair.backwardNode}) {
        if (node == 0) continue;
        Cell c = ReadCell(node);
        c.record = moved;
        WriteCell(node, c);
      }
      // AllocateRecord counted the copy as a new pair, although the number of pairs has not
      // changed.
      SetRecordCount(RecordCount() - 1);
    }
    // Moving the table's end past the record is what gives up the old copy, so it comes after the
    // copy and the nodes are written. s is the full allocated size, which puts the new end exactly
    // on the next record.
    SetCellEnd(a + s);
    EndUpdate();
    return s;
  } catch (...) {
    AbandonUpdate();
    throw;
  }
}

}  // namespace ej
