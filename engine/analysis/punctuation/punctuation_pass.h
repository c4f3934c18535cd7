// The punctuation pass: turns the tokens of one English sentence into the word records lookup and
// parsing work on. Punctuation, tabs and line breaks become placeholder words ("zxj..."), runs of
// periods merge, a time word such as 10pm splits into its number and "p.m", a period joins the
// word before it where it belongs to an abbreviation, the end of a quoted sentence is rewritten,
// and capitalised name runs, hyphen chains and colons written without spaces are recorded.
#pragma once

#include <vector>

#include "engine/analysis/sentence/sentence_word.h"
#include "engine/dictionary/model/dictionary.h"
#include "engine/pipeline/tokens/token.h"

namespace ej {

class TokenFactory;
class TokenTextStore;
class TokenIndexSet;
class GrammaticalFormWordsInterface_;
class LowerCaseWordsInterface_;

// The kind the pass gives the word that stands for a run of periods; no pipeline token has it.
inline constexpr int kPeriodRunKind = 32;

class PunctuationPass {
 public:
  explicit PunctuationPass(TokenFactory& factory);

  // Keeps the dictionary stack and its grammatical-form and lower-case word facilities (a missing
  // facility answers no).
  void SetDictionary(const Dictionary_EX& dictionary);
  void SetTextStore(const TokenTextStore* store) { store_ = store; }
  // The periods the sentence-end decision recorded (enumeration labels); may be null.
  void SetMarkedTokens(const TokenIndexSet* marked) { marked_ = marked; }

  void Run(std::vector<SentenceWord>& words, std::vector<WordSpan>& spans,
           std::vector<PlaceholderNote>& notes, const std::vector<Token>& tokens);

 private:
  std::string TextOf(Token t) const;
  bool HasText(Token t) const;
  bool IsWhiteSpace(Token t) const;
  bool IsMarked(Token t) const;
  bool IsGrammaticalFormWord(const std::string& text) const;
  bool IsLowerCaseWord(const std::string& text) const;

  void BuildWords(std::vector<SentenceWord>& words) const;
  void AppendFinalBreak(std::vector<SentenceWord>& words);
  void JoinAbbreviationPeriods(std::vector<SentenceWord>& words) const;
  void MarkInnerCapitals(std::vector<SentenceWord>& words) const;
  void CollectCapitalisedRuns(const std::vector<SentenceWord>& words, std::vector<WordSpan>& spans) const;
  void MarkHyphenChains(std::vector<SentenceWord>& words) const;

  TokenFactory& factory_;
  std::vector<Token> tokens_;
  const TokenTextStore* store_ = nullptr;
  const TokenIndexSet* marked_ = nullptr;
  Dictionary_EX dictionary_;
  GrammaticalFormWordsInterface_* grammaticalFormWords_ = nullptr;
  LowerCaseWordsInterface_* lowerCaseWords_ = nullptr;
};

}  // namespace ej
