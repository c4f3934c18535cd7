/*
 * Turns the hits that can open a complete analysis of the looked-up word into profile values. Both
 * writers take their words from the same selection and sort them by the dictionary number in each
 * record, so the next lists and reaches in the shared analysis state must be built before either
 * is called. Readings leave as Shift-JIS, with \x01 closing each of their fields. Finish belongs
 * after both writers, because it raises the flags of the subsections they fill.
 */
#include "classic/analyzer/lookup_results.h"

#include "classic/analyzer/dictionary_pickup.h"
#include "classic/analyzer/hit_connections.h"
#include "classic/analyzer/technical_dictionary.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"

namespace classic {

namespace {
// The order matters: index 0 takes system words, 1 user words, and 2 + slot the technical
// dictionary of that slot.
constexpr const char* kSections[] = {"DIC_DISP", "DIC_DISP\\UDIC", "DIC_DISP\\SDIC1", "DIC_DISP\\SDIC2"};
constexpr std::size_t kSystemReadings = 10;
constexpr std::size_t kSystemValueLimit = 253;
constexpr std::size_t kTechnicalValueLimit = 993;
// " ～ " in Shift-JIS, between a verb's English and its adverb.
constexpr const char* kAdverbSeparator = " \x81\x60 ";
}  // namespace

LookupResults::LookupResults(const MorphologyDictionary& dictionary, AnalysisState& state,
                             const EngineProfile& profile)
    : dictionary_(dictionary), state_(state), profile_(profile) {
  for (const char* section : kSections) profile_.ClearSection(section);
}

// Walks the zero-terminated list behind the first next-list reference and keeps the hits whose
// reach equals the sentence length. A hit that cannot be continued to the end is left out.
// References 0 and 1 have no entries to walk, so they give no words.
std::vector<std::size_t> LookupResults::Qualifying() const {
  std::vector<std::size_t> words;
  if (state_.nextList.empty()) return words;
  const std::int32_t head = state_.nextList[0];
  if (head <= kEndOfSentenceList) return words;
  for (std::size_t i = static_cast<std::size_t>(head); i < state_.nextArea.size() && state_.nextArea[i] != 0;
       ++i) {
    const auto h = static_cast<std::size_t>(state_.nextArea[i]);
    if (h < state_.hits.size() && state_.reach[h] == state_.Length()) words.push_back(h);
  }
  return words;
}

std::string LookupResults::English(std::size_t word) {
  std::string english = EucToSjis(NarrowEuc(WordProperty(dictionary_, state_.area, word, "E_LEX")));
  if (dictionary_.CategoryName(state_.area[word].category) == "V") {
    const std::string adverb = WordProperty(dictionary_, state_.area, word, "E_ADV");
    if (!adverb.empty()) english += kAdverbSeparator + EucToSjis(NarrowEuc(adverb));
  }
  return english;
}

int LookupResults::WriteSystemAndUserReadings() {
  std::vector<std::string> retained;
  int user = 0;
  for (std::size_t h : Qualifying()) {
    const auto word = static_cast<std::size_t>(state_.hits[h].word);
    const WordRecord& w = state_.area[word];
    const std::string lexical(state_.area.Lexical(w.lexical));
    if (w.dictionary == kSystemDictionary) {
      if (retained.size() < kSystemReadings &&
          std::find(retained.begin(), retained.end(), lexical) == retained.end())
        retained.push_back(lexical);
    } else if (w.dictionary == kUserDictionary) {
      const std::string value = EucToSjis(lexical) + "\x01" +
                                std::string(dictionary_.CategoryName(w.category)) + "\x01" + English(word) +
                                "\x01";
      profile_.Set(kSections[1], "T" + std::to_string(++user), value);
    }
  }
  std::string moa;
  for (const std::string& lexical : retained) {
    const std::string piece = EucToSjis(lexical) + "\x01";
    // Whole pieces only, so no character is cut in two. The total stays at 252 bytes or less: with
    // 250 bytes held, a piece of 3 ends the loop.
    if (moa.size() + piece.size() >= kSystemValueLimit) break;
    moa += piece;
  }
  profile_.Set(kSections[0], "MOA", moa);
  // The flag follows MOA, so a reader that waits for it finds the value in place.
  profile_.Set(kSections[0], "F", "R");
  return user;
}

void LookupResults::WriteTechnicalReadings(TechnicalDictionary* const technical[2], int written[2]) {
  written[0] = written[1] = 0;
  for (int slot = 0; slot < 2; ++slot) {
    if (!technical[slot] || !technical[slot]->Loaded()) continue;
    const std::string& path = technical[slot]->Path();
    const auto cut = path.find_last_of("\\:/");
    profile_.Set(kSections[2 + slot], "NAME", cut == std::string::npos ? path : path.substr(cut + 1));
  }
  for (std::size_t h : Qualifying()) {
    const auto word = static_cast<std::size_t>(state_.hits[h].word);
    const WordRecord& w = state_.area[word];
    const int id = w.dictionary;
    if (id < kFirstTechnicalDictionary) continue;
    const std::string head = EucToSjis(state_.area.Lexical(w.lexical)) + "\x01" +
                             std::string(dictionary_.CategoryName(w.category)) + "\x01";
    std::string values[2] = {head, head};
    const bool first = id == kFirstTechnicalDictionary || (id >= 40 && id < 60);
    values[first ? 0 : 1] += English(word) + "\x01";
    if (id >= 40) {
      // Numbers 40 to 59 and 60 to 79 share the same slots: 43 and 63 both give slot 3, but their
      // English goes to different sections.
      const auto slot = static_cast<std::size_t>((id - 40) % 20);
      const std::string& items =
          slot < state_.alternatives.size() ? state_.alternatives[slot] : std::string();
      for (std::size_t at = 0; at < items.size();) {
        // The search starts one past `at` because an item keeps the \x01 that opens it. Its second
        // byte then names the section, and its text starts at byte 7.
        std::size_t stop = items.find('\x01', at + 1);
        if (stop == std::string::npos) stop = items.size();
        const std::string item = items.substr(at, stop - at);
        at = stop;
        if (item.size() < 7 || (item[1] != '1' && item[1] != '2')) continue;
        std::string& value = values[item[1] == '1' ? 0 : 1];
        const std::string piece = EucToSjis(item.substr(7)) + "\x01";
        // A piece that would bring the value to 993 bytes is skipped, while a shorter one after it
        // may still fit.
        if (value.size() + piece.size() < kTechnicalValueLimit) value += piece;
      }
    }
    for (int s = 0; s < 2; ++s) {
      // A value no longer than the head gained neither English nor alternatives, so it is not
      // written and uses up no number.
      if (values[s].size() > head.size())
        profile_.Set(kSections[2 + s], "T" + std::to_string(++written[s]), values[s]);
    }
  }
}

void LookupResults::Finish() {
  for (int i = 1; i < 4; ++i) profile_.Set(kSections[i], "F", "R");
}

}  // namespace classic
