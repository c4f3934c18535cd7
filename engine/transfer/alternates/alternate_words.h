// Alternate words: the other Japanese equivalents the open dictionaries hold for the English
// word behind one word of a translation, and the chosen one put into that word's form.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/transfer/alternates/sense_tag.h"
#include "engine/transfer/words/word_info.h"

namespace ej {

/// One equivalent as handed out: its reading and paraphrase. Null when none was chosen.
struct AlternateReading {
  FinePOS_EX finePOS;
  Paraphrase_EX paraphrase;

  bool IsNull() const { return finePOS.IsNull() || paraphrase.IsNull(); }
};

/// The word of the translation the alternatives would replace.
struct ReplacedWordRecord {
  std::string word;
  std::string tail;
  std::int16_t form = -1;
  std::uint16_t targetPartOfSpeech = 0;
  std::uint16_t dictionaryWordLength = kNoDictionaryWordLength;
};

/// One usable equivalent of the English word.
struct AlternateCandidate {
  std::int32_t symbol = 0;  // grammar symbol of the English reading
  std::string text;         // display text; emptied when the candidate is dropped
  std::string phrase;       // headword and particles; empty when the reading has none
  std::int16_t particleStart = 0;
  std::int32_t formClass = 0;
  SenseTag tag;
  FinePOS_EX finePOS;
  Paraphrase_EX paraphrase;
  std::int32_t priorityClass = 0;  // 1 for priority mark 2, 2 for mark 5
  std::int16_t jpWordClass = 0;
  std::int32_t posMatch = 0;  // 1 admitted for its part of speech, 0 because it was learned
};

/// A candidate and the words of its particles.
struct ParticleGroup {
  int candidate = -1;
  std::vector<std::string> words;
};

/// The state of one request, kept by the caller from the listing to the chosen inflection.
struct SynthesisContext {
  SynthesisContext() = default;
  SynthesisContext(const SynthesisContext&) = delete;
  SynthesisContext& operator=(const SynthesisContext&) = delete;
  /// The lists go before the dictionary: their readings may be entries of its own.
  ~SynthesisContext() {
    candidates.clear();
    groups.clear();
  }

  std::int16_t replacedForm = -1;
  std::string replacedTail;
  std::string baseForm;
  std::vector<ReplacedWordRecord> replacedWords;
  std::vector<AlternateCandidate> candidates;
  Dictionary_EX dictionary;  // the rewriting composite over the caller's dictionaries
  std::vector<ParticleGroup> groups;
};

/// What the listing hands out for each equivalent.
struct EmittedAlternative {
  std::uint16_t kindCode = 0;  // of the dictionary that holds it
  bool userDictionary = false;
  std::string text;
  std::string phrase;
  std::int32_t formClass = 0;
  SenseTag tag;
  std::int32_t priorityClass = 0;
  std::int32_t posMatch = 0;
  AlternateReading reading;
};
using EmitAlternative = std::function<void(const EmittedAlternative&)>;

/// Lists the equivalents of `sourceWord` for the word `targetWord` (code page 932) of a
/// translation, the one closest to the target word first, through `emit`. Dictionary exceptions
/// propagate; the context is the caller's, and must outlive the readings handed out.
std::unique_ptr<SynthesisContext> SynthesizeAlternateWords(std::string_view sourceWord,
                                                           std::string_view targetWord, const WordInfo& info,
                                                           const std::vector<Dictionary_EX>& dictionaries,
                                                           const EmitAlternative& emit);

/// The chosen equivalent put into the form of the word it replaces, with that word's tail; its
/// word record in `outInfo`. With no reading, no text (and the record of a removed word).
void SynthesizeChosenInflection(std::string& outText, WordInfo& outInfo, std::string_view targetWord,
                                const WordInfo& info, const SynthesisContext& context,
                                AlternateReading reading);

// The steps of the listing, for the tests.

/// The kind code of the dictionary that holds the candidate's reading.
std::uint16_t CandidateKindCode(const AlternateCandidate& candidate);
/// The candidate's particle words: its phrase from particleStart split at ASCII blanks.
std::vector<std::string> ParticleWords(const AlternateCandidate& candidate);
void RemoveSupersededCandidates(std::vector<AlternateCandidate>& candidates);
int FindCurrentCandidate(const std::vector<AlternateCandidate>& candidates, std::string_view baseForm,
                         std::uint32_t sourcePartOfSpeech);
std::vector<ParticleGroup> BuildParticleGroups(const std::vector<AlternateCandidate>& candidates,
                                               int current);
bool HeadwordMatchesSource(std::string_view sourceWord, std::string_view headword);
void ResolveDuplicateCandidates(std::vector<AlternateCandidate>& candidates,
                                const std::vector<ParticleGroup>& groups, std::string_view sourceWord);
void FilterByParticles(std::vector<AlternateCandidate>& candidates, const std::vector<ParticleGroup>& groups);
/// True when a comes before b.
bool CompareCandidates(const AlternateCandidate& a, const AlternateCandidate& b,
                       const std::vector<ParticleGroup>& groups);

}  // namespace ej
