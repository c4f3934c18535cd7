/*
 * Finds the dictionary paraphrases that could stand in for one translated word and hands them to a
 * callback, the one now in the translation first. SynthesizeAlternateWords collects candidates
 * from the lookup into a shared context, and each later pass works on that one vector. A pass
 * drops a candidate by clearing its text, not by erasing it, so the indexes kept in `current` and
 * in the particle groups stay valid while the passes run. The sort moves the candidates, so it
 * comes last, and from then on only the groups' words are used.
 */
#include "engine/transfer/alternates/alternate_words.h"

#include <algorithm>

#include "engine/analysis/grammar/fine_pos_paraphrase_text.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/analysis/grammar/word_classes.h"
#include "engine/dictionary/forms/form_classes.h"
#include "engine/dictionary/model/kind_codes.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"
#include "engine/transfer/alternates/candidate_facts.h"
#include "engine/transfer/conjugation/inflection.h"
#include "engine/transfer/tree/reading_facts.h"

namespace ej {

namespace {

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

// A run of whitespace counts as one separator and none at the ends yields an empty word: " up  to
// " gives "up" and "to".
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsAsciiSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsAsciiSpace(text[i])) ++i;
    // Start and end meet only when trailing whitespace ran to the end of the text.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// The phrase without its headword: "take off" with a particle start of 5 gives "off". A candidate
// without a phrase gives an empty string.
std::string ParticleText(const AlternateCandidate& candidate) {
  // Clamped before the cast, since a negative start would turn into a huge unsigned one.
  const auto start = static_cast<std::size_t>(std::max<std::int16_t>(candidate.particleStart, 0));
  return start < candidate.phrase.size() ? candidate.phrase.substr(start) : std::string();
}

// The place of `word` among `among` at or after `from`; the size of `among` when it is not there.
std::size_t PlaceFrom(const std::vector<std::string>& among, std::size_t from, const std::string& word) {
  // The clamp keeps the iterator inside the vector; a `from` at or past the end searches nothing
  // and yields the size.
  const auto it =
      std::find(among.begin() + static_cast<std::ptrdiff_t>(std::min(from, among.size())), among.end(), word);
  return static_cast<std::size_t>(it - among.begin());
}

// Whether `words` occur in order among `among`, each searched for after the previous one.
bool OccurInOrder(const std::vector<std::string>& words, const std::vector<std::string>& among) {
  std::size_t from = 0;
  for (const std::string& w : words) {
    const std::size_t place = PlaceFrom(among, from, w);
    if (place == among.size()) return false;
    // Stepping past the match keeps one word from serving twice: "up up" does not occur in a group
    // that holds a single "up".
    from = place + 1;
  }
  // An empty list of words also ends here, so it occurs in any group.
  return true;
}

// The place of each word among `among`, each searched for after the last one found; the size of
// `among` for a word that is not there.
std::vector<std::size_t> PlacesInGroup(const std::vector<std::string>& words,
                                       const std::vector<std::string>& among) {
  std::vector<std::size_t> places;
  std::size_t from = 0;
  for (const std::string& w : words) {
    places.push_back(PlaceFrom(among, from, w));
    // A missing word leaves the search where it was, so later words can still be found: "x to"
    // among "up to" gives 2, 1, where 2 is the size and means absent.
    if (places.back() != among.size()) from = places.back() + 1;
  }
  return places;
}

bool InGroup(const std::vector<ParticleGroup>& groups, int candidate) {
  return std::any_of(groups.begin(), groups.end(),
                     [&](const ParticleGroup& g) { return g.candidate == candidate; });
}

std::string HeadwordOf(const AlternateCandidate& candidate) { return ReadingHeadword(candidate.finePOS); }

// The class is only carried along to the emitted alternative; CompareCandidates does not sort by
// it.
int PriorityClassOf(const FinePOS_EX& reading) {
  const int mark = ReadingPriorityMark(reading);
  if (mark == kPartOfSpeechPriorityMark) return 1;
  if (mark == kTopPriorityMark) return 2;
  return 0;
}

// The reading of P as the context's dictionary holds it: P itself when the entry comes back
// unchanged, else the copy's paraphrase with P's identifier.
AlternateReading ReadingInContext(const Dictionary_EX& dictionary, const FinePOS_EX& f,
                                  const Paraphrase_EX& p) {
  const Entry_EX entry = f.Entry();
  const Entry_EX held = RewritingCompositeDictionary::AddWord(dictionary, entry);
  if (held.IsNull() || held.Rep() == entry.Rep()) return {f, p};
  // The held entry has readings and paraphrases of its own, so the paraphrase is matched by
  // identifier and the first match wins.
  const std::int32_t id = ParaphraseId(p);
  for (ForwardIterator<FinePOS_EX> fi = held.FinePOSes(); !fi.AtEnd(); fi.Advance()) {
    const FinePOS_EX candidateReading = fi.Current();
    for (ForwardIterator<Paraphrase_EX> pi = candidateReading.Paraphrases(); !pi.AtEnd(); pi.Advance()) {
      if (ParaphraseId(pi.Current()) == id) return {candidateReading, pi.Current()};
    }
  }
  // A null reading makes the caller fall back on its own reading and paraphrase, and rules out
  // admission as a learned paraphrase.
  return {};
}

// Appends one candidate for each paraphrase of the reading that has text and is admitted, either
// because it is learned or because the reading's derived class equals the source word's. The
// phrase is built once from the reading and shared by all its paraphrases.
void CollectCandidates(SynthesisContext& context, const Entry_EX& entry, const FinePOS_EX& f,
                       int sourceDerivedClass) {
  if (ReadingIsHidden(f)) return;
  const GrammarCode symbol = ReadingGrammarSymbol(f);
  const bool posMatch = DerivedClassOfSymbol(symbol) == sourceDerivedClass;

  std::string phrase;
  std::int16_t particleStart = 0;
  const std::array<std::string, 3> items = ReadingItems(f);
  for (std::size_t i = 1; i <= 2; ++i) {
    const std::string& item = items[i];
    // Only items that begin with a lowercase ASCII letter join the phrase; with none, the phrase
    // stays empty and the candidate counts as having no particles.
    if (item.empty() || !IsLowerAscii(item[0])) continue;
    if (phrase.empty()) {
      phrase = entry.Headword();
      // Set once, at the first accepted item, and one past the headword to skip the space added
      // next. Headword "run" with item "out_of" gives "run out of" and a start of 4; a second item
      // only lengthens the particle text.
      particleStart = static_cast<std::int16_t>(phrase.size() + 1);
    }
    phrase += ' ';
    std::string words = item;
    std::replace(words.begin(), words.end(), '_', ' ');
    phrase += words;
  }
  const SenseTag tag = SenseTagOfFinePOS(f);

  for (ForwardIterator<Paraphrase_EX> pi = f.Paraphrases(); !pi.AtEnd(); pi.Advance()) {
    const Paraphrase_EX p = pi.Current();
    TargetSymbol target = 0;
    if (FinePOSParaphraseText(p, &target).empty()) continue;
    const std::string text = ParaphraseDisplayText(p);
    if (text.empty()) continue;
    const AlternateReading reading = ReadingInContext(context.dictionary, f, p);
    // 0 marks a learned paraphrase, 1 a class match, -1 neither. Learned is tested first, so a
    // learned paraphrase keeps 0 even when its class matches, and the two passes that drop only
    // candidates marked 1 leave it alone.
    int admitted = -1;
    if (!reading.IsNull() && IsLearnedParaphrase(reading.finePOS, reading.paraphrase)) {
      admitted = 0;
    } else if (posMatch) {
      admitted = 1;
    }
    if (admitted < 0) continue;

    AlternateCandidate c;
    c.symbol = symbol;
    c.text = text;
    c.phrase = phrase;
    c.particleStart = phrase.empty() ? 0 : particleStart;
    c.formClass = JapaneseFormClassNumber(std::string(":") + TargetSymbolName(target));
    c.tag = tag;
    // The reading and paraphrase come from the context's copy where there is one; symbol, phrase,
    // tag and priority class come from the reading that was looked up.
    c.finePOS = reading.IsNull() ? f : reading.finePOS;
    c.paraphrase = reading.IsNull() ? p : reading.paraphrase;
    c.priorityClass = PriorityClassOf(f);
    c.jpWordClass =
        static_cast<std::int16_t>(TargetSymbolWordClass(static_cast<TargetSymbol>(ParaphraseJapanesePos(p))));
    c.posMatch = admitted;
    context.candidates.push_back(std::move(c));
  }
}

EmittedAlternative EmissionOf(const AlternateCandidate& c) {
  EmittedAlternative e;
  e.kindCode = CandidateKindCode(c);
  e.userDictionary = IsUserMadeKindCode(e.kindCode);
  e.text = c.text;
  e.phrase = c.phrase;
  e.formClass = c.formClass;
  e.tag = c.tag;
  e.priorityClass = c.priorityClass;
  e.posMatch = c.posMatch;
  e.reading = {c.finePOS, c.paraphrase};
  return e;
}

// The index of the first group whose words hold the candidate's particle words in order; the
// group count when none does.
std::size_t GroupOf(const std::vector<std::string>& words, const std::vector<ParticleGroup>& groups) {
  // The first match wins, so a group's place is also its rank in the sort, with the current
  // candidate's group at 0.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (OccurInOrder(words, groups[g].words)) return g;
  }
  return groups.size();
}

}  // namespace

// Both passes that remove repeated texts compare this code, so equal texts from dictionaries of
// different kinds do not displace each other.
std::uint16_t CandidateKindCode(const AlternateCandidate& candidate) {
  return ReadingDictionaryKind(candidate.finePOS);
}

std::vector<std::string> ParticleWords(const AlternateCandidate& candidate) {
  return SplitWords(ParticleText(candidate));
}

// Clears a class-matched candidate when another with the same text and kind code has a more
// specific tag. A plain tag yields to any tag that is not plain; a strong tag yields only to one
// that is neither plain nor strong. Two plain or two strong candidates both stay.
void RemoveSupersededCandidates(std::vector<AlternateCandidate>& candidates) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    AlternateCandidate& p = candidates[i];
    if (p.text.empty() || p.posMatch != 1) continue;
    if (!IsPlainSenseTag(p.tag) && !IsStrongSenseTag(p.tag)) continue;
    for (std::size_t j = 0; j < candidates.size(); ++j) {
      const AlternateCandidate& q = candidates[j];
      if (j == i || q.text.empty() || q.text != p.text) continue;
      if (CandidateKindCode(q) != CandidateKindCode(p) || IsPlainSenseTag(q.tag)) continue;
      if (IsPlainSenseTag(p.tag) || !IsStrongSenseTag(q.tag)) {
        p.text.clear();
        break;
      }
    }
  }
}

// Picks the live candidate whose text shares the longest run of leading bytes with the base form.
// An equal text earns one more: for base form "abc", "abd" scores 2, "abcd" 3 and "abc" 4, so the
// exact text beats a longer one that contains it.
int FindCurrentCandidate(const std::vector<AlternateCandidate>& candidates, std::string_view baseForm,
                         std::uint32_t sourcePartOfSpeech) {
  int best = -1;
  // Below any real score, so the first live candidate is taken even at 0. The result is therefore
  // -1 only when no candidate is live, and a tie below always finds a valid `best`.
  int bestScore = -1;
  bool bestMatches = false;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const AlternateCandidate& c = candidates[i];
    if (c.text.empty()) continue;
    int score = 0;
    while (static_cast<std::size_t>(score) < c.text.size() &&
           static_cast<std::size_t>(score) < baseForm.size() && c.text[score] == baseForm[score])
      ++score;
    if (c.text == baseForm) ++score;
    const bool matches = GrammarSymbolCode(static_cast<GrammarCode>(c.symbol)) == sourcePartOfSpeech;
    bool replace = score > bestScore;
    // On a tie, a candidate with the source's part of speech replaces one without it, and a
    // non-matching one with a phrase replaces one that has none. Otherwise the earlier candidate
    // stays.
    if (score == bestScore) {
      if (matches && !bestMatches) {
        replace = true;
      } else if (!matches && candidates[best].phrase.empty() && !c.phrase.empty()) {
        replace = true;
      }
    }
    if (replace) {
      best = static_cast<int>(i);
      bestScore = score;
      bestMatches = matches;
    }
  }
  return best;
}

// Collects the particle sequences the current translation can go with: the current candidate's own
// first, then those of live candidates with the same text and symbol. It must run before the
// current candidate's text is cleared, because the others are compared with that text.
std::vector<ParticleGroup> BuildParticleGroups(const std::vector<AlternateCandidate>& candidates,
                                               int current) {
  std::vector<ParticleGroup> groups;
  if (current < 0 || static_cast<std::size_t>(current) >= candidates.size()) return groups;
  const AlternateCandidate& cur = candidates[current];
  if (cur.phrase.empty()) {
    // One group without words tells FilterByParticles that the current candidate takes no
    // particles.
    groups.push_back({current, {}});
    return groups;
  }
  std::vector<std::string> texts;
  auto add = [&](int index) {
    const std::string particles = ParticleText(candidates[index]);
    // Groups are unique by particle text and keep the first index. This also skips the current
    // candidate when the loop below reaches it again.
    if (std::find(texts.begin(), texts.end(), particles) != texts.end()) return;
    texts.push_back(particles);
    groups.push_back({index, SplitWords(particles)});
  };
  add(current);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const AlternateCandidate& c = candidates[i];
    if (c.text.empty() || c.phrase.empty() || c.text != cur.text || c.symbol != cur.symbol) continue;
    add(static_cast<int>(i));
  }
  return groups;
}

// Judges how well a headword's capitals fit the source word. An exact match fits; a difference in
// case alone does not, as with "Polish" and "polish". Different words fit when both or neither
// begin with an ASCII capital, so "ran" fits "run" but "Ran" does not.
bool HeadwordMatchesSource(std::string_view sourceWord, std::string_view headword) {
  if (sourceWord == headword) return true;
  const bool sameIgnoringCase =
      sourceWord.size() == headword.size() &&
      std::equal(sourceWord.begin(), sourceWord.end(), headword.begin(), [](char a, char b) {
        auto lower = [](char c) { return IsUpperAscii(c) ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
      });
  // Has to precede the first-letter test, which would accept "USA" against "Usa".
  if (sameIgnoringCase) return false;
  const bool sourceUpper = !sourceWord.empty() && IsUpperAscii(sourceWord.front());
  const bool headwordUpper = !headword.empty() && IsUpperAscii(headword.front());
  return sourceUpper == headwordUpper;
}

namespace {

// Which of two duplicates to drop: true for i, false for j.
bool DropFirstOfDuplicates(const AlternateCandidate& ci, bool iGrouped, const AlternateCandidate& cj,
                           bool jGrouped, std::int32_t groupSymbol, std::string_view sourceWord) {
  // The caller skips pairs where both are grouped, so at most one is here. The grouped one stays,
  // as a group refers to it by index.
  if (jGrouped) return true;
  if (iGrouped) return false;
  // Zero means there is no current candidate's symbol to prefer.
  if (groupSymbol != 0) {
    if (cj.symbol == groupSymbol && ci.symbol != groupSymbol) return true;
    if (ci.symbol == groupSymbol && cj.symbol != groupSymbol) return false;
  }
  const bool iHead = HeadwordMatchesSource(sourceWord, HeadwordOf(ci));
  const bool jHead = HeadwordMatchesSource(sourceWord, HeadwordOf(cj));
  if (iHead && !jHead) return false;
  if (jHead && !iHead) return true;
  const bool iDemoted = ParaphraseDemoteFlag(ci.paraphrase) || ReadingDemoteFlag(ci.finePOS);
  const bool jDemoted = ParaphraseDemoteFlag(cj.paraphrase) || ReadingDemoteFlag(cj.finePOS);
  if (iDemoted && !jDemoted) return true;
  if (jDemoted && !iDemoted) return false;
  const std::int16_t iRank = ReadingRankNumber(ci.finePOS);
  const std::int16_t jRank = ReadingRankNumber(cj.finePOS);
  // The lower rank number is dropped: with 3 for i and 5 for j, i goes. Paraphrase ranks below
  // work the same way.
  if (iRank != jRank) return iRank < jRank;
  const std::int16_t iParaphraseRank = ParaphraseRankNumber(ci.paraphrase);
  const std::int16_t jParaphraseRank = ParaphraseRankNumber(cj.paraphrase);
  if (iParaphraseRank != jParaphraseRank) return iParaphraseRank < jParaphraseRank;
  // A full tie drops j, so the earlier candidate survives.
  return false;
}

}  // namespace

// Compares each live class-matched candidate with those after it and keeps one of each pair equal
// in kind code, text, phrase, tag and match mark. The groups must already be built, since
// membership outranks every other test.
void ResolveDuplicateCandidates(std::vector<AlternateCandidate>& candidates,
                                const std::vector<ParticleGroup>& groups, std::string_view sourceWord) {
  const std::int32_t groupSymbol =
      groups.empty() || groups.front().candidate < 0 ? 0 : candidates[groups.front().candidate].symbol;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].text.empty() || candidates[i].posMatch != 1) continue;
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      AlternateCandidate& ci = candidates[i];
      AlternateCandidate& cj = candidates[j];
      if (cj.text.empty() || CandidateKindCode(ci) != CandidateKindCode(cj) || ci.text != cj.text ||
          ci.phrase != cj.phrase || !(ci.tag == cj.tag) || ci.posMatch != cj.posMatch)
        continue;
      const bool iGrouped = InGroup(groups, static_cast<int>(i));
      const bool jGrouped = InGroup(groups, static_cast<int>(j));
      if (iGrouped && jGrouped) continue;
      if (DropFirstOfDuplicates(ci, iGrouped, cj, jGrouped, groupSymbol, sourceWord)) {
        ci.text.clear();
        // Candidate i is gone, so it must not go on to remove others. When j is dropped instead, i
        // stays and meets the rest.
        break;
      }
      cj.text.clear();
    }
  }
}

// Candidates without a phrase pass untouched. One with a phrase stays only if its particle words
// occur in order in some group: the group "up with" keeps "up" and "up with" but drops "with up"
// and "off".
void FilterByParticles(std::vector<AlternateCandidate>& candidates,
                       const std::vector<ParticleGroup>& groups) {
  const bool byParticles = !groups.empty() && !groups.front().words.empty();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    AlternateCandidate& c = candidates[i];
    if (c.text.empty() || c.phrase.empty()) continue;
    // With no current candidate, or one that takes no particles, every candidate with a phrase
    // goes.
    if (!byParticles) {
      c.text.clear();
      continue;
    }
    if (InGroup(groups, static_cast<int>(i))) continue;
    const std::vector<std::string> words = ParticleWords(c);
    const bool found = std::any_of(groups.begin(), groups.end(),
                                   [&](const ParticleGroup& g) { return OccurInOrder(words, g.words); });
    if (!found) c.text.clear();
  }
}

// Orders live candidates before cleared ones, those with a phrase before those without, then by
// group, by particle places and by text.
bool CompareCandidates(const AlternateCandidate& a, const AlternateCandidate& b,
                       const std::vector<ParticleGroup>& groups) {
  if (a.text.empty() != b.text.empty()) return !a.text.empty();
  // Both are cleared here and count as equal, as a strict ordering requires.
  if (a.text.empty()) return false;
  if (a.phrase.empty() != b.phrase.empty()) return !a.phrase.empty();
  if (!a.phrase.empty()) {
    const std::vector<std::string> aw = ParticleWords(a);
    const std::vector<std::string> bw = ParticleWords(b);
    const std::size_t ag = GroupOf(aw, groups);
    const std::size_t bg = GroupOf(bw, groups);
    if (ag != bg) return ag < bg;
    if (ag < groups.size()) {
      // Where each particle word stands in the group, each searched for after the previous one
      // found: two candidates part at their first differing word, searched for from the same
      // place. Going on past a tie of two missing words keeps the order a strict one.
      const std::vector<std::size_t> ak = PlacesInGroup(aw, groups[ag].words);
      const std::vector<std::size_t> bk = PlacesInGroup(bw, groups[ag].words);
      // In the group "up to", "up" gives 0, "up to" gives 0, 1 and "to" gives 1, and they sort in
      // that order.
      if (ak != bk) return std::lexicographical_compare(ak.begin(), ak.end(), bk.begin(), bk.end());
    }
  }
  // Byte by byte as unsigned, a prefix first: the ordering of char_traits<char>.
  return a.text.compare(b.text) < 0;
}

// Runs the whole selection and calls `emit` before returning, once for the current candidate if
// there is one and once for each survivor in sorted order. The context is returned even when
// nothing was found.
std::unique_ptr<SynthesisContext> SynthesizeAlternateWords(std::string_view sourceWord,
                                                           std::string_view targetWord, const WordInfo& info,
                                                           const std::vector<Dictionary_EX>& dictionaries,
                                                           const EmitAlternative& emit) {
  auto context = std::make_unique<SynthesisContext>();
  context->dictionary = RewritingCompositeDictionary::Create(dictionaries);
  std::string source(sourceWord);
  // Line breaks become spaces one for one before the lookup, so a carriage return with a line feed
  // leaves two spaces.
  std::replace(source.begin(), source.end(), '\r', ' ');
  std::replace(source.begin(), source.end(), '\n', ' ');

  // Only the low byte selects the class: 0x0103 gives 3. A zero byte gives a word class of -1
  // instead of a symbol lookup.
  const std::uint16_t classByte = info.targetPartOfSpeech & 0xFF;
  const int targetWordClass = classByte == 0 ? -1 : TargetSymbolWordClass(TargetSymbolOfCategory(classByte));
  const GrammarCode sourceSymbol = GrammarSymbolIndexOfCode(info.sourcePartOfSpeech);
  const int sourceDerivedClass = sourceSymbol == 0 ? -1 : DerivedClassOfSymbol(sourceSymbol);

  const RecognizedInflection recognized = RecognizeInflection(targetWord, info, targetWordClass);
  context->baseForm = recognized.baseForm;
  context->replacedTail = recognized.tail;
  context->replacedForm = static_cast<std::int16_t>(recognized.form);
  context->replacedWords.push_back({std::string(targetWord), recognized.tail, context->replacedForm,
                                    info.targetPartOfSpeech, info.dictionaryWordLength});

  std::vector<AlternateCandidate>& candidates = context->candidates;
  // For this class nothing is looked up: the candidates stay empty, nothing is emitted, and the
  // context still describes the replaced word.
  if (classByte != 2) {
    RewritingCompositeDictionary::SetOption(context->dictionary, true);
    for (ForwardIterator<Entry_EX> ei = context->dictionary.Lookup(source); !ei.AtEnd(); ei.Advance()) {
      const Entry_EX entry = ei.Current();
      for (ForwardIterator<FinePOS_EX> fi = entry.FinePOSes(); !fi.AtEnd(); fi.Advance()) {
        CollectCandidates(*context, entry, fi.Current(), sourceDerivedClass);
      }
    }
  }

  // Superseded candidates go first so that none is chosen as current. The groups follow, because
  // both the duplicate pass and the particle filter depend on them.
  RemoveSupersededCandidates(candidates);
  const int current = FindCurrentCandidate(candidates, context->baseForm, info.sourcePartOfSpeech);
  context->groups = BuildParticleGroups(candidates, current);
  ResolveDuplicateCandidates(candidates, context->groups, source);
  if (current >= 0) {
    emit(EmissionOf(candidates[current]));
    // Keeps the current candidate from being emitted a second time below. The groups hold their
    // own copies of the particle words, so the filter and the sort still work.
    candidates[current].text.clear();
  }
  FilterByParticles(candidates, context->groups);
  const std::vector<ParticleGroup>& groups = context->groups;
  // Stable, so candidates that compare equal keep the order in which the lookup gave them.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const AlternateCandidate& a, const AlternateCandidate& b) {
                     return CompareCandidates(a, b, groups);
                   });
  for (const AlternateCandidate& c : candidates) {
    if (!c.text.empty()) emit(EmissionOf(c));
  }
  return context;
}

}  // namespace ej
