// Cuts the English token stream into sentences. It keeps a lookahead buffer of tokens, decides
// at which buffered token the current sentence ends, passes that sentence's tokens on unchanged
// and marks its end with an EndOfSentence token. Tokens reach the buffer through an embedded
// EnglishQuoteCloser.
//
// This class honours only explicit ends (an EndOfSentence already in the stream, SkippedSent,
// the end of the text) and owns the buffering, the emitting and the tests shared with the
// English sentence-end rules, which derive from it and override IsSentenceEnd, ExtendEnd,
// SplitOffSentence and EmitSentence.
//
// A search looks at most kSearchLimit positions. When no test found an end there, the sentence
// is cut at the last end position a test wrote during the search; when none wrote one, at the
// last white space within the limit (or at the limit itself), so a long stretch without an end
// comes out in few long pieces rather than one token at a time.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/pipeline/sentences/english_quote_closer.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_index_set.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class Dictionary_EX;

class EnglishSentenceEnder : public Filter {
 public:
  static constexpr int kSearchLimit = 5000;

  EnglishSentenceEnder();
  EnglishSentenceEnder(const EnglishSentenceEnder&) = delete;
  EnglishSentenceEnder& operator=(const EnglishSentenceEnder&) = delete;

  /// Stored and handed to the quote closer, which is the stage that really pulls upstream.
  void SetProducer(Producer* upstream) override;
  void SetTokenFactory(TokenFactory* factory) override;
  /// The translator's text store (not owned), for the ender and its quote closer.
  void SetTextStore(TokenTextStore* store);
  /// The translator's set of enumeration-label periods (not owned), filled by MarkLabelPeriod.
  void SetLabelPeriods(TokenIndexSet* label_periods) { label_periods_ = label_periods; }
  /// The job's dictionaries; nothing to do for explicit ends.
  virtual void SetDictionaries(const std::vector<Dictionary_EX>& dictionaries) { (void)dictionaries; }
  /// Replaces the quote-closing stage (not owned; non-null), wiring it like the embedded one.
  virtual void SetQuoteCloser(EnglishQuoteCloser* closer);

  Token NextToken() override;

  /// Whether a sentence's tokens end like a finished sentence: going back over EOF,
  /// EndOfSentence, SkippedSent, Space and Tab, the token reached is a Newline, "?", "!" or
  /// "." or a closing quote, parenthesis or bracket right after one of "?", "!" or ".".
  static bool EndsWithTerminalPunctuation(const std::vector<Token>& tokens);

  /// Whether the last sentence emitted ended in white space containing a line end.
  bool line_end() const { return line_end_; }
  /// Whether the first sentence begins on a new line (true at construction).
  void SetLineEnd(bool lineEnd) { line_end_ = lineEnd; }

 protected:
  /// Finds the end of the sentence at the front of the buffer and emits it.
  virtual void SplitOffSentence();
  /// Emits buffer positions 0..end as one sentence.
  virtual void EmitSentence(int end);
  virtual Token MakeEndOfSentence();
  /// Whether position i ends the sentence; writes the end position into `end` (tests may
  /// write it and still answer false). The base honours explicit ends only.
  virtual bool IsSentenceEnd(int i, int& end);
  /// Moves an end found at `end` further; nothing in the base.
  virtual void ExtendEnd(int& end) { (void)end; }
  virtual void AppendEndOfSentence() { out_.push_back(MakeEndOfSentence()); }

  /// Records the period at `a` in the label-period set when it ends an enumeration label at
  /// the very start of the sentence ("1.", "Chapter 5.", "Sec.", "Sec. 5.", "A-3.").
  bool MarkLabelPeriod(int a);

  // The buffer and the terms the end tests are written in. Every test that looks at a
  // position fills the buffer up to it; a position that cannot be filled is absent.
  bool FillLookahead(int i);
  int size() const { return static_cast<int>(buffer_.size()); }
  Token TokenAt(int i) const { return buffer_[static_cast<std::size_t>(i)]; }
  int KindAt(int i) const { return TokenKindOf(TokenAt(i)); }
  /// Changes the kind of the buffered token at i; its serial (and so its text) stays.
  void SetKindAt(int i, int kind) { buffer_[static_cast<std::size_t>(i)] = WithKind(TokenAt(i), kind); }
  bool IsWhitespaceAt(int i);
  bool IsTextTokenAt(int i);
  /// The nearest position before i that is not white space; -1 when none.
  int Prev(int i);
  /// The nearest text token after i; -1 when an EndOfSentence or the end comes first.
  int Next(int i);
  int Start();
  bool ContentBefore(int i);
  bool LineBreakBefore(int i);
  bool LineBreakAfter(int i);
  bool BlankLineAfter(int i) { return LineBreakAfter(i) && LineBreakAfter(i + 1); }
  bool LongSpaceAfter(int i);
  /// The token's text through the per-sentence cache; empty optional when it has none.
  std::optional<std::string_view> TextAt(int i);
  /// Inserts a token before position i (the buffer and the cache shift together).
  void InsertAt(int i, Token t);

  TokenFactory* token_factory() const { return factory(); }
  TokenTextStore* text_store() const { return store_; }
  EnglishQuoteCloser* quote_closer() const { return closer_; }
  std::deque<Token>& output() { return out_; }

 private:
  /// The cut when no test found or wrote an end within the limit.
  int CutWithoutEnd(int searched);

  struct CachedText {
    bool filled = false;
    std::optional<std::string_view> text;
  };

  std::deque<Token> out_;
  std::vector<Token> buffer_;
  TokenTextStore* store_ = nullptr;
  TokenIndexSet* label_periods_ = nullptr;
  std::vector<CachedText> cache_;
  bool line_end_ = true;
  EnglishQuoteCloser* closer_;
  EnglishQuoteCloser embedded_closer_;
};

}  // namespace ej
