// The records of the Japanese-to-English phase dictionaries: the hand-written core (function
// words, counters, set phrases, the grammar's word classes) and the words of EDICT, each
// Japanese headword with the first gloss of its most frequent sense.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/edict_entry.h"
#include "lexicon/word_costs.h"
#include "tools/classic-dict-build/dictionary_writer.h"

namespace classic {

// Past and past participle of the English verbs that do not add -ed.
struct IrregularVerbs {
  std::map<std::string, std::pair<std::string, std::string>> forms;
  // "base past participle" lines; false with the line's number in `why` on a bad line.
  bool Parse(std::string_view text, std::string& why);
};

// The category of the analyzer's tree ("N", "V", "ADJ", ...) that an EDICT sense with these
// part-of-speech tags is found under; nothing for tags the grammar does not take from EDICT.
std::optional<std::string> TreeCategory(const std::vector<std::string>& pos);

// An EDICT gloss as the English word of the grammar: "to " dropped from verbs, nothing for a
// gloss that is not plain English words.
std::optional<std::string> GrammarGloss(std::string_view gloss, std::string_view category);

// The potential form of a godan verb (話す: 話せる) by EDICT's parts of speech; nothing for other
// verbs.
std::optional<std::string> PotentialForm(std::string_view verb, const std::vector<std::string>& pos);

class JeDictionarySource {
 public:
  // `symbol` gives the grammar's symbol id of a category name, nothing when the grammar does not
  // know it.
  // With `costs` (IPADIC's word costs), only words the analyzer can find are kept, and of the
  // words that share a reading the most common one is found by it.
  JeDictionarySource(std::function<std::optional<std::uint16_t>(const std::string&)> symbol,
                     const IrregularVerbs& verbs, const lexicon::WordCosts* costs = nullptr)
      : symbol_(std::move(symbol)), verbs_(verbs), costs_(costs) {}

  // Core lines (UTF-8): "PHASE HEADWORD CATEGORY PROPERTY=VALUE ..." with PHASE one of A T G M,
  // "_" for a blank inside a value and "," between the values of a set. Core records come
  // before every EDICT record of their key. False with "line: reason" in `why`.
  bool AddCore(std::string_view text, std::string& why);
  // One EDICT entry (UTF-8 texts). Entries marked common are preferred; among the rest the
  // first in the file wins.
  void AddEdict(const lexicon::EdictEntry& entry);

  // Names of people and places from IPADIC's CSV rows (UTF-8: surface, ids, cost, part of
  // speech, ..., reading): each keeps its reading in Latin letters as E_NAME, with E_NAMEKIND
  // SURNAME, GIVEN, NAME or PLACE; a name EDICT and the core do not have is found with that as
  // its English. Rows that are not names, or malformed, are skipped.
  void AddNames(std::string_view csv);

  // The records of a phase (0 A, 1 T, 2 G, 3 M) in the writer's form, Japanese in EUC-JP and
  // English in full-width EUC-JP as the word builders expect.
  // A word with other renderings carries B_FLAG 1, so that the driver offers them.
  std::vector<PhaseRecord> Records(int phase) const;
  std::size_t EdictWords() const { return edict_.size(); }
  // The alternatives dictionary: for each EDICT word with other renderings in its category (the
  // further glosses of its senses), one item holding them separated by NUL, the way the driver
  // hands a list to the client. Keyed by the EUC-JP headword and the category's symbol id;
  // headwords longer than a key holds are left out.
  std::vector<AlternativesEntry> Alternatives() const;

 private:
  struct Word {
    std::vector<std::pair<std::string, std::vector<std::string>>> properties;
    int rank = 0;                           // lower is better
    std::vector<std::string> alternatives;  // plain English, the E_LEX one not among them
  };
  using Key = std::pair<std::string, std::uint16_t>;  // EUC-JP headword, category id
  void AddEdictWord(const std::string& headword, const std::string& category, const std::string& english,
                    int rank, const std::vector<std::string>& alternatives, bool intransitive = false);
  // A potential form found from its verb, FEAT POTENTIAL: a common verb's potential goes before
  // the uncommon words EDICT spells the same way (話せる: can speak, not "be understanding").
  void AddPotential(const std::string& headword, const std::string& english, int rank);
  static constexpr int kPotentialRank = 500000;

  std::function<std::optional<std::uint16_t>(const std::string&)> symbol_;
  const IrregularVerbs& verbs_;
  const lexicon::WordCosts* costs_;
  std::vector<PhaseRecord> core_[4];
  std::set<Key> coreKeys_;
  std::map<Key, Word> edict_;
  // A core word of the T phase keeps its English, and EDICT's renderings of it besides that one
  // become its alternatives.
  std::map<Key, std::string> coreEnglish_;        // full-width EUC-JP, as in the record
  std::map<std::string, std::string> coreVerbs_;  // UTF-8 headword: plain English
  std::map<Key, Word> coreAlternatives_;
  struct Name {
    std::string latin, kind;
    int cost = 0;
  };
  std::map<std::string, Name> names_;  // by EUC-JP surface
};

// UTF-8 to EUC-JP (through code page 932); nothing when a character has no EUC-JP form.
std::optional<std::string> Utf8ToEuc(std::string_view utf8);
// ASCII English to full-width EUC-JP, blanks as the ideographic space.
std::string WideEnglish(std::string_view ascii);

}  // namespace classic
