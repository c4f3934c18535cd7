// QMVArchiveList: the archives open for the current translation job, the matching settings and
// the collector of match results. One process-wide object, used only from inside the
// translation core, one thread at a time (it takes no lock of its own).
//
// A job: Reset, then for each archive OpenArchive and Register, then CollectFileLocks for its
// lock set. Per sentence the translator calls Collector().Clear(), HasMatch, and when that fails
// and variantsEnabled is set, CollectMatches.
#pragma once

#include <string>
#include <vector>

#include "engine/dictionary/memory/match_collector.h"
#include "engine/dictionary/memory/qmv_dictionary.h"

namespace ej {

// The politeness kind of the current job (21, 22 or 23), offered by the sentence translator.
class PolitenessKindSource {
 public:
  virtual ~PolitenessKindSource() = default;
  virtual int CurrentPolitenessKind() const = 0;
};

class QMVArchiveList {
 public:
  static QMVArchiveList& Instance();

  void Reset();
  void Register(QMVDictionary* dictionary);
  void Remove(QMVDictionary* dictionary);
  void MoveInList(QMVDictionary* dictionary, std::size_t position);
  const std::vector<QMVDictionary*>& Archives() const { return archives_; }

  // Appends the lock of every registered archive with an open file, in list order.
  void CollectFileLocks(std::vector<SimpleFileLock_*>& list) const;

  // The first registered archive whose match has a translation for kind answers.
  bool HasMatch(const std::string& query, QMVMatchRecord& record, int kind, bool variants);
  // Similar sentences of every archive whose translation for kind is not empty, best first.
  bool CollectMatches(const std::string& query, QMVMatchRecordList& list, int kind, int threshold);

  static void Normalise(std::string& text, bool upperCase);

  QMVMatchCollector& Collector() { return collector_; }

  // The settings step: 50, 60, 70 and 85 become the threshold; other values change nothing.
  void ApplySimilaritySetting(int setting);

  // Where the slot match finds the current politeness kind; null means 21 (Da). Not owned.
  void SetPolitenessSource(const PolitenessKindSource* source) { politeness_ = source; }
  int CurrentPolitenessKind() const;

  bool variantsEnabled = true;
  int similarityThreshold = 60;

 private:
  std::vector<QMVDictionary*> archives_;
  QMVMatchCollector collector_;
  const PolitenessKindSource* politeness_ = nullptr;
};

}  // namespace ej
