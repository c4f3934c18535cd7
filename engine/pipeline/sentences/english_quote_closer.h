// Settles the punctuation that the word tokenizer cannot settle alone, from the token before
// and the token after: whether a double quote opens or closes, what an apostrophe is (closing
// or opening single quote, part of a word, a word of its own), whether "-" is a dash, a hyphen,
// a minus sign or a word, whether "+" is a sign, whether "*" is a bullet, and whether a period
// glued to the following word belongs to it. It changes token kinds (serials kept) and, for
// merged words, makes new Word tokens; it never drops text.
//
// An ordinary token is passed on one pull late (the closer holds the previous token), so the
// end-of-text token comes out at the pull after it arrived: the upstream must answer every pull
// after the end with another EOF.
#pragma once

#include <deque>
#include <vector>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class EnglishQuoteCloser : public Filter {
 public:
  void SetTextStore(TokenTextStore* store) { store_ = store; }

  Token NextToken() override;

  /// Called by the sentence ender after each emitted sentence with the tokens it has looked at
  /// but not yet emitted: the single-quote state is rebuilt from them, so a quote opened in an
  /// earlier sentence never closes in a later one.
  virtual void AfterSentence(const std::vector<Token>& buffer);

  /// A new Word whose text is the first token's text followed by the second's (a whitespace
  /// second token, or one without text, adds nothing).
  virtual Token MergeTokens(Token first, Token second);

 private:
  Token Peek();
  void Consume() { lookahead_.pop_front(); }
  /// The common end of every handler: the held token, then the classified one.
  void Emit(Token classified);

  bool IsWhitespace(Token t) const;
  bool EndsInLetter(Token t) const;
  bool BeginsWithLetter(Token t) const;

  void OnDoubleQuote(Token t);
  void OnApostrophe(Token t);
  void OnDash(Token t);
  void OnPlus(Token t);
  void OnBullet(Token t);
  void OnPeriod(Token t);

  TokenTextStore* store_ = nullptr;
  bool after_whitespace_ = true;
  bool single_quote_open_ = false;
  std::deque<Token> out_;
  Token held_ = kNoToken;
  std::deque<Token> lookahead_;  // at most one token
};

}  // namespace ej
