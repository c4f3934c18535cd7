// Translation-memory archives as dictionaries of whole sentences.
//
// QMVDictionary is the dictionary view of one archive file; QMV_Archive binds one to a path and
// is what a translation job's configuration keeps, by value. The process-wide QMVArchiveList
// (qmv_archive_list.h) holds the archives open for the current job.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/dictionary/memory/match_record.h"
#include "engine/dictionary/memory/qmv_file.h"

namespace ej {

// The set of record identities (forward nodes) already compared during one similarity search.
class QMVTestedSet {
 public:
  // True when the identity was already there; otherwise it is added.
  bool TestAndMark(std::uint32_t identity);
  std::size_t Size() const { return ids_.size(); }

 private:
  std::vector<std::uint32_t> ids_;
};

using QMVMatchRecordList = std::vector<QMVMatchRecord>;

class QMVDictionary {
 public:
  // busy and helper are handed to each archive file this dictionary opens; null selects the
  // defaults of QMV_File. Not owned.
  QMVDictionary(QMV_BusyIndicator* busy, QMVFile_Helper* helper, std::uint16_t id);
  // Closes the file and leaves the archive list.
  virtual ~QMVDictionary();

  // Gives the temporary file of a conversion the name "<path without its last 4
  // characters>40.tma" and reopens it read-write as this archive. No existing file is replaced:
  // when that name is taken, or there is no temporary file, nothing changes and the result is
  // false.
  virtual bool AdoptRebuiltFile();
  // Removes the temporary file of this archive's conversion, if one is left; true.
  virtual bool DeleteTemporaryFile();
  // Opens the archive file (QMV_File::Open). An old-format error leaves the dictionary closed.
  virtual void Open(const FilePath& path, bool writable, int argument);
  // Leaves the archive list and closes the file.
  virtual void Close();
  // Appends this dictionary to the archive list.
  virtual void Register();
  // Moves this dictionary to position (clamped to the last) in the archive list.
  virtual void MoveInList(std::size_t position);

  // Exact lookup of a sentence; with variants also the slot match and the backward trie. A
  // success offers its spans to the list's collector with score 100 and sets the record's
  // source dictionary.
  bool Lookup(const std::string& query, QMVMatchRecord& record, bool variants);
  // The same three steps on the punctuation variant of the query.
  bool LookupVariant(const std::string& query, QMVMatchRecord& record);
  // The punctuation variant, or else the similar sentences around the query's place in both
  // tries; found records are added to list. True when any was found.
  bool CollectSimilar(const std::string& query, QMVMatchRecordList& list, QMVTestedSet& tested,
                      int threshold);
  // The similarity search from one trie.
  bool FindSimilar(std::string query, QMVMatchRecordList& list, QMVTestedSet& tested, int threshold,
                   TrieDirection direction);

  QMV_File* File() const { return file_.get(); }
  bool IsOpen() const { return file_ && file_->IsOpen(); }
  std::uint16_t Id() const { return id_; }

 protected:
  QMVDictionary(const QMVDictionary& other);  // only while closed
  QMVDictionary& operator=(const QMVDictionary& other);

  std::unique_ptr<QMV_File> file_;
  QMV_BusyIndicator* busy_;
  QMVFile_Helper* helper_;
  std::uint16_t id_;

 private:
  bool Compare(const std::string& query, const QMVMatchRecord& r, QMVTestedSet& tested, int threshold);
  void AddMatch(QMVMatchRecordList& list, QMVMatchRecord record);
  QMV_File& OpenFile();
};

// An archive bound to its path, kept by value in a job's configuration. Copies are made only
// while closed, so that a file never has two owners.
class QMV_Archive : public QMVDictionary {
 public:
  // Failure of a repair that the file helper asked for; carries the archive's path.
  class QMVFileRebuildErrorException : public FileException {
   public:
    explicit QMVFileRebuildErrorException(const char* path) : FileException(path, 0) {}
  };

  // Uses the process-wide MillrunQMV_BusyIndicator and MillrunQMVFile_Helper.
  QMV_Archive(const char* path, std::uint16_t id);
  QMV_Archive(const QMV_Archive& other);
  QMV_Archive& operator=(const QMV_Archive& other);
  ~QMV_Archive() override = default;

  // Opens its own path read-only, with argument 1.
  virtual void OpenArchive();
  const FilePath& ArchivePath() const { return path_; }

  static MillrunQMV_BusyIndicator& ProcessBusyIndicator();
  static MillrunQMVFile_Helper& ProcessFileHelper();

 private:
  FilePath path_;
};

using QMV_ArchiveVector = std::vector<QMV_Archive>;

}  // namespace ej
