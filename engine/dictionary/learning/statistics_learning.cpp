#include "engine/dictionary/learning/statistics_learning.h"

#include <cstdio>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/compiled/compiled_entry.h"

namespace ej {

LearningKey FinePOSKey(const FinePOS_EX& record) {
  LearningKey key;
  EntryRep_EX& rep = *record.Rep();
  key.headword = record.Entry().Headword();
  key.kind = "POS";
  FormStringSet forms;
  rep.FormStrings(forms, record.Position());
  if (forms.field[0][0] == 'P')
    key.symbol = kPhraseSymbolName;
  else
    key.symbol = GrammarSymbolName(static_cast<GrammarCode>(rep.POSCode(record.Position())));
  LearningKeySubstitution(key.symbol);
  for (const auto& field : forms.field) {
    if (field[0] >= 'a' && field[0] <= 'z') {
      if (!key.forms.empty()) key.forms += '/';
      key.forms += field.data();
    }
  }
  LearningKeySubstitution(key.forms);
  return key;
}

LearningKey ParaphraseKey(const Paraphrase_EX& paraphrase) {
  LearningKey key = FinePOSKey(paraphrase.FinePOS());
  char value[16];
  std::snprintf(value, sizeof value, "%d",
                static_cast<int>(paraphrase.Rep()->ParaphraseValue(paraphrase.Position())));
  key.kind = value;
  return key;
}

void RKLNDictionaryLearningInterface::ClearAll() {
  FileLockSet read(file_.get());
  FileLockSet write(file_.get(), LockKind::kWrite);
  int status = file_->RemoveAll();
  if (status != statfile::kOk) throw static_cast<std::uint16_t>(status);
  // Ending the guards here lets a failed flush at the write unlock reach the caller.
  write.ReleaseAllWrite();
  read.ReleaseAll();
}

void RKLNDictionaryLearningInterface::SuppressFinePOSCount(FinePOS_EX record) {
  dynamic_cast<EntryRep_EX_40Compiled&>(*record.Rep()).SuppressCounts();
}

std::uint32_t RKLNDictionaryLearningInterface::GetFinePOSCount(FinePOS_EX record) {
  auto* compiled = dynamic_cast<EntryRep_EX_40Compiled*>(record.Rep());
  if (compiled != nullptr && compiled->CountsSuppressed()) return 0;
  std::uint32_t mark = 0, count = 0;
  file_->LookupValues(FinePOSKey(record), mark, count);
  return count;
}

std::uint32_t RKLNDictionaryLearningInterface::GetFinePOSMark(FinePOS_EX record) {
  std::uint32_t mark = 0, count = 0;
  file_->LookupValues(FinePOSKey(record), mark, count);
  return mark;
}

std::uint32_t RKLNDictionaryLearningInterface::GetParaphraseCount(Paraphrase_EX paraphrase) {
  std::uint32_t mark = 0, count = 0;
  file_->LookupValues(ParaphraseKey(paraphrase), mark, count);
  return count;
}

std::uint32_t RKLNDictionaryLearningInterface::GetParaphraseMark(Paraphrase_EX paraphrase) {
  std::uint32_t mark = 0, count = 0;
  file_->LookupValues(ParaphraseKey(paraphrase), mark, count);
  return mark;
}

void RKLNDictionaryLearningInterface::Set(const LearningKey& key, bool is_mark, std::uint32_t value) {
  // The value not being set is read and written back under one write lock: with the lock
  // dropped between the two steps, another process's change to it would be overwritten.
  FileLockSet read(file_.get());
  FileLockSet write(file_.get(), LockKind::kWrite);
  std::uint32_t mark = 0, count = 0;
  file_->LookupValues(key, mark, count);
  (is_mark ? mark : count) = value;
  file_->UpdateValues(key, mark, count);
  // Ending the guards here lets a failed flush at the write unlock reach the caller.
  write.ReleaseAllWrite();
  read.ReleaseAll();
}

// An increment reads and sets under one write lock, so increments of two processes never lose
// one another.
void RKLNDictionaryLearningInterface::IncrementFinePOSCount(FinePOS_EX record) {
  FileLockSet read(file_.get());
  FileLockSet write(file_.get(), LockKind::kWrite);
  SetFinePOSCount(record, GetFinePOSCount(record) + 1);
  write.ReleaseAllWrite();
  read.ReleaseAll();
}

void RKLNDictionaryLearningInterface::IncrementParaphraseCount(Paraphrase_EX paraphrase) {
  FileLockSet read(file_.get());
  FileLockSet write(file_.get(), LockKind::kWrite);
  SetParaphraseCount(paraphrase, GetParaphraseCount(paraphrase) + 1);
  write.ReleaseAllWrite();
  read.ReleaseAll();
}

void RKLNDictionaryLearningInterface::SetFinePOSCount(FinePOS_EX record, std::uint32_t value) {
  Set(FinePOSKey(record), false, value);
}
void RKLNDictionaryLearningInterface::SetFinePOSMark(FinePOS_EX record, std::uint32_t value) {
  Set(FinePOSKey(record), true, value);
}
void RKLNDictionaryLearningInterface::SetParaphraseCount(Paraphrase_EX paraphrase, std::uint32_t value) {
  Set(ParaphraseKey(paraphrase), false, value);
}
void RKLNDictionaryLearningInterface::SetParaphraseMark(Paraphrase_EX paraphrase, std::uint32_t value) {
  Set(ParaphraseKey(paraphrase), true, value);
}

// Attaching belongs here so that the compiled dictionary itself needs nothing of the learning
// file engine.
void DictionaryRep_EX_40Compiled::AttachStatisticsFile(std::FILE* stream) {
  SetLearningService(nullptr, nullptr);
  if (stream == nullptr) return;
  auto learning = std::make_unique<RKLNDictionaryLearningInterface>(stream);
  Dictionary_EX_40Compiled::LearningFileLockingInterface_* lock = &learning->File();
  SetLearningService(std::move(learning), lock);
}

void Dictionary_EX::AttachStatisticsFile(std::FILE* stream) const {
  dynamic_cast<DictionaryRep_EX_40Compiled&>(*GetRep()).AttachStatisticsFile(stream);
}

}  // namespace ej
