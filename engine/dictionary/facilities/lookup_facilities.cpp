/*
 * Answers yes-or-no questions about a word by searching the dictionary and testing the entries
 * found. Each public method supplies a small test, and the shared helpers do the search: AnyEntry
 * walks the entries, AnyEntryWithCaseRule adds a condition on the first letter, and AnyReading
 * walks the readings inside one entry. One passing entry, or one passing reading, is enough for
 * true.
 */
#include "engine/dictionary/facilities/lookup_facilities.h"

#include <cstring>
#include <string>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/base/byte_string.h"

namespace ej {
namespace {

// Only ASCII a to z count. The first byte of a double-byte character falls outside that range, and
// so does the NUL of an empty text.
bool StartsWithSmallLetter(const char* text) { return text[0] >= 'a' && text[0] <= 'z'; }
bool StartsWithSmallLetter(const std::string& text) {
  return !text.empty() && StartsWithSmallLetter(text.c_str());
}

// Looks the word up and returns true at the first entry that passes. The counted handle keeps
// the rep alive for the call, whatever the lookup raises.
template <class Test>
bool AnyEntry(DictionaryRep_<Entry_EX>* rep, const char* word, Test test) {
  // Null and overlong words are settled before the rep is touched, so they answer false and take
  // no handle.
  if (word == nullptr) return false;
  std::size_t length = std::strlen(word);
  // The rep's key buffers are bounded; a longer word is one no dictionary holds.
  if (length > kMaxLookupKeyLength) return false;
  Dictionary_EX hold(rep);
  for (ForwardIterator<Entry_EX> it = rep->Lookup(word, length, nullptr); !it.AtEnd(); it.Advance())
    if (test(it.Current())) return true;
  return false;
}

// The case rule of four facilities: a word that begins with a small letter only accepts an
// entry whose headword does too.
template <class Test>
bool AnyEntryWithCaseRule(DictionaryRep_<Entry_EX>* rep, const char* word, Test test) {
  // Null is tested here as well as in AnyEntry because the next line reads the first byte.
  if (word == nullptr) return false;
  bool small = StartsWithSmallLetter(word);
  // With "mr." small is true, so the entry "Mr." is refused even when it passes the test; with
  // "MR." small is false and the same entry counts. The lambda may capture by reference because
  // AnyEntry finishes with it before returning.
  return AnyEntry(rep, word, [&](const Entry_EX& entry) {
    if (!test(entry)) return false;
    return !small || StartsWithSmallLetter(entry.Headword());
  });
}

template <class Test>
bool AnyReading(const Entry_EX& entry, Test test) {
  for (ForwardIterator<FinePOS_EX> it = entry.FinePOSes(); !it.AtEnd(); it.Advance()) {
    FinePOS_EX record = it.Current();
    if (test(*record.Rep(), record.Position())) return true;
  }
  return false;
}

}  // namespace

bool GrammaticalFormWordsInterface_Lookup::IsGrammaticalFormWord(const char* word) {
  return AnyEntry(rep_, word, [](const Entry_EX& entry) {
    return AnyReading(entry, [](EntryRep_EX& rep, RecordPosition pos) {
      // The cast turns a negative code into a large number, so the limit check refuses it too and
      // the name is only asked for codes below the limit.
      auto code = static_cast<std::uint16_t>(rep.POSCode(pos));
      if (code >= kFirstInnerNodeCode) return false;
      const char* name = GrammarSymbolName(code);
      return std::strcmp(name, "CONJ") == 0 || std::strcmp(name, "PREP") == 0 ||
             std::strcmp(name, "ART") == 0;
    });
  });
}

bool SingleWordsWithPeriodsInterface_Lookup::IsSingleWordWithPeriods(const char* word) {
  return AnyEntryWithCaseRule(rep_, word, [](const Entry_EX& entry) {
    std::string hw = entry.Headword();
    if (hw.find('.') == std::string::npos) return false;
    // Leading spaces are skipped before looking for a dividing one: " etc." still counts as one
    // word, while "e.g. something" has a space at 4 and fails.
    std::size_t start = hw.find_first_not_of(' ');
    return start == std::string::npos || hw.find(' ', start) == std::string::npos;
  });
}

bool CanUseUpPeriodInterface_Lookup::CanUseUpPeriod(const char* word) {
  return AnyEntryWithCaseRule(rep_, word, [](const Entry_EX& entry) {
    std::string hw = entry.Headword();
    std::size_t period = hw.find('.');
    if (period == std::string::npos) return false;
    // Leading spaces are not skipped here. "e.g. something" passes with its period at 1 and space
    // at 4, whereas "a b." fails with its period at 3 and space at 1.
    std::size_t space = hw.find(' ');
    return space == std::string::npos || period < space;
  });
}

bool CannotEndSentInterface_Lookup::CannotEndSent(const char* word) {
  return AnyEntryWithCaseRule(rep_, word, [](const Entry_EX& entry) {
    return AnyReading(entry, [](EntryRep_EX& rep, RecordPosition pos) { return rep.CannotEndSent(pos); });
  });
}

bool CannotBeginSentInterface_Lookup::CannotBeginSent(const char* word) {
  return AnyEntryWithCaseRule(rep_, word, [](const Entry_EX& entry) {
    return AnyReading(entry, [](EntryRep_EX& rep, RecordPosition pos) { return rep.CannotBeginSent(pos); });
  });
}

bool LowerCaseWordsInterface_Lookup::IsLowerCaseWord(const char* word) {
  // A std::string must not be built from null, so this check cannot be left to AnyEntry.
  if (word == nullptr) return false;
  std::string lower = word;
  StringToLowerSjis(lower);
  // The plain helper is enough because the lowered query no longer tells how the caller wrote the
  // word; only the headword's first letter is tested.
  return AnyEntry(rep_, lower.c_str(),
                  [](const Entry_EX& entry) { return StartsWithSmallLetter(entry.Headword()); });
}

}  // namespace ej
