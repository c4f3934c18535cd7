// The English word tokenizer: the first stage of every chain after the source (and after the
// markup tokenizer in the HTML and SGML chains). It reads the text as single-byte tokens and
// cuts it into word, number, punctuation, white-space and line tokens, storing each token's
// text in the translator's text store. Upstream tokens that are not text (tags, no-translate
// runs) are not scanned: they come out at their place in the text, after the token in which
// they arrived. A TokenBreak token from upstream splits words and is not passed on.
//
// Sentence markers: %END% and %CONT% (any letter case) become EndOfSentence and
// ContinueSentence tokens. A run of double-byte text becomes a Word whose malformed characters
// are repaired. A single token never exceeds kMaxTokenBytes of text: a longer run (say a long
// double-byte paragraph from a web page) is cut into several tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/pipeline/scanners/held_tokens.h"
#include "engine/pipeline/scanners/tsej_flex_lexer.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class LexTokenizer : public Filter, public TSEJFlexLexer {
 public:
  /// A longer run is cut at the first character boundary from this many bytes on (so a token
  /// has at most one byte more); the scanner's own limit is about twice as much.
  static constexpr std::size_t kMaxTokenBytes = 8192;

  LexTokenizer() = default;
  LexTokenizer(const LexTokenizer&) = delete;
  LexTokenizer& operator=(const LexTokenizer&) = delete;

  /// The translator's text store (not owned); set before the first pull.
  void SetTextStore(TokenTextStore* store) { store_ = store; }

  /// The next token; after the end of the text, a fresh EOF token on every call.
  /// Throws ScannerError when the scanner fails (it never ends the process).
  Token NextToken() override;

  /// Repairs a double-byte word: a NUL becomes "#", a lead byte without a valid second byte
  /// becomes "■" together with the byte after it (if any).
  static std::string RepairText(std::string_view text);

  /// Space for a run of blanks of at most two (a full-width space counts once) without a TAB;
  /// Tab otherwise.
  static int BlankRunKind(const char* text, int length);

  /// The scanner (generated).
  int yylex() override;

 protected:
  /// One scanner match as a new token with its text (not yet stored); EOF at the end.
  virtual Token ScanToken();
  /// The upstream's next token.
  virtual Token PullUpstream() { return PullFromUpstream(); }
  /// Keeps a non-text token until the tokens emitted cover `position` bytes.
  virtual void HoldToken(Token t, std::uint64_t position) { held_.Hold(position, t); }

  int LexerInput(char* buf, int max_size) override;
  void LexerError(const char* msg) override;

  /// For the rules that apply only at the end of the text: the current match ends at the
  /// last byte read and the upstream has reported the end.
  bool AtEndOfText() const;

  // A run of `length` bytes from the current match's start holds no internet name; the
  // scanner leaves that state once the tokens emitted cover the run.
  static bool ContainsColonSlash(const char* text, int length);
  void EnterRunWithoutInternetNames(int length) { run_end_ = matched_ + static_cast<std::uint64_t>(length); }
  void LeaveRunWithoutInternetNames();  // (generated with the scanner)

 private:
  TokenTextStore* store_ = nullptr;
  std::deque<Token> pending_;
  HeldTokens held_;
  std::uint64_t bytes_read_ = 0;     // text bytes from upstream (TokenBreaks not counted)
  std::uint64_t bytes_emitted_ = 0;  // text bytes of the tokens handed out
  std::string scanned_text_;         // text of the token ScanToken made

  // What the scanner has been fed and has matched, breaks included: the difference is the
  // text it holds unmatched, which must stay well inside its fixed buffer.
  std::uint64_t fed_ = 0;
  std::uint64_t matched_ = 0;
  bool end_seen_ = false;
  bool expect_trail_ = false;  // the last byte fed was a lead byte: no cut before the next
  bool after_blank_ = false;   // the last text fed was a blank (space, TAB, full-width space)
  unsigned char lead_ = 0;     // the lead byte before an expected trail byte
  std::uint64_t run_end_ = 0;  // end of the run without internet names, 0 when none
};

}  // namespace ej
