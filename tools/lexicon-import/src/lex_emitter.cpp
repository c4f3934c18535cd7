#include "lexicon/lex_emitter.h"

#include <algorithm>
#include <cmath>

#include "lexicon/english_inflection.h"
#include "lexicon/wordnet.h"

namespace lexicon {
namespace {

constexpr std::size_t kChoices = 3;

// The semantic class of a noun by the WordNet lexicographer file of its first sense.
const char* NounClass(int file) {
  static const char* const kClasses[] = {
      "entity",         "act",   "animal",     "artifact",  "attribute",  "body_part", "cognition",
      "communication",  "event", "feeling",    "food",      "collection", "place",     "motive",
      "natural_object", "human", "nat_phenom", "plant",     "possession", "process",   "quantity",
      "relation",       "shape", "state",      "substance", "time"};
  return file >= 3 && file <= 28 ? kClasses[file - 3] : nullptr;
}

// Finer classes the transfer rules choose words by (play baseball: する, play the violin: 弾く;
// have a sister: いる), each a WordNet synset named by a lemma and its lexicographer file, whose
// hyponyms belong to the class.
struct Anchor {
  const char* lemma;
  int file;
  const char* cls;
};
constexpr Anchor kAnchors[] = {
    {"musical_instrument", 6, "instrument"},
    {"sport", 4, "game"},
    {"game", 4, "game"},
    {"relative", 18, "kin"},
    {"vehicle", 6, "vehicle"},
    {"language", 10, "language"},
    {"beverage", 13, "drink"},
    {"building", 6, "building"},
};

// The class text of a noun sense: its lexicographer file's class, then the finer classes.
std::string SenseClasses(const WordNet& wordnet, const char* fileClass, std::uint32_t synset) {
  std::string out = fileClass;
  if (synset == 0) return out;
  for (const Anchor& a : kAnchors) {
    if ((" " + out + " ").find(std::string(" ") + a.cls + " ") != std::string::npos) continue;
    if (wordnet.NounIsA(synset, a.lemma, a.file)) out += std::string(" ") + a.cls;
  }
  return out;
}

bool Inflects(const std::string& headword) {
  for (char c : headword)
    if (!((c >= 'a' && c <= 'z') || c == ' ' || c == '-')) return false;
  return true;
}

std::string Quoted(const std::string& text) {
  bool plain = !text.empty() && text[0] != '=' && text[0] != '@';
  for (char c : text)
    if (c == ' ' || c == '\t' || c == '\r' || c == '#' || c == '"' || c == '\\') plain = false;
  if (plain) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void Cf(std::ostream& out, const std::string& form, const char* symbol, const char* preset,
        EmitCounts& counts) {
  // Words that are also record attributes are quoted with the whole form; a phrase names its
  // symbol, so that its last word is never read as one.
  bool keyword = false;
  for (const char* k : {"hidden", "nobegin", "noend", "domain-only"}) {
    const std::string w = std::string(" ") + k + " ";
    keyword = keyword || (" " + form + " ").find(w) != std::string::npos;
  }
  if (keyword)
    out << "    cf \"" << form << '"';
  else
    out << "    cf " << form;
  if (!keyword && form.find(' ') != std::string::npos) out << ' ' << symbol;
  out << " t=@" << preset << "\n";
  ++counts.conjugated;
}

// `sem`: the class of nouns whose sense is unknown (the word's first sense, `firstSynset`), null
// for the other parts of speech.
void Paraphrases(std::ostream& out, const std::vector<const Candidate*>& chosen, const char* sem,
                 EmitCounts& counts, const WordNet* wordnet = nullptr, std::uint32_t firstSynset = 0) {
  bool some_general = false;
  for (const Candidate* c : chosen) some_general = some_general || c->domains.empty() || c->general;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const Candidate& c = *chosen[i];
    out << "    = " << Quoted(c.japanese.text) << " :" << c.japanese.tag;
    if (int rank = ChoiceRank(i)) out << " rank=" << rank;
    if (!c.domains.empty()) {
      out << " domains=";
      bool first = true;
      for (int d : c.domains) {
        out << (first ? "" : ",") << d;
        first = false;
      }
      // Only a word that has no general sense is kept for its field: ネットワーク is a general
      // word that computing also uses, not one that only computing may choose.
      if (some_general && !c.general) out << " domain-only";
    }
    const char* own = sem && c.nounFile ? NounClass(c.nounFile) : nullptr;
    if (sem) {
      const std::uint32_t synset = own ? c.nounSynset : firstSynset;
      const char* fileClass = own ? own : sem;
      out << " sem=\"N " << (wordnet ? SenseClasses(*wordnet, fileClass, synset) : fileClass) << "\"";
    }
    out << "\n";
    ++counts.paraphrases;
  }
}

void Record(std::ostream& out, const char* symbol, const char* preset,
            const std::vector<const Candidate*>& chosen, EmitCounts& counts) {
  bool common = false;
  for (const Candidate* c : chosen) common = common || c->common;
  out << "  " << symbol << "  t=@" << preset;
  if (!common) out << " p=-617";
  out << "\n";
  ++counts.readings;
}

// The best choices; `against` lowers candidates by one mark (a transitive Japanese verb for an
// intransitive reading), which reorders them but drops none.
std::vector<const Candidate*> Best(const Reading& r, double (*against)(const Candidate&) = nullptr) {
  std::vector<const Candidate*> all;
  for (const Candidate& c : r.candidates) all.push_back(&c);
  auto score = [&](const Candidate* c) { return c->score - (against ? against(*c) : 0.0); };
  std::stable_sort(all.begin(), all.end(),
                   [&](const Candidate* a, const Candidate* b) { return score(a) > score(b); });
  if (all.size() > kChoices) all.resize(kChoices);
  return all;
}

void Verb(std::ostream& out, const std::string& headword, const Reading& r, const WordNet& wordnet,
          EmitCounts& counts) {
  VerbValency v = wordnet.Valency(headword);
  // EDICT's vt/vi of the best Japanese verbs: 終える (vt) makes "finish" transitive too.
  for (const Candidate* c : Best(r)) {
    v.transitive = v.transitive || (c->transitive && !c->intransitive);
    v.intransitive = v.intransitive || (c->intransitive && !c->transitive);
  }
  if (!v.transitive && !v.intransitive) v.transitive = true;
  const bool inflects = Inflects(headword);
  const VerbForms forms = InflectVerb(wordnet, headword);
  auto one = [&](const char* symbol, const char* base, double (*against)(const Candidate&)) {
    const auto chosen = Best(r, against);
    Record(out, symbol, base, chosen, counts);
    if (inflects) {
      Cf(out, forms.third, symbol, "TRANS_3RD", counts);
      if (forms.participle.empty()) {
        Cf(out, forms.past, symbol, "TRANS_PPL", counts);
      } else {
        Cf(out, forms.past, symbol, "TRANS_PAST", counts);
        Cf(out, forms.participle, symbol, "TRANS_PPL_ONLY", counts);
      }
      Cf(out, forms.gerund, symbol, "TRANS_GERUND", counts);
    }
    Paraphrases(out, chosen, nullptr, counts);
  };
  if (v.transitive && v.intransitive) {
    // Japanese often has a pair (開ける / 開く): each reading puts first the verb EDICT marks for
    // its side. Only an order: the Japanese side's transitivity is not the English one's
    // (答える is intransitive, yet answers "answer the question").
    one("VT01", "trans.", [](const Candidate& c) { return c.intransitive && !c.transitive ? 1.5 : 0.0; });
    one("VI01", "intr.", [](const Candidate& c) { return c.transitive && !c.intransitive ? 1.5 : 0.0; });
  } else if (v.transitive) {
    one("VT01", "trans.", nullptr);
  } else {
    one("VI01", "intr.", nullptr);
  }
}

WordNetPos PosOf(Family f) {
  switch (f) {
    case Family::kNoun:
      return WordNetPos::kNoun;
    case Family::kVerb:
      return WordNetPos::kVerb;
    case Family::kAdj:
      return WordNetPos::kAdj;
    case Family::kAdv:
      return WordNetPos::kAdv;
  }
  return WordNetPos::kNoun;
}

// The reading as a reader expects it. A part of speech the tagged corpus never saw the word in,
// while it saw it often in another, is one no reader expects: the nouns "go" (囲碁) and "know"
// (ノウ) go; seen less often, only the katakana renderings of the word go. Empty when nothing
// is left.
Reading Expected(const std::string& headword, Family family, const Reading& reading, const WordNet& wordnet) {
  if (wordnet.TagCount(PosOf(family), headword) > 0) return reading;
  int other = 0;
  for (Family f : {Family::kNoun, Family::kVerb, Family::kAdj, Family::kAdv})
    if (f != family) other = std::max(other, wordnet.TagCount(PosOf(f), headword));
  if (other >= 100) return {};
  if (other < 10) return reading;
  Reading kept;
  for (const Candidate& c : reading.candidates)
    if (!c.katakana) kept.candidates.push_back(c);
  return kept;
}

}  // namespace

int ChoiceRank(std::size_t n) {
  return static_cast<int>(std::lround(std::log10(1.0 / static_cast<double>(n + 1)) * 2048));
}

EmitCounts EmitLexicon(const EnglishLexicon& lexicon, const WordNet& wordnet, const CoreCoverage& core,
                       std::ostream& out) {
  EmitCounts counts;
  for (const auto& [headword, word] : lexicon) {
    bool started = false;
    for (const auto& [family, all] : word.readings) {
      if (core.Covers(headword, family)) {
        ++counts.left_to_core;
        continue;
      }
      const Reading reading = Expected(headword, family, all, wordnet);
      if (reading.candidates.size() < all.candidates.size()) ++counts.unexpected;
      if (reading.candidates.empty()) continue;
      if (!started) {
        out << "\n" << headword << "\n";
        ++counts.headwords;
        started = true;
      }
      switch (family) {
        case Family::kNoun: {
          auto chosen = Best(reading);
          Record(out, "N", "sb.", chosen, counts);
          if (Inflects(headword)) Cf(out, NounPlural(wordnet, headword), "N", "PL_N", counts);
          auto file = wordnet.NounFile(headword);
          Paraphrases(out, chosen, file ? NounClass(*file) : nullptr, counts, &wordnet,
                      wordnet.FirstNounSynset(headword));
          break;
        }
        case Family::kVerb:
          Verb(out, headword, reading, wordnet, counts);
          break;
        case Family::kAdj: {
          const auto chosen = Best(reading);
          Record(out, "ADJ", "adj.", chosen, counts);
          // A form that is a common word of its own (number is no form of numb here) is left
          // to it; an uncommon one (warmer: ウォーマー) stands beside the form.
          const AdjectiveForms forms = CompareAdjective(wordnet, headword);
          auto own_word = [&](const std::string& form) {
            auto it = lexicon.find(form);
            if (it != lexicon.end())
              for (const auto& [f, r] : it->second.readings)
                for (const Candidate& c : r.candidates)
                  if (c.common) return true;
            for (Family f : {Family::kNoun, Family::kVerb, Family::kAdj, Family::kAdv})
              if (core.Covers(form, f)) return true;
            return false;
          };
          if (!forms.comparative.empty() && !own_word(forms.comparative))
            Cf(out, forms.comparative, "ADJ", "adj.more", counts);
          if (!forms.superlative.empty() && !own_word(forms.superlative))
            Cf(out, forms.superlative, "ADJ", "adj.most", counts);
          Paraphrases(out, chosen, nullptr, counts);
          break;
        }
        case Family::kAdv: {
          const auto chosen = Best(reading);
          Record(out, "ADV", "adv.", chosen, counts);
          Paraphrases(out, chosen, nullptr, counts);
          break;
        }
      }
    }
  }
  return counts;
}

}  // namespace lexicon
