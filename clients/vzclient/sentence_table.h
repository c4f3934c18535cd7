// The sentences of one asynchronous translation as the frame keeps them: the part of the source
// not yet consumed, one record a sentence in arrival order, and the whole source and translation
// rebuilt from the records, in code page 932, with every sentence's and word's byte position in
// them.
//
// Word starts and lengths come from the engine's process and are used only within their
// sentence's text: a start or length outside it is cut to the text, never read past.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "clients/vzclient/sentence_records.h"

namespace vzclient {

class SentenceTable {
 public:
  // A new translation: the records go and `source` waits to be consumed. The whole texts stay
  // as they are until the next rebuild.
  void Start(std::u16string source);
  // Destroys every record; the pending source and the whole texts stay.
  void Clear();
  bool Empty() const { return sentences_.empty(); }

  // Cuts the first n units off the pending source and returns them (all that is left when
  // fewer remain).
  std::u16string GetOriginal(uint32_t n);

  // Stores a decoded sentence: its source is the next `consumed` units of the pending source,
  // its target the translated text up to its first zero unit. Nothing is stored (and null
  // returned) when consumed is 0.
  const Sentence_V* RegisterSentence(const std::vector<SharedWordEntry_X>& entries,
                                     const std::vector<Word_V>& sourceWords,
                                     const std::vector<Word_V>& targetWords, uint32_t consumed,
                                     std::u16string_view translated);

  // The rebuild: the whole source and translation, and every position, from the records.
  // Source units no sentence consumed are not part of the whole source.
  void GenarateTranslatedText();

  const std::string& WholeSource() const { return wholeSource_; }
  const std::string& WholeTranslation() const { return wholeTranslation_; }
  const std::u16string& PendingSource() const { return pending_; }
  std::vector<Sentence_V>& Sentences() { return sentences_; }
  const std::vector<Sentence_V>& Sentences() const { return sentences_; }

  // The first sentence whose source (target) range holds the byte position; null when none.
  Sentence_V* GetSentenceVE(unsigned position);
  Sentence_V* GetSentenceVJ(unsigned position);
  // The first source (target) word of the sentence whose whole-text range holds the position;
  // null for a null sentence or when none does.
  static Word_V* GetWordVE(Sentence_V* sentence, unsigned position);
  static Word_V* GetWordVJ(Sentence_V* sentence, unsigned position);
  // The first word of the other side with the same entry index; null when an argument is null,
  // the other side is empty or nothing matches.
  static Word_V* GetJWordFromE(Sentence_V* sentence, Word_V* word);
  static Word_V* GetEWordFromJ(Sentence_V* sentence, Word_V* word);

  // A word's units within its sentence's text (cut to the text).
  static std::u16string_view WordUnits(const std::u16string& text, const Word_V& word);

  // Puts `replacement` in place of the target word's units; every target word of the sentence
  // that starts after it moves by the change in length, and the word takes the new length.
  // The caller rebuilds afterwards.
  static void ReplaceTargetWord(Sentence_V& sentence, Word_V& word, std::u16string_view replacement);

  // What a new start replaces, so that a start that fails can be undone.
  struct Replaced {
    std::u16string pending;
    std::vector<Sentence_V> sentences;
  };
  // Start, keeping what it replaces.
  Replaced Begin(std::u16string source);
  void Undo(Replaced&& replaced);

 private:
  std::u16string pending_;
  std::vector<Sentence_V> sentences_;
  std::string wholeSource_;
  std::string wholeTranslation_;
};

}  // namespace vzclient
