/*
 * Answers a key with dictionary lines, one per call, and lists words by their beginning into the
 * profile. Lookup first drains the conjugated forms that SlotForm builds for slots 0 and 1, then
 * walks the run of stored words with that key. The cursors carry the place from call to call, so a
 * question starts with `next` false and goes on with the same key until nothing is returned. They
 * are plain positions, so the dictionary must not change in between.
 */
#include "classic/analyzer/user_word_lookup.h"

#include <cstdio>
#include <vector>

#include "classic/analyzer/record_codec.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"

namespace classic {

namespace {

// The English of a dictionary line: widened, so that no byte of it is a separator.
std::string WideEnglish(std::string_view sjis) {
  std::string text(sjis);
  // When the conversion fails the English field is left empty, and the line keeps its commas.
  if (!SjisToEucFullwidth(text, 4000)) text.clear();
  return text;
}

// A list runs from `at` to the next 0. Entries 3 and 7 under the name J_SUB_PRE_NO give
// "J_SUB_PRE_NO,3,7/"; an `at` of 0 means no list and adds nothing.
std::string SubList(const MorphologyDictionary& m, std::uint16_t at, const char* name) {
  if (at == 0) return {};
  const auto& lists = m.SubLists();
  std::string text = name;
  text += ',';
  bool first = true;
  for (std::size_t i = at; i < lists.size() && lists[i] != 0; ++i) {
    text += (first ? "" : ",") + std::to_string(lists[i]);
    first = false;
  }
  return text + "/";
}

}  // namespace

UserWordLookup::UserWordLookup(const UserWordDictionary& words, const MorphologyDictionary& morphology)
    : words_(words), morphology_(morphology) {
  // A negative result becomes 0, which SlotForm takes as a slot without endings.
  slotType_[0] = std::max(0, morphology.FindType(SjisToEucKeepSingle(
                                 "\x83\x54\x95\xcf\x8c\xea\x8a\xb2\x94\xf1\x96\xbc")));  // サ変語幹非名
  slotType_[1] = std::max(0, morphology.FindType(SjisToEucKeepSingle("\x83\x4a\x95\xcf")));  // カ変
}

// The slot's cursor is 0 before the first search, then the index of the next ending to try, and -1
// once the endings are used up.
std::optional<std::string> UserWordLookup::SlotForm(int slot, std::string_view key) {
  int& cursor = formCursor_[slot];
  if (!words_.Holds(slot) || cursor < 0 || slotType_[slot] == 0) return std::nullopt;
  const auto& endings = morphology_.Endings();
  std::size_t e = cursor == 0 ? morphology_.FirstEnding(slotType_[slot]) : static_cast<std::size_t>(cursor);
  for (; e > 0 && e < endings.size() && endings[e].form > 0; ++e) {
    if (morphology_.EndingText(endings[e]) != key) continue;
    // Saved before returning, so that the next call goes on behind this ending and finds others
    // with the same text.
    cursor = static_cast<int>(e + 1);
    const UserWord& w = words_[slot];
    const std::string_view record = w.record;
    const auto slash = record.find('/');
    std::string line = w.headword + ",V," + WideEnglish(w.english) + ",";
    // The form's properties go in behind the record's first slash: "A,1/B,2/" gives "A,1/", then
    // the form, then "B,2/". Without a slash the whole record comes first.
    line += record.substr(0, slash == std::string_view::npos ? record.size() : slash + 1);
    line += "J_INF_LEX," + std::string(key) + "/J_INF_NAME," +
            std::string(morphology_.FormName(endings[e].form)) + "/J_POST_NO," +
            std::string(morphology_.RightName(endings[e].right)) + "/";
    line += SubList(morphology_, endings[e].leftSub, "J_SUB_PRE_NO");
    line += SubList(morphology_, endings[e].rightSub, "J_SUB_POST_NO");
    if (slash != std::string_view::npos) line += record.substr(slash + 1);
    return line;
  }
  cursor = -1;
  return std::nullopt;
}

std::optional<std::string> UserWordLookup::Lookup(std::string_view key, bool next) {
  if (!next) {
    cursor_ = 0;
    formCursor_[0] = formCursor_[1] = 0;
  }
  if (cursor_ < 0 || cursor_ >= words_.Count()) return std::nullopt;
  // Asked on every call, so all forms come out before the first ordinary word; a finished slot
  // returns at once.
  for (int slot = 0; slot < 2; ++slot) {
    if (auto line = SlotForm(slot, key)) return line;
  }
  // 0 means that the ordinary words have not been searched yet; FindKey's places start at 2, so
  // the two states cannot be confused.
  if (cursor_ == 0) {
    int position = 0;
    if (!words_.FindKey(key, &position)) {
      cursor_ = -1;
      return std::nullopt;
    }
    cursor_ = position;
  } else if (cursor_ < 2 || words_[cursor_].Key() != key) {
    cursor_ = -1;
    return std::nullopt;
  }
  // Words with equal keys are neighbours, so stepping by one suffices; the next call checks the
  // key again.
  const UserWord& w = words_[cursor_++];
  return w.headword + "," + std::string(ClassSymbol(w.wordClass)) + "," + WideEnglish(w.english) + "," +
         w.record;
}

int PairsDiffer(std::string_view a1, std::string_view b1, std::string_view a2, std::string_view b2) {
  return a1 == b1 && a2 == b2 ? 0 : 1;
}

int ListUserWords(const UserWordDictionary& words, const EngineProfile& profile, std::string_view word,
                  int written) {
  const std::string section = "DIC_DISP\\UDIC";
  std::vector<std::pair<std::string, std::string>> listed;
  for (int i = 1; i <= written && i <= 10; ++i) {
    const std::string value = profile.Get(section, "T" + std::to_string(i), "-", kProfileHitCapacity);
    const auto a = value.find('\x01');
    const auto b = a == std::string::npos ? a : value.find('\x01', a + 1);
    // A value without two separators, such as the default "-", is ignored.
    if (b != std::string::npos) listed.emplace_back(value.substr(0, a), value.substr(a + 1, b - a - 1));
  }
  int number = written;
  int slot = 0;
  // The result is not needed: found or not, `slot` is the first place whose key is not below
  // `word`.
  words.FindKey(word, &slot);
  for (; slot < words.Count(); ++slot) {
    const UserWord& w = words[slot];
    if (std::string_view(w.headword).substr(0, word.size()) != word) break;
    const std::string headword = EucToSjis(w.headword);
    const std::string symbol(ClassSymbol(w.wordClass));
    // Only a word whose key is as long as `word` is checked against the values read back; longer
    // keys are listed unchecked.
    if (w.keyLength == word.size()) {
      bool seen = false;
      for (const auto& [h, c] : listed) seen = seen || PairsDiffer(headword, h, symbol, c) == 0;
      if (seen) continue;
    }
    std::string english = w.english;
    if (w.extraEnglish && (w.wordClass == kVerb || w.wordClass == kSahenVerb)) {
      if (const auto adverb = GetProperty(w.record, "E_ADV")) {
        english += " \x81\x60 " + EucToSjis(NarrowEuc(*adverb));  // "%s ～ %s"
      }
    }
    // Counted before the test, so the twentieth word is still written and a twenty-first sets INFO
    // instead.
    if (++number > 20) {
      profile.Set(section, "INFO", "MORE DATA EXIST.");
      return 20;
    }
    profile.Set(section, "T" + std::to_string(number),
                headword + "\x01" + symbol + "\x01" + english + "\x01");
  }
  return number;
}

}  // namespace classic
