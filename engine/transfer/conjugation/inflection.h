// Recognising the inflected form of a Japanese word and putting a word into a form, with the
// conjugation tables, in the romanised working form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/transfer/conjugation/conjugation_table.h"
#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/transfer_sentence.h"
#include "engine/transfer/words/word_info.h"

namespace ej {

/// What RecognizeInflection found.
struct RecognizedInflection {
  /// The form's column, or -1 when none was recognised.
  int form = -1;
  /// The word's base (dictionary) form in kanji and kana; the word itself when nothing was found.
  std::string baseForm;
  /// What followed the recognised ending: romaji, or the word's own text in a brace group where
  /// its kana do not survive a round trip through romaji (small ya, yu, yo, katakana).
  std::string tail;
};

/// Recognises the form of a code page 932 word of word class 2 (verbs) or 3 (adjectival words).
RecognizedInflection RecognizeInflection(std::string_view word, const WordInfo& info, int wordClass);

/// The romanised text of a dictionary text put into a form of a class, followed by `tail`.
std::string InflectToForm(std::string_view dictionaryText, const ConjugationTable& table, int classIndex,
                          int form, std::string_view tail);

/// Where an ending starts at the end of a word, both romanised.
struct EndingPosition {
  /// Byte offset in the word; always at a character boundary.
  std::size_t position = 0;
  /// Characters of a replacing ending to leave out: 0 when the ending was found; the ending's
  /// character count when it was not (then `position` is the end of the word).
  std::size_t skipCharacters = 0;
};

/// Finds the ending among the word's last characters. A mismatch is recorded as a generation
/// problem.
EndingPosition FindEndingPosition(std::string_view word, std::string_view ending);

/// The word with `oldEnding` replaced by `newEnding` less the characters FindEndingPosition
/// says to skip; a double-byte ending is never cut inside a character.
std::string ReplaceEnding(std::string_view word, std::string_view oldEnding, std::string_view newEnding);

/// True when the last characters of the text are exactly those of the suffix.
bool EndsWithCharacters(std::string_view text, std::string_view suffix);

/// The byte length of the romanised form of the text a paraphrase yields for the node. Uses a
/// buffer of its own, so a sentence being generated is not disturbed.
std::size_t ParaphraseOutputLength(const ParseNode& node, std::string_view paraphraseText,
                                   const TransferSentence& sentence);

/// The candidate test of RecognizeInflection, with its running best.
struct InflectionBest {
  int endingLength = -1;
  int stemChangeLength = -1;
  bool hasFeatures = false;
  bool irregular = false;
};
bool MatchConjugationEntry(const ConjugationEntry& entry, std::uint16_t targetPartOfSpeech,
                           std::string_view tail, std::string_view stem, InflectionBest& best);

}  // namespace ej
