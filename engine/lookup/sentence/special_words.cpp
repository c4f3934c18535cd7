/*
 * Makes one-word readings for words by their form, in two passes that share the word flags and the
 * chart. AddAllCapitalWordReadings runs first and flags the words it served, which
 * LookUpSpecialWords then leaves out of its proper-noun step. LookUpSpecialWords separates words
 * that already lie under some edge from those that do not. The uncovered ones go through a chain
 * of tests from the most specific form to a guess, and only those reaching the guess are counted.
 */
#include "engine/lookup/sentence/special_words.h"

#include <string>
#include <vector>

#include "engine/analysis/chart/chart_readings.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/lookup/derived/derived_word.h"
#include "engine/lookup/derived/pseudo_entries.h"
#include "engine/lookup/special/number_words.h"
#include "engine/pipeline/tokens/english_word_tests.h"
#include "engine/transfer/kana/sjis_text_tests.h"

namespace ej {
namespace {

bool BeginsWithCapital(const std::string& text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

void Enter(const Paraphrase_EX& paraphrase, std::uint16_t word) {
  RecordReading(paraphrase.Rep()->ParaphraseFinePOS(paraphrase.Position()), word, 0, false);
}

// The result is a constant true, so that callers can return it directly as "a reading was made".
bool Reading(const Dictionary_EX& d, const SentenceWord& w, std::uint16_t index, const std::string& text,
             const char* name) {
  Enter(MakePseudoEntry(d, w.text, text, name), index);
  return true;
}

// Checks every cell whose range includes the word, not just its own, so a multi-word entry covers
// all its words. For word 2 of 4 these are the ranges starting at 0 to 2 and ending at 2 or 3.
bool WordIsCovered(SentenceContext& context, std::uint16_t w) {
  const std::uint16_t n = context.wordCount;
  for (std::uint16_t last = w; last < n; ++last) {
    for (std::uint16_t first = 0; first <= w; ++first) {
      if (context.Cell(static_cast<std::size_t>(last - first), last).edgeCount > 0) return true;
    }
  }
  return false;
}

bool IdentifierReading(const SentenceWord& w, std::uint16_t index, const Dictionary_EX& d) {
  if (w.text.find_first_of("0123456789") == std::string::npos) return false;
  return Reading(d, w, index, kSurfaceFormText, "N_IDENTIFIER");
}

bool NumberReadings(const SentenceWord& w, std::uint16_t index, const Dictionary_EX& d) {
  // Clock attributes settle the matter: a word with both gets an hour and a minute reading, and
  // the ordinal, year and decimal tests are not tried.
  if (w.attributes & (SentenceWord::kSmallTimeNumber | SentenceWord::kTimeNumber)) {
    if (w.attributes & SentenceWord::kSmallTimeNumber)
      Reading(d, w, index, ToFullWidthNumber(w.text), "N_HOURNUM");
    if (w.attributes & SentenceWord::kTimeNumber) Reading(d, w, index, ToFullWidthNumber(w.text), "N_MINNUM");
    return true;
  }
  if (const auto digits = IsOrdinalNumber(w.text))
    return Reading(d, w, index, ToFullWidthNumber(*digits), "N_ORDNUM");
  bool made = false;
  if (IsYearNumber(w.text)) made = Reading(d, w, index, ToFullWidthNumber(w.text), "N_YEAR");
  // Reading stands before `|| made` so that it still runs after a year reading; a text passing
  // both tests gets both readings.
  if (IsDecimalNumber(w.text)) made = Reading(d, w, index, ToFullWidthNumber(w.text), "N_DECINUM") || made;
  return made;
}

const SemanticFrame& InitialSequenceFrame() {
  static const SemanticFrame frame = SemanticFrame::Parse("N human product organization all");
  return frame;
}

bool InitialSequenceReading(const SentenceContext& context, std::uint16_t index, const Dictionary_EX& b) {
  const SentenceWord& w = context.words[index];
  // Only a "." directly after the word, with no blank between, counts as its period.
  const bool periodFollows =
      index + 1 < context.wordCount && !w.SpaceAfter() && context.words[index + 1].text == ".";
  if (!IsInitialSequence(w.text, periodFollows)) return false;
  Paraphrase_EX p = MakePseudoEntry(b, w.text, kSurfaceFormText, kInitialSequenceRow);
  p.Rep()->SetSemanticSlots(p.Position(), InitialSequenceFrame().data());
  Enter(p, index);
  return true;
}

void DerivedWordReadings(const SentenceWord& w, std::uint16_t index, bool properNoun,
                         const Dictionary_EX& d) {
  std::vector<Paraphrase_EX> made;
  LookUpDerivedWord(made, w.text, properNoun, d);
  for (const Paraphrase_EX& p : made) Enter(p, index);
}

}  // namespace

void AddAllCapitalWordReadings(SentenceContext& context, const Dictionary_EX& a) {
  bool run = false;
  const std::uint16_t n = context.wordCount;
  for (std::uint16_t i = 0; i < n; ++i) {
    SentenceWord& w = context.words[i];
    if (!(w.flags & SentenceWord::kAllCapitals)) {
      run = false;
      continue;
    }
    if (run) continue;
    // Looks two words ahead from the first capital word. Two in a row each get a reading; three or
    // more get none, and `run` stays set to the end of the row so that its last two words are not
    // taken for a short one.
    if (i + 2 < n && (context.words[i + 1].flags & SentenceWord::kAllCapitals) &&
        (context.words[i + 2].flags & SentenceWord::kAllCapitals)) {
      run = true;
      continue;
    }
    Enter(MakePseudoEntry(a, w.text, context.Bracket(i, i), "N_ALLCAPWORD"), i);
    w.flags |= SentenceWord::kAllCapitalsReading;
  }
}

std::uint16_t LookUpSpecialWords(SentenceContext& context, const Dictionary_EX& a, const Dictionary_EX& b) {
  std::uint16_t unknown = 0;
  for (std::uint16_t i = 0; i < context.wordCount; ++i) {
    const SentenceWord& w = context.words[i];
    if (WordIsCovered(context, i)) {
      // "Rose" found only under the headword "rose" gets name readings here besides the dictionary
      // ones, unless it counts as a common word.
      if (!(w.flags & SentenceWord::kAllCapitalsReading) && BeginsWithCapital(w.text) &&
          !(w.flags & SentenceWord::kHeadwordCapital) && !IsCommonEnglishWord(w.text)) {
        if (!IdentifierReading(w, i, b)) DerivedWordReadings(w, i, true, b);
      }
      continue;
    }
    if (InitialSequenceReading(context, i, b)) continue;
    if (NumberReadings(w, i, a)) continue;
    const int kind = TokenKindOf(w.token);
    if (kind == tk::InternetName) {
      Reading(a, w, i, kSurfaceFormText, "N_INTERNET_ADDRESS");
      continue;
    }
    if (kind == tk::PhoneNumber) {
      Reading(a, w, i, ToFullWidthNumber(w.text), "N_PHONENUM");
      continue;
    }
    // The callback comes before the identifier test, so a word with digits is reported here
    // although it does not add to the count.
    if (context.noteCallback != nullptr) context.noteCallback(w.text.c_str(), w.start, context.noteData);
    if (IdentifierReading(w, i, a)) continue;
    // Counted whether or not the guess below produces a reading.
    ++unknown;
    DerivedWordReadings(w, i, false, b);
  }
  return unknown;
}

}  // namespace ej
