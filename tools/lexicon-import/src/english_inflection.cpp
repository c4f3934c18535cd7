#include "lexicon/english_inflection.h"

#include "lexicon/wordnet.h"

namespace lexicon {
namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// -s / -es / -ies, for plurals and third persons alike.
std::string AddS(std::string_view w) {
  std::string s(w);
  if (EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") || EndsWith(w, "sh"))
    return s + "es";
  if (w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2])) return s.substr(0, s.size() - 1) + "ies";
  return s + "s";
}

std::string AddEd(std::string_view w) {
  std::string s(w);
  if (EndsWith(w, "e")) return s + "d";
  if (w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2])) return s.substr(0, s.size() - 1) + "ied";
  return s + "ed";
}

std::string AddIng(std::string_view w) {
  std::string s(w);
  if (EndsWith(w, "ie")) return s.substr(0, s.size() - 2) + "ying";
  if (EndsWith(w, "e") && !EndsWith(w, "ee") && !EndsWith(w, "ye") && !EndsWith(w, "oe") && w.size() > 2)
    return s.substr(0, s.size() - 1) + "ing";
  return s + "ing";
}

// WordNet keeps phrases with underscores; headwords have spaces.
std::string Spaced(std::string s) {
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

// Vowel groups, a final silent e not counted (large, nice), y a vowel after a consonant.
int Syllables(std::string_view w) {
  int groups = 0;
  bool in_vowel = false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const bool vowel = IsVowel(w[i]) || (w[i] == 'y' && i > 0 && !IsVowel(w[i - 1]));
    if (vowel && !in_vowel) ++groups;
    in_vowel = vowel;
  }
  if (w.size() > 2 && w.back() == 'e' && !IsVowel(w[w.size() - 2]) && w[w.size() - 2] != 'l' && groups > 1)
    --groups;
  return groups;
}

}  // namespace

AdjectiveForms CompareAdjective(const WordNet& wordnet, std::string_view adjective) {
  AdjectiveForms f;
  if (adjective.empty() ||
      adjective.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
    return f;
  for (const auto& form : wordnet.Irregular(WordNetPos::kAdj, adjective)) {
    if (EndsWith(form, "est") && f.superlative.empty()) f.superlative = form;
    if (!EndsWith(form, "est") && f.comparative.empty()) f.comparative = form;
  }
  // An irregular adjective has no regular forms beside its own (good: no gooder).
  if (!f.comparative.empty() || !f.superlative.empty()) return f;
  const bool y_ending =
      adjective.size() >= 2 && adjective.back() == 'y' && !IsVowel(adjective[adjective.size() - 2]);
  const int syllables = Syllables(adjective);
  // Of two syllables, those in -y, -ow, consonant + -le and -er compare so too (happier, narrower, simpler).
  const bool two_that_compare =
      syllables == 2 &&
      (y_ending || EndsWith(adjective, "ow") ||
       (EndsWith(adjective, "le") && adjective.size() > 2 && !IsVowel(adjective[adjective.size() - 3])) ||
       EndsWith(adjective, "er"));
  if (syllables != 1 && !two_that_compare) return f;
  std::string stem(adjective);
  std::string er = "er", est = "est";
  if (y_ending) {
    stem.back() = 'i';
  } else if (stem.back() == 'e') {
    er = "r";
    est = "st";
  }
  f.comparative = stem + er;
  f.superlative = stem + est;
  return f;
}

std::string NounPlural(const WordNet& wordnet, std::string_view noun) {
  auto irregular = wordnet.Irregular(WordNetPos::kNoun, noun);
  if (!irregular.empty()) return Spaced(irregular.front());
  std::size_t space = noun.rfind(' ');
  if (space != std::string_view::npos) {
    return std::string(noun.substr(0, space + 1)) + NounPlural(wordnet, noun.substr(space + 1));
  }
  return AddS(noun);
}

VerbForms InflectVerb(const WordNet& wordnet, std::string_view verb) {
  std::size_t space = verb.find(' ');
  if (space != std::string_view::npos && wordnet.Irregular(WordNetPos::kVerb, verb).empty()) {
    VerbForms head = InflectVerb(wordnet, verb.substr(0, space));
    std::string rest(verb.substr(space));
    VerbForms out{head.third + rest, head.past + rest, head.participle.empty() ? "" : head.participle + rest,
                  head.gerund + rest};
    return out;
  }
  VerbForms f{AddS(verb), AddEd(verb), "", AddIng(verb)};
  // singe, swinge: without their e they would be sing and swing (WordNet even lists singing
  // under singe), so they keep it: singeing.
  const bool keepsE =
      EndsWith(verb, "nge") && wordnet.Has(WordNetPos::kVerb, verb.substr(0, verb.size() - 1));
  if (keepsE) f.gerund = std::string(verb) + "ing";
  if (EndsWith(verb, "o") && !EndsWith(verb, "oo")) f.third = std::string(verb) + "es";
  std::vector<std::string> past;
  for (auto& form : wordnet.Irregular(WordNetPos::kVerb, verb)) {
    std::string s = Spaced(form);
    if (EndsWith(s, "ing")) {
      if (!keepsE) f.gerund = s;
    } else if (s == f.third)
      continue;
    else
      past.push_back(s);
  }
  if (past.size() == 1) {
    f.past = past[0];
  } else if (past.size() >= 2) {
    // Of two forms the participle is the one in -n or -ne (eaten, seen, gone, done); when both or
    // neither end so, the one with the later vowel (began/begun, sang/sung, drank/drunk).
    auto in_n = [](const std::string& s) { return EndsWith(s, "n") || EndsWith(s, "ne"); };
    std::size_t ppl = 0;
    if (in_n(past[0]) != in_n(past[1]))
      ppl = in_n(past[1]) ? 1 : 0;
    else
      ppl = past[1] > past[0] ? 1 : 0;
    f.past = past[1 - ppl];
    f.participle = past[ppl];
  }
  return f;
}

}  // namespace lexicon
