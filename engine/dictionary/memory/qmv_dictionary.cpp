/*
 * Looks up whole sentences in one archive file and, failing an exact hit, searches for similar
 * ones. Lookup and LookupVariant try the forward trie, then the slot match on the candidate that
 * Find left, then the backward trie; CollectSimilar tries the variant and then walks the
 * neighbouring records in both tries. Matches report to the process-wide collector, whose state
 * also decides where AddMatch puts a record. The file must be open for these searches, and
 * closing, assigning or destroying a dictionary takes it off the archive list.
 */
#include "engine/dictionary/memory/qmv_dictionary.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/dictionary/memory/qmv_archive_list.h"
#include "engine/dictionary/memory/sentence_matching.h"
#include "engine/dictionary/memory/sentence_text.h"

namespace ej {

bool QMVTestedSet::TestAndMark(std::uint32_t identity) {
  if (std::find(ids_.begin(), ids_.end(), identity) != ids_.end()) return true;
  ids_.push_back(identity);
  return false;
}

// Turns a false result into an exception that carries the path, so the caller has no result to
// check.
void MillrunQMVFile_Helper::Repair(QMV_File& file, const FilePath& path) {
  if (!file.Repair(1)) throw QMV_Archive::QMVFileRebuildErrorException(path.c_str());
}

QMVDictionary::QMVDictionary(QMV_BusyIndicator* busy, QMVFile_Helper* helper, std::uint16_t id)
    : busy_(busy), helper_(helper), id_(id) {}

// The copy shares the two helpers but starts without a file and is not entered in the archive
// list.
QMVDictionary::QMVDictionary(const QMVDictionary& other)
    : busy_(other.busy_), helper_(other.helper_), id_(other.id_) {}

QMVDictionary& QMVDictionary::operator=(const QMVDictionary& other) {
  if (this != &other) {
    // Leaving the list comes before dropping the file, because a lookup through a listed
    // dictionary without a file throws. Self-assignment keeps both the file and the listing.
    QMVArchiveList::Instance().Remove(this);
    file_.reset();
    busy_ = other.busy_;
    helper_ = other.helper_;
    id_ = other.id_;
  }
  return *this;
}

QMVDictionary::~QMVDictionary() { QMVArchiveList::Instance().Remove(this); }

QMV_File& QMVDictionary::OpenFile() {
  if (!file_) throw QMV_File::QMVFileNotOpenErrorException();
  return *file_;
}

bool QMVDictionary::AdoptRebuiltFile() {
  if (!file_ || file_->TemporaryPath().empty() || file_->NativePath().size() < 4) return false;
  const std::string temp = file_->TemporaryPath();
  const std::string path = file_->Path();
  // The last 4 characters give way to the new ending: memo.tma becomes memo40.tma. The native path
  // is changed for link() and the path given to Open is changed the same way below.
  const std::string target = file_->NativePath().substr(0, file_->NativePath().size() - 4) + "40.tma";
  // link() refuses an existing name, so no file that this code did not make is ever replaced.
  if (::link(temp.c_str(), target.c_str()) != 0) return false;
  ::unlink(temp.c_str());
  const FilePath newPath((path.substr(0, path.size() - 4) + "40.tma").c_str());
  // The old file object is replaced only after the new one has opened, so an exception from Open
  // leaves file_ pointing at the old one.
  auto reopened = std::make_unique<QMV_File>(busy_, helper_);
  reopened->Open(newPath, true, 0);
  file_ = std::move(reopened);
  return true;
}

bool QMVDictionary::DeleteTemporaryFile() {
  if (file_ && !file_->TemporaryPath().empty()) ::unlink(file_->TemporaryPath().c_str());
  return true;
}

void QMVDictionary::Open(const FilePath& path, bool writable, int argument) {
  // Opening into a local first means that a failed Open leaves file_ as it was.
  auto file = std::make_unique<QMV_File>(busy_, helper_);
  file->Open(path, writable, argument);
  file_ = std::move(file);
}

void QMVDictionary::Close() {
  QMVArchiveList::Instance().Remove(this);
  file_.reset();
}

void QMVDictionary::Register() { QMVArchiveList::Instance().Register(this); }

void QMVDictionary::MoveInList(std::size_t position) {
  QMVArchiveList::Instance().MoveInList(this, position);
}

bool QMVDictionary::Lookup(const std::string& query, QMVMatchRecord& record, bool variants) {
  QMV_File& file = OpenFile();
  QMVArchiveList& list = QMVArchiveList::Instance();
  const std::vector<MatchSpan> whole{MakeSpan(0, static_cast<std::uint32_t>(query.size()))};
  // Find takes its string by reference and the slot match goes on with the same q, so the backward
  // search below starts from a fresh copy of the query.
  std::string q = query;
  QMVMatchRecord candidate;
  if (file.Find(q, candidate, TrieDirection::kForward)) {
    list.Collector().Offer(whole, 100);
    record = std::move(candidate);
    record.sourceDictionary = this;
    return true;
  }
  if (!variants) return false;
  // Find can fail and still fill candidate; an empty source means there is nothing to adapt. The
  // slot match works on a copy, and record is written only on success.
  if (!candidate.source.empty()) {
    QMVMatchRecord adapted = candidate;
    if (tm::SlotMatch(q, adapted, list.CurrentPolitenessKind(), list.Collector())) {
      record = std::move(adapted);
      record.sourceDictionary = this;
      return true;
    }
  }
  std::string back = query;
  QMVMatchRecord found;
  if (file.Find(back, found, TrieDirection::kBackward)) {
    list.Collector().Offer(whole, 100);
    record = std::move(found);
    record.sourceDictionary = this;
    return true;
  }
  return false;
}

bool QMVDictionary::LookupVariant(const std::string& query, QMVMatchRecord& record) {
  QMV_File& file = OpenFile();
  QMVArchiveList& list = QMVArchiveList::Instance();
  std::string changed = query;
  int lead = 0, trail = 0;
  tm::PunctuationVariant(changed, lead, trail);
  // Spans are in bytes of the query: lead 2 and a variant of 10 bytes give 2 to 12.
  const std::vector<MatchSpan> span{
      MakeSpan(static_cast<std::uint32_t>(lead), static_cast<std::uint32_t>(lead + changed.size()))};
  std::size_t first = 0;
  while (std::size_t s = tm::SpaceLength(changed, first)) first += s;
  // Tells the two forms of the variant apart. One that begins with punctuation got an opening
  // quote, so its slot spans lie one byte too far right; the other lost its leading punctuation,
  // so its spans must move right by lead.
  const bool beginsWithPunctuation =
      first < changed.size() && tm::IsPunctuation(static_cast<unsigned char>(changed[first]));
  std::string q = changed;
  QMVMatchRecord candidate;
  if (file.Find(q, candidate, TrieDirection::kForward)) {
    list.Collector().Offer(span, 100);
    record = std::move(candidate);
    record.sourceDictionary = this;
    return true;
  }
  if (!candidate.source.empty()) {
    QMVMatchRecord adapted = candidate;
    if (tm::SlotMatch(q, adapted, list.CurrentPolitenessKind(), list.Collector())) {
      if (std::vector<MatchSpan>* front = list.Collector().Front())
        tm::ShiftSpans(*front, beginsWithPunctuation ? -1 : lead);
      record = std::move(adapted);
      record.sourceDictionary = this;
      return true;
    }
  }
  std::string back = changed;
  QMVMatchRecord found;
  if (file.Find(back, found, TrieDirection::kBackward)) {
    list.Collector().Offer(span, 100);
    record = std::move(found);
    record.sourceDictionary = this;
    return true;
  }
  return false;
}

bool QMVDictionary::CollectSimilar(const std::string& query, QMVMatchRecordList& list, QMVTestedSet& tested,
                                   int threshold) {
  QMVMatchRecord record;
  if (LookupVariant(query, record)) {
    list.push_back(std::move(record));
    return true;
  }
  // Both searches run before their results are joined, so a hit in the forward trie does not skip
  // the backward one. They share tested and list, so a record reached from both sides is compared
  // and added once.
  const bool forward = FindSimilar(query, list, tested, threshold, TrieDirection::kForward);
  const bool backward = FindSimilar(query, list, tested, threshold, TrieDirection::kBackward);
  return forward || backward;
}

bool QMVDictionary::Compare(const std::string& query, const QMVMatchRecord& r, QMVTestedSet& tested,
                            int threshold) {
  // The record is marked before it is compared, so a rejected one is not tried again either. After
  // a true result AddMatch has to come before the next comparison, because it asks NewBest of the
  // same collector that Similar was given.
  if (tested.TestAndMark(r.forwardNode)) return false;
  return tm::Similar(query, tm::Normalised(r.source, true), threshold,
                     QMVArchiveList::Instance().Collector());
}

void QMVDictionary::AddMatch(QMVMatchRecordList& list, QMVMatchRecord record) {
  record.sourceDictionary = this;
  if (QMVArchiveList::Instance().Collector().NewBest())
    list.insert(list.begin(), std::move(record));
  else
    list.push_back(std::move(record));
}

bool QMVDictionary::FindSimilar(std::string query, QMVMatchRecordList& list, QMVTestedSet& tested,
                                int threshold, TrieDirection direction) {
  QMV_File& file = OpenFile();
  tm::Normalise(query, true);
  if (query.empty()) return false;
  // Held until the method returns, so the candidate and the neighbours read later come from one
  // state of the file.
  FileLockSet lock(&file, LockKind::kRead);
  const std::uint32_t node = file.SearchCandidate(query, direction);
  if (node == 0) return false;
  QMVMatchRecord start;
  file.ReadRecord(file.RecordOfNode(node), start);
  auto listHas = [&](std::uint32_t id) {
    return std::any_of(list.begin(), list.end(),
                       [id](const QMVMatchRecord& m) { return m.forwardNode == id; });
  };

  const QMVMatchRecord* found = nullptr;
  QMVMatchRecord prev = start, next = start;
  if (Compare(query, start, tested, threshold)) found = &start;
  // Walks outward in both directions until something is similar enough. The first round meets
  // start again, which tested rejects, so ten rounds reach nine neighbours on each side.
  for (int i = 0; i < 10 && !found; ++i) {
    if (Compare(query, prev, tested, threshold)) {
      found = &prev;
      break;
    }
    if (Compare(query, next, tested, threshold)) {
      found = &next;
      break;
    }
    file.Previous(prev);
    file.Next(next);
  }
  if (!found) return false;
  if (!listHas(found->forwardNode)) AddMatch(list, *found);

  // The match is in the list by now, so back() is valid. This second walk starts from the last
  // listed record, takes up to ten steps each way and does not stop at a match.
  prev = list.back();
  next = list.back();
  for (int i = 0; i < 10; ++i) {
    const bool movedPrev = file.Previous(prev);
    const bool movedNext = file.Next(next);
    if (movedPrev && Compare(query, prev, tested, threshold) && !listHas(prev.forwardNode))
      AddMatch(list, prev);
    if (movedNext && Compare(query, next, tested, threshold) && !listHas(next.forwardNode))
      AddMatch(list, next);
  }
  return true;
}

// ---- QMV_Archive ----

MillrunQMV_BusyIndicator& QMV_Archive::ProcessBusyIndicator() {
  static MillrunQMV_BusyIndicator busy;
  return busy;
}

MillrunQMVFile_Helper& QMV_Archive::ProcessFileHelper() {
  static MillrunQMVFile_Helper helper;
  return helper;
}

QMV_Archive::QMV_Archive(const char* path, std::uint16_t id)
    : QMVDictionary(&ProcessBusyIndicator(), &ProcessFileHelper(), id), path_(path) {}

QMV_Archive::QMV_Archive(const QMV_Archive& other) : QMVDictionary(other), path_(other.path_) {}

QMV_Archive& QMV_Archive::operator=(const QMV_Archive& other) {
  // Assigning from another archive closes this one's file, so the new path takes effect at the
  // next OpenArchive.
  QMVDictionary::operator=(other);
  path_ = other.path_;
  return *this;
}

void QMV_Archive::OpenArchive() { Open(path_, false, 1); }

}  // namespace ej
