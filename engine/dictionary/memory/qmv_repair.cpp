// Repair of damaged format-4 archives and conversion of old formats.
//
// The conversion builds the new archive in a temporary file of a unique name beside the archive
// and removes only that file; a conversion that cannot read every old record leaves an archive
// without backup untouched.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/dictionary/base/big_endian.h"
#include "engine/dictionary/memory/qmv_file.h"
#include "engine/dictionary/memory/sentence_text.h"

namespace ej {

using namespace tma;

namespace {

// Rebuilds an archive by walking its records in file order and entering each readable one into new
// tries. Repair picks the way by format. The current format is rebuilt where it stands, its header
// and cells laid anew and its records relinked, while an old one is read record by record into a
// temporary archive that is then copied back over it. Both ways rely on `updating` staying 1 until
// the last step, so an interrupted run is noticed at the next opening. They also share fd_,
// nesting_ and repairWalkPos_ with the ordinary cell and record methods they call.
constexpr std::size_t kCopyChunk = 32768;

// Gives "mem" for "mem/a.tma", "/" for "/a.tma" and "." for a bare file name, so the result can
// always take a slash and a file name.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Copies by position, so neither descriptor's file offset moves; a length of 70000 goes in chunks
// of 32768, 32768 and 4464. With markUpdating the flag is set in the buffer before the first
// write, so the target never holds the new header with `updating` 0 while its remainder is still
// old.
void CopyAll(int from, int to, std::uint64_t length, bool markUpdating) {
  std::vector<unsigned char> buf(kCopyChunk);
  for (std::uint64_t pos = 0; pos < length;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, length - pos));
    errno = 0;
    if (::pread(from, buf.data(), n, static_cast<off_t>(pos)) != static_cast<ssize_t>(n))
      RaiseFileErrorFor("", errno);
    if (pos == 0 && markUpdating && n >= kHeaderSize) WriteU16BE(buf.data() + header::kUpdating, 1);
    errno = 0;
    if (::pwrite(to, buf.data(), n, static_cast<off_t>(pos)) != static_cast<ssize_t>(n)) {
      // A short write need not set errno, so a count below n with errno still 0 is taken as a full
      // disk.
      if (errno == ENOSPC || errno == 0) throw FileNoSpaceError("");
      RaiseFileErrorFor("", errno);
    }
    pos += n;
  }
}

}  // namespace

bool QMV_File::Repair(int mode) {
  RequireOpen();
  if (Format() > 3) return RepairInPlace();
  if (mode == 1) throw QMVOldArchiveFormatErrorException();
  if (mode == 2) {
    // An exception can leave BackupAndRebuild before it clears this flag, and a stale true would
    // let a partial conversion replace an archive that has no backup.
    backupMade_ = false;
    return RebuildFromOld();
  }
  return BackupAndRebuild();
}

bool QMV_File::RepairInPlace() {
  RequireOpen();
  AddReadLock();
  try {
    AddWriteLock();
  } catch (...) {
    DropReadLock();
    throw;
  }
  repairing_ = true;
  const int token = busy_->Begin();
  bool ok = false;
  try {
    // Must be read before WriteHeader replaces the header that holds it.
    const std::uint32_t expected = RecordCount();
    const std::uint64_t L = PhysicalLength();
    // Offsets in the file are 32-bit, so a longer file cannot be addressed.
    if (L > 0xFFFFFFFFull) throw QMVBadFileErrorException();
    // A damaged cell end may lie inside the header, hence the lower bound. The loop then moves b
    // over the free records that directly follow the cells, turning their space into cells, and
    // stops at the first record in use or at a zero size, which would never advance.
    std::uint64_t b = std::max<std::uint32_t>(CellEnd(), kHeaderSize);
    while (b + 4 <= L) {
      const std::uint16_t s = ReadU16(static_cast<std::uint32_t>(b));
      if (s == 0 || ReadU16(static_cast<std::uint32_t>(b + 2)) != 0) break;
      b += s;
    }
    // The last size may lead past the end: with L 1000, b 960 and a size of 100, b becomes 1060
    // and is cut back to 1000.
    b = std::min(b, L);
    WriteHeader();
    nesting_ = 1;  // the new header carries `updating` 1
    SetLength(static_cast<std::uint32_t>(L));
    SetRecordCount(expected);
    SetCellEnd(static_cast<std::uint32_t>(b));
    const std::uint32_t cells = CellCount();
    LayFreeCells(kHeaderSize, cells);
    SetFreeCells(cells ? kHeaderSize : 0);
    repairWalkPos_ = b;
    ok = ReinsertRecords(static_cast<std::uint32_t>(b), L, expected);
    repairWalkPos_ = ~0ull;
    if (ok) {
      EndUpdate();
    } else {
      // The descriptor is closed without EndUpdate, so `updating` stays 1 on disk and the next
      // opening reports the file again. The locks below are then skipped because IsOpen is false.
      CloseDescriptor();
    }
  } catch (...) {
    repairWalkPos_ = ~0ull;
    busy_->End(token);
    repairing_ = false;
    if (IsOpen()) {
      DropWriteLock();
      DropReadLock();
    }
    throw;
  }
  busy_->End(token);
  repairing_ = false;
  if (IsOpen()) {
    DropWriteLock();
    DropReadLock();
  }
  return ok;
}

// Returns false for a record whose forward key is already stored, which makes the caller free it,
// so the first record of a key in file order wins. The caller keeps repairWalkPos_ at this record,
// so allocating cells must not move it and offset stays valid.
bool QMV_File::EnterRecord(std::uint32_t offset, QMVMatchRecord& pair) {
  // The node fields are stale until the record is linked: clear them first.
  WriteU32Field(offset + record::kForward, 0);
  WriteU32Field(offset + record::kBackward, 0);
  const std::string key = tm::Normalised(pair.source, true);
  bool inBackward = false;
  if (ForwardRoot() != 0) {
    std::string query = key;
    QMVMatchRecord found;
    if (Find(query, found, TrieDirection::kForward)) return false;
    // Find normalises its query in place, so the second search starts from a fresh copy.
    query = key;
    inBackward = Find(query, found, TrieDirection::kBackward);
  }
  const std::uint32_t cf = AllocateCell();
  const std::uint32_t cb = inBackward ? 0 : AllocateCell();
  WriteU32Field(offset + record::kForward, cf);
  WriteU32Field(offset + record::kBackward, cb);
  LinkRecord(cf, cb, offset, key);
  return true;
}

// Needs from below end: an empty tail would still gain a padded record.
void QMV_File::FreeTail(std::uint64_t from, std::uint64_t end) {
  // Whatever follows the last readable record becomes free records of at most 16-bit size; a
  // remainder too small to hold a record is widened to one.
  if (end - from < record::kOverhead) {
    const std::vector<unsigned char> pad(record::kOverhead - (end - from), 0);
    WriteAt(end, pad.data(), pad.size());
    end = from + record::kOverhead;
    SetLength(static_cast<std::uint32_t>(end));
  }
  while (from < end) {
    std::uint64_t n = std::min<std::uint64_t>(end - from, 0xFFF0);
    // Avoids a leftover too small for a record: 65521 bytes would leave 1 after a piece of 65520,
    // so they are split into 32760 and 32761.
    if (end - from - n < record::kOverhead && end - from > n) n = (end - from) / 2;
    unsigned char head[4];
    WriteU16BE(head, static_cast<std::uint16_t>(n));
    WriteU16BE(head + 2, 1);
    WriteAt(from, head, 4);
    FreeRecord(static_cast<std::uint32_t>(from));
    from += n;
  }
}

bool QMV_File::ReinsertRecords(std::uint32_t begin, std::uint64_t end, std::uint32_t expected) {
  std::uint32_t kept = 0;
  std::uint64_t pos = begin;
  bool stopped = false;  // the walk could not go on
  bool damaged = false;  // some record had to be dropped
  // The walk goes on to the end even past the expected count, so that a damaged count cannot
  // drop records; duplicates of a kept source are freed.
  while (pos < end) {
    busy_->Tick();
    repairWalkPos_ = pos;
    if (pos + record::kOverhead > end) {
      stopped = true;
      break;
    }
    // The size is kept in s before the record is freed or linked, so the step to the next one does
    // not depend on what those calls write.
    const std::uint16_t s = ReadU16(static_cast<std::uint32_t>(pos));
    if (s < record::kOverhead || pos + s > end) {
      stopped = true;
      break;
    }
    const auto at = static_cast<std::uint32_t>(pos);
    if (ReadU16(at + record::kInUse) == 0) {
      FreeRecord(at);
    } else {
      QMVMatchRecord pair;
      bool readable = true;
      try {
        ReadRecord(at, pair);
      } catch (const QMVBadFileErrorException&) {
        readable = false;
      }
      if (readable && EnterRecord(at, pair)) {
        ++kept;
      } else {
        // A duplicate is dropped silently; only an unreadable record counts as damage and leads to
        // the question below.
        damaged = damaged || !readable;
        FreeRecord(at);
      }
    }
    pos += s;
  }
  repairWalkPos_ = ~0ull;
  if (stopped || damaged) {
    const std::string keptText = std::to_string(kept);
    const std::string expectedText = std::to_string(expected);
    if (helper_->Ask(5, keptText.c_str(), expectedText.c_str(), nullptr, nullptr) != 1) return false;
    if (stopped) FreeTail(pos, end);
  }
  SetRecordCount(kept);
  return true;
}

bool QMV_File::RebuildFromOld() {
  RequireOpen();
  const std::uint64_t L = PhysicalLength();
  std::string tmpl = DirectoryOf(nativePath_) + "/$%tma%$.XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  errno = 0;
  const int tempFd = ::mkstemp(name.data());
  if (tempFd < 0) throw FileException(tmpl.c_str(), errno);
  tempPath_ = name.data();
  const int archiveFd = fd_;
  auto removeTemp = [&] {
    ::close(tempFd);
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  };
  // Runs f with the archive's stream switched to the temporary file.
  auto onTemp = [&](auto&& f) {
    // The cell and record methods work on fd_, so swapping it redirects them. nesting_ counts the
    // archive's own update bracket and starts at 0 for the temporary file, then both are restored
    // even when f throws.
    fd_ = tempFd;
    const int savedNesting = nesting_;
    nesting_ = 0;
    try {
      f();
    } catch (...) {
      fd_ = archiveFd;
      nesting_ = savedNesting;
      throw;
    }
    fd_ = archiveFd;
    nesting_ = savedNesting;
  };
  const int token = busy_->Begin();
  bool stopped = false;
  try {
    onTemp([&] { CreateNew(); });
    const std::uint32_t b = std::max<std::uint32_t>(ReadU32(header::kCellEnd), kHeaderSize);
    // The old free list decides which records are free. It is only remembered: the archive
    // itself stays as it was until the converted copy is written over it.
    std::unordered_set<std::uint32_t> listedFree;
    std::uint32_t r = ReadU32(header::kOldFreeRecords);
    for (std::uint64_t steps = 0; r != 0; ++steps) {
      // The step limit ends a free list that loops: in a file of 4000 bytes the walk gives up at
      // step 1001.
      if (r < b || r + 8ull > L || steps > L / 4) throw QMVBadFileErrorException();
      listedFree.insert(r);
      r = ReadU32(r + old_record::kLink);
    }
    for (std::uint64_t pos = b; pos < L;) {
      if (pos + 4 > L) {
        stopped = true;
        break;
      }
      const std::uint16_t s = ReadU16(static_cast<std::uint32_t>(pos));
      if (s == 0) {
        stopped = true;
        break;
      }
      if (ReadU16(static_cast<std::uint32_t>(pos + 2)) != 0 &&
          listedFree.count(static_cast<std::uint32_t>(pos)) == 0) {
        QMVMatchRecord pair;
        ReadOldRecord(static_cast<std::uint32_t>(pos), pair);
        onTemp([&] {
          busy_->Tick();
          AddPair(pair);
        });
      }
      pos += s;
    }
    // An incomplete conversion is written back only when a backup exists, and the result is still
    // false then.
    if (!stopped || backupMade_) {
      struct stat st {};
      if (::fstat(tempFd, &st) != 0) RaiseFileErrorFor("", errno);
      CopyAll(tempFd, fd_, static_cast<std::uint64_t>(st.st_size), true);
      errno = 0;
      // The converted archive may be shorter than the old one, whose last bytes would otherwise
      // remain. Only after this is `updating` cleared.
      if (::ftruncate(fd_, st.st_size) != 0) RaiseFileErrorFor("", errno);
      WriteU16Field(header::kUpdating, 0);
    }
  } catch (...) {
    busy_->End(token);
    if (fd_ != archiveFd) fd_ = archiveFd;
    removeTemp();
    return false;
  }
  busy_->End(token);
  removeTemp();
  return !stopped;
}

bool QMV_File::BackupAndRebuild() {
  RequireOpen();
  if (nativePath_.size() < 4) throw FileException(path_.c_str(), EINVAL);
  // "memory.tma" is backed up as "memory35.tma". An earlier backup of that name is overwritten,
  // while a symbolic link there makes the open fail.
  const std::string backup = nativePath_.substr(0, nativePath_.size() - 4) + "35.tma";
  errno = 0;
  const int fd = ::open(backup.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw FileException(backup.c_str(), errno);
  try {
    CopyAll(fd_, fd, PhysicalLength(), false);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  // Set only once the whole copy has succeeded, since it permits RebuildFromOld to overwrite the
  // archive with a partial result.
  backupMade_ = true;
  const bool ok = RebuildFromOld();
  backupMade_ = false;
  return ok;
}

}  // namespace ej
