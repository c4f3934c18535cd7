// The HTML tokenizer: the first stage of the HTML chain after the source. It reads the page as
// single-byte tokens and scans it as HTML: every tag, comment, script or style element and
// character reference becomes one token whose kind names it and whose whole source text goes
// into the text store; every other byte stays a single-byte token for the English word
// tokenizer further down. After each tag that breaks the text flow it adds a TokenBreak.
// Upstream tokens that are not bytes come out at their place in the text.
//
// Pages come from the network: a tag, comment or element without its end runs to the end of
// the text and comes out as one token, and the scanner never ends the process (a failure is a
// ScannerError for this job only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "engine/pipeline/html/html_flex_lexer.h"
#include "engine/pipeline/scanners/held_tokens.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

/// Serialises the HTML scanner calls of all HTML tokenizers of the process.
std::mutex& HTMLScanLock();

class HTMLTokenizer : public Filter, public HTMLFlexLexer {
 public:
  HTMLTokenizer() = default;
  HTMLTokenizer(Producer* upstream, TokenFactory* factory, TokenTextStore* store);
  HTMLTokenizer(const HTMLTokenizer&) = delete;
  HTMLTokenizer& operator=(const HTMLTokenizer&) = delete;

  void SetTextStore(TokenTextStore* store) { store_ = store; }

  /// The next token; after the end, a fresh EOF on every call.
  Token NextToken() override;

  /// The start and end kinds of a tag name (any case); 0 when the scanner has no rule for it.
  static int StartKindOfName(std::string_view name);
  static int EndKindOfName(std::string_view name);

  /// The scanner (generated).
  int yylex() override;

 protected:
  virtual Token ScanToken();
  virtual Token PullUpstream() { return PullFromUpstream(); }

  int LexerInput(char* buf, int max_size) override;
  void LexerError(const char* msg) override;

  // Scanner actions.
  void StartCollecting();
  /// Appends the match; true when the collected text now ends a comment ("-->").
  bool Collect();
  /// A tag name after "<" or "</": true (and collecting) when it is a known tag.
  bool StartTag(bool end);
  /// The ">" of a known tag: the kind to return, or 0 to go on with an element's content.
  int TagEnded();
  /// "</name" inside an element: true when it starts the element's end tag.
  bool ElementEndStarts();
  void StartUnknown(bool end);
  int UnknownKind() const { return unknownEnd_ ? tk_end_unknown() : tk_unknown(); }
  /// The kind of what was being collected when the input ended.
  int KindAtEnd() const;

 private:
  static int tk_unknown();
  static int tk_end_unknown();

  TokenTextStore* store_ = nullptr;
  std::deque<Token> pending_;
  HeldTokens held_;
  std::uint64_t bytesRead_ = 0;
  std::uint64_t bytesEmitted_ = 0;
  bool endSeen_ = false;

  std::string collected_;
  bool collecting_ = false;
  bool unknownEnd_ = false;
  int tagKind_ = 0;          // the known tag being collected
  int elementKind_ = 0;      // comment, script or style element being collected; 0 when none
  std::string elementName_;  // its tag name, lower case
  bool elementClosing_ = false;
};

}  // namespace ej
