// QMV_File: one open translation-memory archive (.TMA).
//
// It owns the on-disk format (ej/tm/tma_format.h): the cell and record storage, the `updating`
// flag that brackets every change, the header check on opening, the two key tries over the
// records (forward and backward PATRICIA tries whose nodes are cells) and the repair and
// conversion of damaged or old-format files.
//
// Crash safety: every change runs inside BeginUpdate/EndUpdate, which set `updating` to 1 on
// disk before the first change and back to 0 after the last. A file found with `updating` 1 is
// usable and reported to the file helper as needing repair, whatever state the interrupted
// change left its length and links in; RepairInPlace rebuilds the tries from the records.
//
// Sharing: lookups hold a read lock of the file's SimpleFileLock_ base, changes a read and a
// write lock; locks are counted, so nested operations lock once. Not safe for concurrent use by
// several threads of one process.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/base/file_path.h"
#include "engine/dictionary/memory/match_record.h"
#include "engine/dictionary/memory/tma_format.h"

namespace ej {

class QMV_File;

// Told when a long operation (a repair, a conversion) starts and ends.
class QMV_BusyIndicator {
 public:
  virtual ~QMV_BusyIndicator() = default;
  virtual int Begin() { return 0; }
  virtual void End(int /*token*/) {}
  // Called once per record during a repair.
  virtual void Tick() {}
};

class MillrunQMV_BusyIndicator : public QMV_BusyIndicator {};

// Asked about damaged files.
class QMVFile_Helper {
 public:
  virtual ~QMVFile_Helper() = default;
  // A yes/no question with up to four texts; 1 means yes. The base class raises
  // QMVFileNotOpenErrorException.
  virtual int Ask(int code, const char* text1, const char* text2, const char* text3, const char* text4);
  // Called by Open when the file needs repair; `argument` is the one given to Open.
  virtual void FileNeedsRepair(QMV_File& file, const FilePath& path, int argument);
};

class MillrunQMVFile_Helper : public QMVFile_Helper {
 public:
  int Ask(int code, const char* text1, const char* text2, const char* text3, const char* text4) override;
  // Repairs in place (old formats refused); a failure raises QMVFileRebuildErrorException.
  virtual void Repair(QMV_File& file, const FilePath& path);
};

// Errors of the archive layer other than the file errors of the C runtime.
class QMVArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TrieDirection { kForward = 0, kBackward = 1 };

class QMV_File : public virtual SimpleFileLock_ {
 public:
  struct QMVFileNotOpenErrorException : QMVArchiveError {
    QMVFileNotOpenErrorException() : QMVArchiveError("translation-memory archive is not open") {}
  };
  struct QMVBadFileErrorException : QMVArchiveError {
    QMVBadFileErrorException() : QMVArchiveError("translation-memory archive is damaged") {}
  };
  struct QMVWrongCharacterSetErrorException : QMVArchiveError {
    QMVWrongCharacterSetErrorException()
        : QMVArchiveError("translation-memory archive has an unknown character set") {}
  };
  struct QMVOldArchiveFormatErrorException : QMVArchiveError {
    QMVOldArchiveFormatErrorException() : QMVArchiveError("translation-memory archive is of an old format") {}
  };
  struct QMVFileAlreadyExistErrorException : QMVArchiveError {
    QMVFileAlreadyExistErrorException() : QMVArchiveError("translation-memory archive exists") {}
  };

  // Null arguments select process-wide default objects of the base classes.
  QMV_File(QMV_BusyIndicator* busy, QMVFile_Helper* helper);
  ~QMV_File() override;
  QMV_File(const QMV_File&) = delete;
  QMV_File& operator=(const QMV_File&) = delete;

  // Opens (and, when the file is empty and writable, creates) an archive. A file that needs
  // repair opens and is reported to the helper's FileNeedsRepair. Raises FileException when the
  // path cannot be opened, QMVBadFileErrorException when the header is unusable,
  // QMVWrongCharacterSetErrorException when it is not Shift-JIS; the file is closed again then.
  void Open(const FilePath& path, bool writable, int argument);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool IsWritable() const { return writable_; }
  const std::string& Path() const { return path_; }
  const std::string& NativePath() const { return nativePath_; }

  // The update bracket.
  void BeginUpdate();
  void EndUpdate();
  void AbandonUpdate();

  // Header fields; each write is its own update.
  std::uint16_t Format();
  std::uint16_t Charset();
  std::uint16_t Updating();
  std::uint32_t CellStart();
  std::uint32_t CellEnd();
  std::uint32_t ForwardRoot();
  std::uint32_t BackwardRoot();
  std::uint32_t RepairMark();
  std::uint32_t FreeCells();
  std::uint32_t FreeRecords();
  std::uint32_t Length();
  std::uint32_t RecordCount();
  void SetCellEnd(std::uint32_t v);
  void SetForwardRoot(std::uint32_t v);
  void SetBackwardRoot(std::uint32_t v);
  void SetFreeCells(std::uint32_t v);
  void SetFreeRecords(std::uint32_t v);
  void SetLength(std::uint32_t v);
  void SetRecordCount(std::uint32_t v);
  std::uint32_t Root(TrieDirection d) {
    return d == TrieDirection::kForward ? ForwardRoot() : BackwardRoot();
  }
  void SetRoot(TrieDirection d, std::uint32_t v);

  void WriteHeader();
  void CreateNew();
  // Whether the file is usable; needsRepair is set when it is but its links, counts or
  // `updating` flag say it must be repaired.
  bool CheckHeader(bool& needsRepair);
  std::uint64_t PhysicalLength();

  // Cells.
  tma::Cell ReadCell(std::uint32_t offset);
  void WriteCell(std::uint32_t offset, const tma::Cell& cell);
  std::uint32_t AllocateCell();
  std::uint32_t AllocateCellFor(std::uint32_t record);
  void FreeCell(std::uint32_t offset);
  void GrowCells(std::uint32_t n);
  std::uint32_t CellCount();

  // Records.
  static std::uint32_t NeededSize(const QMVMatchRecord& pair);
  void ReadRecord(std::uint32_t offset, QMVMatchRecord& pair);
  void ReadOldRecord(std::uint32_t offset, QMVMatchRecord& pair);
  void WriteRecord(const QMVMatchRecord& pair, std::uint32_t offset, std::uint32_t size);
  std::uint32_t AllocateRecord(const QMVMatchRecord& pair);
  void FreeRecord(std::uint32_t offset);
  std::uint32_t RelocateFirstRecord();
  // The record that node `node` stands for.
  std::uint32_t RecordOfNode(std::uint32_t node) { return ReadCell(node).record; }

  // Repair: mode 1 refuses old formats, mode 2 converts them without a backup, any other mode
  // writes the backup "<path without its last 4 characters>35.tma" first. True on success.
  bool Repair(int mode);
  bool RepairInPlace();
  bool RebuildFromOld();
  bool BackupAndRebuild();

  // The key tries (qmv_trie.cpp).
  // Normalises the query in place (upper-cased). True when a stored pair has that key; pair then
  // holds it. Otherwise pair holds the search's candidate when there was one.
  bool Find(std::string& query, QMVMatchRecord& pair, TrieDirection direction);
  // The node where a search for key ends (0 for an empty trie).
  std::uint32_t SearchCandidate(const std::string& key, TrieDirection direction);
  std::uint32_t UpLinkOwner(std::uint32_t node, const QMVMatchRecord& pair, TrieDirection direction);
  // Adds a pair; returns its forward node, 0 when the pair is not valid. An existing pair with
  // the same key is replaced, its translations filling the new pair's empty ones. pair is read
  // back as stored.
  std::uint32_t AddPair(QMVMatchRecord& pair);
  bool ReplacePair(QMVMatchRecord& pair);
  void RemovePair(QMVMatchRecord& pair);
  // Move pair to the record whose forward key follows (precedes) it; false at the end.
  bool Next(QMVMatchRecord& pair);
  bool Previous(QMVMatchRecord& pair);
  std::uint32_t NodeCount();
  // Normalises a pair for storing: false when it must not be stored.
  static bool ValidatePair(QMVMatchRecord& pair);

  // The temporary file of the last conversion while it exists (empty otherwise).
  const std::string& TemporaryPath() const { return tempPath_; }

  // Test seam: called before every write to the archive's bytes, so that a test can stop a
  // process at any write. Not for production use.
  static void SetWriteObserverForTesting(std::function<void()> observer);

 protected:
  void AfterReadLock() override {}
  void AfterWriteLock() override {}
  void BeforeReadUnlock() override {}
  void BeforeWriteUnlock() override {}

 private:
  friend class QMVTrie;
  void RequireOpen() const;
  void ReadAt(std::uint64_t offset, void* data, std::size_t n);
  void WriteAt(std::uint64_t offset, const void* data, std::size_t n);
  std::uint16_t ReadU16(std::uint32_t offset);
  std::uint32_t ReadU32(std::uint32_t offset);
  void WriteU16Field(std::uint32_t offset, std::uint16_t v);
  void WriteU32Field(std::uint32_t offset, std::uint32_t v);
  void CheckCellOffset(std::uint32_t offset);
  // ReadCell against cell-table bounds the caller read once for its whole operation.
  tma::Cell ReadCellWithin(std::uint32_t offset, std::uint32_t start, std::uint32_t end);
  void CloseDescriptor() noexcept;
  void UnlinkFreeRecord(std::uint32_t offset);
  void LayFreeCells(std::uint32_t from, std::uint32_t count);
  bool ReinsertRecords(std::uint32_t begin, std::uint64_t end, std::uint32_t expected);
  void FreeTail(std::uint64_t from, std::uint64_t end);
  bool EnterRecord(std::uint32_t offset, QMVMatchRecord& pair);
  // Links record r, whose node fields already name cf and cb (cb may be 0), into the tries.
  void LinkRecord(std::uint32_t cf, std::uint32_t cb, std::uint32_t r, const std::string& key);
  bool IsInterruptedCreation();

  std::string path_;
  std::string nativePath_;  // path_ in the operating system's form
  FilePath filePath_;
  bool writable_ = false;
  int fd_ = -1;
  int nesting_ = 0;
  bool repairing_ = false;
  QMV_BusyIndicator* busy_;
  QMVFile_Helper* helper_;
  std::string tempPath_;
  // During a repair: records from here on are not yet walked and must not be moved.
  std::uint64_t repairWalkPos_ = ~0ull;
  bool backupMade_ = false;
};

}  // namespace ej
