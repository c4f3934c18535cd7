/*
 * Rewrites ambiguous punctuation in a token stream that is pulled one token at a time. NextToken
 * hands each quote, dash, plus, bullet or period to its handler, which judges it by one token of
 * lookahead and by the token or white space before it, then queues the result through Emit. Other
 * tokens wait in held_ until the next one pushes them out. The text store must be set before the
 * first pull, and AfterSentence resets the quote state between pulls.
 */
#include "engine/pipeline/sentences/english_quote_closer.h"

#include <stdexcept>
#include <string>

#include "engine/pipeline/tokens/token_factory.h"

namespace ej {

namespace {
bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

// The token stays in lookahead_, so repeated peeks see the same one. Consume needs a Peek before
// it, since it pops without checking for an empty queue.
Token EnglishQuoteCloser::Peek() {
  if (lookahead_.empty()) lookahead_.push_back(PullFromUpstream());
  return lookahead_.front();
}

bool EnglishQuoteCloser::IsWhitespace(Token t) const {
  const int kind = TokenKindOf(t);
  if (kind == tk::Newline || kind == tk::Space || kind == tk::Tab) return true;
  return kind == tk::Byte && IsAsciiSpace(ByteOf(t));
}

// Digits count as letters here, so the apostrophe in "90's" has a letter on both sides.
bool EnglishQuoteCloser::EndsInLetter(Token t) const {
  // Looked up by serial, so a token already passed on (its slot emptied) still counts.
  auto text = store_->TextOf(t);
  return text && !text->empty() && IsAsciiAlnum(static_cast<unsigned char>(text->back()));
}

bool EnglishQuoteCloser::BeginsWithLetter(Token t) const {
  auto text = store_->TextOf(t);
  return text && !text->empty() && IsAsciiAlnum(static_cast<unsigned char>(text->front()));
}

// held_ goes out first to keep the text order, and is then emptied so that it isn't sent twice. A
// mark right after another mark therefore finds nothing held: in "-5 following an opening quote,
// the dash can still become a minus sign.
void EnglishQuoteCloser::Emit(Token classified) {
  if (HoldsToken(held_)) {
    out_.push_back(held_);
    held_ = EmptiedToken(held_);
  }
  out_.push_back(classified);
  after_whitespace_ = false;
}

Token EnglishQuoteCloser::NextToken() {
  if (store_ == nullptr) throw std::logic_error("EnglishQuoteCloser pulled without a text store");
  while (out_.empty()) {
    const Token t = Peek();
    // Consumed before the switch, so that a handler's Peek gives the token after t and not t
    // itself.
    Consume();
    switch (TokenKindOf(t)) {
      case tk::OpenQuote:
        OnDoubleQuote(t);
        break;
      case tk::SingleQuote:
        OnApostrophe(t);
        break;
      case tk::Dash:
        OnDash(t);
        break;
      case tk::Plus:
        OnPlus(t);
        break;
      case tk::Bullet:
        OnBullet(t);
        break;
      case tk::Period:
        OnPeriod(t);
        break;
      default:
        if (HoldsToken(held_)) out_.push_back(held_);
        held_ = t;
        after_whitespace_ = IsWhitespace(t);
        if (TokenKindOf(t) == tk::EndOfText) {
          // The end of the text closes every quote and counts as white space.
          after_whitespace_ = true;
          single_quote_open_ = false;
        }
        break;
    }
  }
  const Token front = out_.front();
  out_.pop_front();
  return front;
}

// After white space a quote opens, unless white space follows too, which makes it a plain word.
// Elsewhere it closes, unless a letter or digit follows directly.
void EnglishQuoteCloser::OnDoubleQuote(Token t) {
  const Token next = Peek();
  int kind;
  if (after_whitespace_) {
    kind = IsWhitespace(next) ? tk::Word : tk::OpenQuote;
  } else {
    kind = BeginsWithLetter(next) ? tk::OpenQuote : tk::CloseQuote;
  }
  Emit(WithKind(t, kind));
}

void EnglishQuoteCloser::OnApostrophe(Token t) {
  const Token next = Peek();
  const bool after_letter = EndsInLetter(held_);
  const bool before_letter = BeginsWithLetter(next);
  // Only the apostrophe and what follows are joined: "don't" comes out as "don" and "'t".
  if (after_letter && before_letter) {
    Consume();
    Emit(MergeTokens(t, next));
    return;
  }
  if (!after_letter && before_letter) {
    single_quote_open_ = true;
    Emit(WithKind(t, tk::OpenQuote));
    return;
  }
  // With no letter following, the mark closes an open single quote; without one, as in "the dogs'
  // food", it stays a word.
  if (single_quote_open_) {
    single_quote_open_ = false;
    Emit(WithKind(t, tk::CloseQuote));
  } else {
    Emit(WithKind(t, tk::Word));
  }
}

void EnglishQuoteCloser::OnDash(Token t) {
  bool hyphen = false;
  if (!store_->TextEquals(t, "-", &hyphen) || !hyphen) {
    Emit(t);
    return;
  }
  const Token next = Peek();
  const int next_kind = TokenKindOf(next);
  int kind;
  // After text, "pre- and" gives a non-closing hyphen, while a hyphen before a line end or more
  // text is a word.
  if (HoldsToken(held_) && !IsWhitespace(held_)) {
    if (next_kind == tk::Newline)
      kind = tk::Word;
    else if (IsWhitespace(next))
      kind = tk::NonClosingHyphen;
    else
      kind = tk::Word;
  } else {
    // After white space or with nothing held, " - " is a dash, "-5" and "-.5" start with a minus,
    // and "-x" with a word.
    if (IsWhitespace(next))
      kind = tk::Dash;
    else if (next_kind == tk::Number || next_kind == tk::Period)
      kind = tk::Minus;
    else
      kind = tk::Word;
  }
  Emit(WithKind(t, kind));
}

void EnglishQuoteCloser::OnPlus(Token t) {
  const int next_kind = TokenKindOf(Peek());
  const bool sign =
      (!HoldsToken(held_) || IsWhitespace(held_)) && (next_kind == tk::Number || next_kind == tk::Period);
  Emit(WithKind(t, sign ? tk::Plus : tk::Word));
}

void EnglishQuoteCloser::OnBullet(Token t) {
  const bool bullet = !HoldsToken(held_) || IsWhitespace(held_);
  Emit(WithKind(t, bullet ? tk::Bullet : tk::Word));
}

void EnglishQuoteCloser::OnPeriod(Token t) {
  const Token next = Peek();
  if (TokenKindOf(next) != tk::Word || !BeginsWithLetter(next)) {
    Emit(t);
    return;
  }
  Consume();
  std::string text(store_->TextOf(t).value_or("."));
  // The dereference relies on BeginsWithLetter having found text in next. The joined word, such as
  // ".net", keeps the period's token.
  text += *store_->TextOf(next);
  store_->SetText(t, text);
  Emit(WithKind(t, tk::Word));
}

Token EnglishQuoteCloser::MergeTokens(Token first, Token second) {
  if (factory() == nullptr) throw std::logic_error("EnglishQuoteCloser merged without a factory");
  const Token merged = factory()->NewToken(tk::Word);
  std::string text(store_->TextOf(first).value_or(""));
  if (!IsWhitespace(second)) text += store_->TextOf(second).value_or("");
  store_->SetText(merged, text);
  return merged;
}

void EnglishQuoteCloser::AfterSentence(const std::vector<Token>& buffer) {
  single_quote_open_ = false;
  for (Token t : buffer) {
    const int kind = TokenKindOf(t);
    // Double quotes share these two kinds and are skipped by their text, so the last single quote
    // in the buffer decides.
    if (kind != tk::OpenQuote && kind != tk::CloseQuote) continue;
    bool is_double = false;
    store_->TextEquals(t, "\"", &is_double);
    if (is_double) continue;
    single_quote_open_ = kind == tk::OpenQuote;
  }
  if (!buffer.empty()) after_whitespace_ = IsWhitespace(buffer.back());
}

}  // namespace ej
