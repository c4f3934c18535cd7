/*
 * Adds translations to an HTML page as its tokens are pulled through a chain of filters. The
 * tokenizer's output first loses its font, style and charset tags, then gets marks around titles,
 * headings, DT entries and links, and at last the inline filter replaces the marks with the
 * translation of the text between them. Each filter pulls from the one before it when it is asked
 * for a token. All of them share one token factory and one text store, since a token's text is
 * looked up in the store.
 */
#include "webproxy/chain/hand_a_chain.h"

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "webproxy/chain/proxy_token_kinds.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace tk = ej::tk;
using ej::Token;
using ej::TokenKindOf;

namespace {

bool ContainsCharset(std::string_view text) {
  // Written as a sum so that a text shorter than 7 characters ends the loop at once; size() - 7
  // would wrap around.
  for (size_t i = 0; i + 7 <= text.size(); ++i)
    if (EqualNoCase(text.substr(i, 7), "charset")) return true;
  return false;
}

bool IsMarkedRegionStart(int kind) {
  return kind == tk::HTMLTitle || kind == tk::HTMLH1 || kind == tk::HTMLH2 || kind == tk::HTMLH3 ||
         kind == tk::HTMLH4 || kind == tk::HTMLH5 || kind == tk::HTMLH6 || kind == tk::HTMLDT ||
         kind == tk::HTMLA;
}

}  // namespace

Token HTMLHandADontCopyFilter::NextToken() {
  for (;;) {
    const Token t = PullFromUpstream();
    const int kind = TokenKindOf(t);
    if (kind == tk::HTMLBaseFont || kind == tk::HTMLFont || kind == tk::HTMLEndFont || kind == tk::HTMLStyle)
      continue;
    if (kind == tk::HTMLMeta) {
      // A META tag is dropped when its stored text names a charset; one without stored text
      // passes.
      auto text = store_->TextOf(t);
      if (text && ContainsCharset(*text)) continue;
    }
    return t;
  }
}

// Puts the marks inside the region's tags: "<H1>Hi</H1>" comes out as H1, StartTranslating, Hi,
// StopTranslating, end of H1. One pull may have to give two tokens, so the second waits in
// pending_ for the next call.
Token HTMLHeadersAndAnchorsFilter::NextToken() {
  if (pending_ != 0) {
    Token t = pending_;
    pending_ = 0;
    return t;
  }
  const Token t = PullFromUpstream();
  const int kind = TokenKindOf(t);
  if (open_ != 0) {
    // A region closes at its matching end tag or at a token its start tag may not contain, which
    // covers elements whose end tag is left out. A marked tag allowed inside an open region passes
    // through without opening its own.
    if (!ej::IsMatchingEndTag(open_, t, store_) && ej::HTMLTagMayContain(TokenKindOf(open_), kind)) return t;
    pending_ = t;
    open_ = 0;
    return factory()->NewToken(tk::StopTranslating);
  }
  if (IsMarkedRegionStart(kind)) {
    open_ = t;
    pending_ = factory()->NewToken(tk::StartTranslating);
    return t;
  }
  return t;
}

Token TranslationEngineInlineFilter::NewToken(int kind, std::string_view text) {
  Token t = factory()->NewToken(kind);
  store_->SetText(t, text);
  return t;
}

// One pulled token may yield no output, as a mark does, or several, so results queue in out_ and
// the loop pulls until there is one.
Token TranslationEngineInlineFilter::NextToken() {
  while (out_.empty()) {
    const Token t = PullFromUpstream();
    const int kind = TokenKindOf(t);
    // A region still open at the end of the text is translated here, ahead of the EndOfText token.
    if (kind == tk::EndOfText) {
      depth_ = 0;
      TranslateCollected();
      out_.push_back(t);
    } else if (kind == tk::StopTranslating) {
      // Nested regions are translated once, when the outermost closes. A stop without a start is
      // ignored, so depth_ does not fall below zero.
      if (depth_ > 0 && --depth_ == 0) TranslateCollected();
    } else if (kind == tk::StartTranslating) {
      ++depth_;
    } else {
      // Once set, this stays set. Until then translations go out without FONT tags, which do not
      // belong before the body.
      if (!contentStarted_ && !MayStandBeforeBody(kind)) contentStarted_ = true;
      if (depth_ > 0 && IsTextKind(kind) && kind != tk::Newline && kind != tk::Space && kind != tk::Tab)
        collected_.push_back(t);
      out_.push_back(t);
    }
  }
  Token t = out_.front();
  out_.pop_front();
  return t;
}

void TranslationEngineInlineFilter::TranslateCollected() {
  std::string text;
  for (Token t : collected_) {
    // A single-byte token holds its character in itself; the text of others is in the store.
    if (ej::IsSingleByteToken(t))
      text.push_back(static_cast<char>(ej::ByteOf(t)));
    else if (auto stored = store_->TextOf(t))
      text.append(*stored);
  }
  // Emptied before the engine is asked, so that a failed translation leaves no text behind for the
  // next region.
  collected_.clear();
  // The engine is asked also when nothing was collected (a link around an image).
  std::string translation;
  if (!translate_ || !translate_(text, translation)) return;
  if (contentStarted_) out_.push_back(NewToken(tk::HTMLFont, "<FONT COLOR=\"#803030\">"));
  out_.push_back(NewToken(tk::Space, " "));
  out_.push_back(NewToken(tk::DBCSWord, translation));
  if (contentStarted_) out_.push_back(NewToken(tk::HTMLEndFont, "</FONT>"));
}

// A null factory or store is replaced by one the chain owns. The members are initialized in their
// order of declaration, so the owned objects must be declared before factory_ and store_, and
// these before tokenizer_ and startOfBody_.
HTMLInserterChain::HTMLInserterChain(ej::Producer* input, ej::TokenFactory* factory,
                                     ej::TokenTextStore* store, std::function<size_t()> available)
    : ownFactory_(factory ? nullptr : std::make_unique<ej::TokenFactory>()),
      ownStore_(store ? nullptr : std::make_unique<ej::TokenTextStore>()),
      factory_(factory ? factory : ownFactory_.get()),
      store_(store ? store : ownStore_.get()),
      tokenizer_(input, factory_, store_, std::move(available)),
      startOfBody_(&tokenizer_, factory_, store_) {
  SetProducer(input);
  SetTokenFactory(factory_);
}

HTMLInserterChain::~HTMLInserterChain() = default;

Token HTMLInserterChain::NextToken() {
  // The stages are linked at the first pull and not in the constructor, because the filters of
  // HTMLHandAChain are built after this base class.
  if (first_) {
    first_ = false;
    startOfBody_.SetProducer(InsertStages(&tokenizer_));
  }
  return startOfBody_.NextToken();
}

HTMLHandAChain::HTMLHandAChain(ej::Producer* input, ej::TokenFactory* factory, ej::TokenTextStore* store,
                               InlineTranslate translate, std::function<size_t()> available)
    : HTMLInserterChain(input, factory, store, std::move(available)),
      headersAndAnchors_(Store()),
      dontCopy_(Store()),
      inline_(Store(), std::move(translate)) {
  headersAndAnchors_.SetTokenFactory(Factory());
  dontCopy_.SetTokenFactory(Factory());
  inline_.SetTokenFactory(Factory());
}

// The order matters: tags dropped by dontCopy_ can neither open nor close a region, and inline_
// comes last because it consumes the marks that headersAndAnchors_ makes.
ej::Producer* HTMLHandAChain::InsertStages(ej::Producer* p) {
  dontCopy_.SetProducer(p);
  headersAndAnchors_.SetProducer(&dontCopy_);
  inline_.SetProducer(&headersAndAnchors_);
  return &inline_;
}

}  // namespace webgate
