/*
 * Merges the translated and the English token stream one passage at a time. Translated text waits
 * in pending_ until a breaking tag arrives; then CatchUpEnglish puts out the English passage,
 * FlushTranslation the translation, and the tag itself follows. When the two streams stop at tags
 * that do not match, the English stays in held_ until a later translated tag fits. Emit is the one
 * way into out_ and keeps track of where in the page the output stands.
 */
#include "webproxy/chain/show_both_formatter.h"

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "webproxy/chain/proxy_token_kinds.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace tk = ej::tk;
using ej::Token;
using ej::TokenKindOf;

namespace {

constexpr std::string_view kColourStart = "<FONT COLOR=\"#803030\">";

bool ContainsCharset(std::string_view text) {
  // Written as i + 7 because size() - 7 would wrap around for a text shorter than the word.
  for (size_t i = 0; i + 7 <= text.size(); ++i)
    if (EqualNoCase(text.substr(i, 7), "charset")) return true;
  return false;
}

}  // namespace

Token ProxySourceProducer::NextToken() {
  // The source is asked only when the buffer is used up, and never again once it has reported the
  // end; from then on each call gives EndOfText.
  if (position_ >= buffer_.size() && !ended_) {
    buffer_.clear();
    position_ = 0;
    std::string more;
    // Waits while the engine has not read further.
    if (!more_ || !more_(more))
      ended_ = true;
    else
      buffer_ = std::move(more);
  }
  if (position_ < buffer_.size())
    return factory()->NewToken(tk::Byte) | static_cast<unsigned char>(buffer_[position_++]);
  return factory()->NewToken(tk::EndOfText);
}

// The tokenizer's callback captures this and its producer is a member, so the formatter must not
// be copied or moved once built.
ProxyShowBothFormatter::ProxyShowBothFormatter(ej::TokenTextStore* store) : store_(store) {
  english_.SetProducer(&source_);
  english_.SetTextStore(store);
  english_.SetAvailable([this] { return source_.Available(); });
}

// Must be called before the first NextToken: NewToken uses factory_, which is null until then.
void ProxyShowBothFormatter::SetTokenFactory(ej::TokenFactory* factory) {
  Filter::SetTokenFactory(factory);
  factory_ = factory;
  source_.SetTokenFactory(factory);
  english_.SetTokenFactory(factory);
}

Token ProxyShowBothFormatter::NewToken(int kind, std::string_view text) {
  Token t = factory_->NewToken(kind);
  store_->SetText(t, text);
  return t;
}

Token ProxyShowBothFormatter::NextToken() {
  // Each breaking tag puts at least itself into out_, so the loop ends at the latest with the end
  // of the text.
  while (out_.empty()) {
    const Token t = PullFromUpstream();
    const int kind = TokenKindOf(t);
    if (kind == tk::EndOfText || IsPassageBreakKind(kind)) {
      CatchUpEnglish(t);
      FlushTranslation();
      Emit(t);
    } else if (!ej::IsHTMLTagKind(kind) && kind != tk::IgnoredEndOfSentence) {
      pending_.push_back(t);
    }
    // Otherwise an inline tag of the translation: dropped.
  }
  Token t = out_.front();
  out_.pop_front();
  return t;
}

bool ProxyShowBothFormatter::BreaksMatch(Token english, Token translated) const {
  const int a = TokenKindOf(english), b = TokenKindOf(translated);
  if (a == b) return true;
  // Different tags match only if both are end tags and the element that the English one closes
  // cannot contain the translated one.
  if (!ej::IsHTMLEndTagKind(a) || !ej::IsHTMLEndTagKind(b)) return false;
  int start = 0;
  if (!ej::HTMLStartTagKindOf(a, start)) return false;
  return !ej::HTMLTagMayContain(start, b);
}

void ProxyShowBothFormatter::CatchUpEnglish(Token t) {
  const int kind = TokenKindOf(t);
  if (kind == tk::EndOfText) {
    EmitHeldEnglish();
    return;
  }
  // English from an earlier mismatch goes first. Nothing more is read while it waits, so the
  // English stream cannot run further ahead.
  if (!held_.empty()) {
    if (englishBreak_ != 0 && BreaksMatch(englishBreak_, t)) EmitHeldEnglish();
    return;
  }
  for (;;) {
    const Token o = english_.NextToken();
    const int ok = TokenKindOf(o);
    if (ok == kind) {
      // The translation's tag stands for the English one.
      EmitHeldEnglish();
      return;
    }
    if (IsPassageBreakKind(ok)) {
      if (BreaksMatch(o, t))
        EmitHeldEnglish();
      else
        englishBreak_ = o;
      return;
    }
    // The English page ended first: what was read stays in held_ until the translation ends too.
    if (ok == tk::EndOfText) {
      englishBreak_ = o;
      return;
    }
    held_.push_back(o);
  }
}

void ProxyShowBothFormatter::EmitHeldEnglish() {
  for (Token o : held_) {
    const int kind = TokenKindOf(o);
    if (kind == tk::HTMLBaseFont || kind == tk::HTMLFont || kind == tk::HTMLEndFont || kind == tk::HTMLStyle)
      continue;
    // The output is Shift-JIS, so a character set named by the English page would mislead the
    // browser.
    if (kind == tk::HTMLMeta) {
      auto text = store_->TextOf(o);
      if (text && ContainsCharset(*text)) continue;
    }
    Emit(o);
  }
  held_.clear();
  englishBreak_ = 0;
}

bool ProxyShowBothFormatter::IsVisibleText(Token t) const {
  const int kind = TokenKindOf(t);
  if (!IsTextKind(kind) || ej::IsHTMLTagKind(kind)) return false;
  if (kind == tk::Newline || kind == tk::Space || kind == tk::Tab) return false;
  if (ej::IsSingleByteToken(t)) {
    const unsigned char b = ej::ByteOf(t);
    if (b < 128 && (b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == '\v')) return false;
  }
  return true;
}

void ProxyShowBothFormatter::FlushTranslation() {
  std::vector<Token> passage = std::move(pending_);
  // A moved-from vector has no guaranteed content; clearing it makes the next passage start empty.
  pending_.clear();
  bool visible = false;
  for (Token t : passage) visible = visible || IsVisibleText(t);
  // White space alone gets no line break or colour, nor does text ahead of the body, such as a
  // title, where markup would not work.
  if (visible && contentStarted_) {
    if (lineBreaksAllowed_) Emit(NewToken(tk::HTMLBR, "<BR>"));
    Emit(NewToken(tk::HTMLFont, kColourStart));
  }
  const bool coloured = visible && contentStarted_;
  for (Token t : passage) Emit(t);
  if (coloured) Emit(NewToken(tk::HTMLEndFont, "</FONT>"));
}

void ProxyShowBothFormatter::Emit(Token t) {
  const int kind = TokenKindOf(t);
  if (!MayStandBeforeBody(kind)) contentStarted_ = true;
  // Inside a SELECT no BR is put in. A tag that cannot stand in a SELECT ends this state too, in
  // case the page never closes the element.
  if (kind == tk::HTMLSelect)
    lineBreaksAllowed_ = false;
  else if (!lineBreaksAllowed_ && (kind == tk::HTMLEndSelect || !ej::HTMLTagMayContain(tk::HTMLSelect, kind)))
    lineBreaksAllowed_ = true;
  out_.push_back(t);
}

}  // namespace webgate
