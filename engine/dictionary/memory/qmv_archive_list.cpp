/*
 * Holds the registered archives in order and passes sentence queries on to them. A single match
 * stops at the first archive with a translation for the wanted kind, while the similarity search
 * asks them all and filters afterwards. The pointers are not owned, so a dictionary takes itself
 * out through Remove when it closes or is destroyed.
 */
#include "engine/dictionary/memory/qmv_archive_list.h"

#include <algorithm>

#include "engine/dictionary/memory/sentence_text.h"

namespace ej {

QMVArchiveList& QMVArchiveList::Instance() {
  static QMVArchiveList list;
  return list;
}

void QMVArchiveList::Reset() { archives_.clear(); }

void QMVArchiveList::Register(QMVDictionary* dictionary) { archives_.push_back(dictionary); }

// Register does not look for duplicates, so this drops all occurrences; a dictionary that is not
// listed changes nothing.
void QMVArchiveList::Remove(QMVDictionary* dictionary) {
  archives_.erase(std::remove(archives_.begin(), archives_.end(), dictionary), archives_.end());
  if (archives_.empty()) archives_.shrink_to_fit();
}

void QMVArchiveList::MoveInList(QMVDictionary* dictionary, std::size_t position) {
  const auto it = std::find(archives_.begin(), archives_.end(), dictionary);
  if (it == archives_.end()) return;
  archives_.erase(it);
  // The position counts places after the removal: in A, B, C, moving A to 2 gives B, C, A, and 9
  // is clamped to the same place.
  position = std::min(position, archives_.size());
  archives_.insert(archives_.begin() + static_cast<std::ptrdiff_t>(position), dictionary);
}

void QMVArchiveList::CollectFileLocks(std::vector<SimpleFileLock_*>& list) const {
  for (QMVDictionary* d : archives_)
    if (d->IsOpen()) list.push_back(d->File());
}

// A false result can still leave record holding a match whose translation for kind was empty.
bool QMVArchiveList::HasMatch(const std::string& query, QMVMatchRecord& record, int kind, bool variants) {
  for (QMVDictionary* d : archives_)
    if (d->Lookup(query, record, variants) && !record.TranslationFor(kind).empty()) return true;
  return false;
}

bool QMVArchiveList::CollectMatches(const std::string& query, QMVMatchRecordList& list, int kind,
                                    int threshold) {
  for (QMVDictionary* d : archives_) {
    // Both start empty for each archive because they compare forward nodes, which are offsets
    // within one file.
    QMVMatchRecordList found;
    QMVTestedSet tested;
    d->CollectSimilar(query, found, tested, threshold);
    for (QMVMatchRecord& r : found) list.push_back(std::move(r));
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [kind](const QMVMatchRecord& r) { return r.TranslationFor(kind).empty(); }),
             list.end());
  return !list.empty();
}

void QMVArchiveList::Normalise(std::string& text, bool upperCase) { tm::Normalise(text, upperCase); }

void QMVArchiveList::ApplySimilaritySetting(int setting) {
  if (setting == 50 || setting == 60 || setting == 70 || setting == 85) similarityThreshold = setting;
}

int QMVArchiveList::CurrentPolitenessKind() const {
  return politeness_ ? politeness_->CurrentPolitenessKind() : kKindDa;
}

}  // namespace ej
