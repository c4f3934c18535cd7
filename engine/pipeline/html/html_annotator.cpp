#include "engine/pipeline/html/html_annotator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/html/html_tag_text.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

namespace {

bool EndsSentence(int kind) {
  return kind == tk::EndOfText || kind == tk::EndOfSentence || kind == tk::UserCancel ||
         kind == tk::SkippedSent;
}

bool BySerial(Token a, Token b) { return SerialOf(a) < SerialOf(b); }

bool ContainsSerial(const std::vector<Token>& tokens, Token t) {
  return std::any_of(tokens.begin(), tokens.end(), [t](Token x) { return SerialOf(x) == SerialOf(t); });
}

}  // namespace

Token HTMLAnnotator::NextToken() {
  while (out_.empty()) CollectSentence();
  const Token front = out_.front();
  out_.pop_front();
  return front;
}

void HTMLAnnotator::CollectSentence() {
  for (;;) {
    const Token t = PullFromUpstream();
    sentence_.push_back(t);
    if (EndsSentence(TokenKindOf(t))) {
      AnnotateSentence(t);
      return;
    }
  }
}

std::optional<Token> HTMLAnnotator::SourceTokenOf(Token t) const {
  if (sentenceWords_ == nullptr) return std::nullopt;
  for (const TranslatedWordLinks& w : *sentenceWords_) {
    if (ContainsSerial(w.targetTokens, t)) {
      if (w.sourceTokens.empty()) return std::nullopt;
      return w.sourceTokens.front();
    }
  }
  return std::nullopt;
}

void HTMLAnnotator::AnnotateSentence(Token z) {
  sentenceWords_ = words_ ? words_(z) : nullptr;
  const bool translated = sentenceWords_ != nullptr && !sentenceWords_->empty();
  // Tokens at the start that no word produced (leading white space) follow the opening tags of
  // the first word. In a sentence without words every token stands for itself.
  std::vector<Token> held;
  if (translated) {
    while (!sentence_.empty()) {
      const Token d = sentence_.front();
      const int kind = TokenKindOf(d);
      if (kind == tk::EndOfSentence || kind == tk::EndOfText || kind == tk::SkippedSent ||
          IsHTMLTagKind(kind) || SourceTokenOf(d)) {
        break;
      }
      held.push_back(d);
      sentence_.pop_front();
    }
  }
  bool heldWritten = false;
  while (!sentence_.empty()) {
    const Token d = sentence_.front();
    sentence_.pop_front();
    if (IsHTMLTagKind(TokenKindOf(d))) {
      if (SerialOf(d) == SerialOf(z)) break;
      continue;
    }
    PrepareToken(d);
    if (!heldWritten) {
      for (const Token h : held) EmitToken(h);
      heldWritten = true;
    }
    EmitToken(d);
    if (SerialOf(d) == SerialOf(z)) break;
  }
  if (!heldWritten) {
    for (const Token h : held) EmitToken(h);
  }
  sentenceWords_ = nullptr;
}

void HTMLAnnotator::PrepareToken(Token d) {
  if (table_ == nullptr) return;
  const int kind = TokenKindOf(d);
  // A token no word produced is its own reference: an untranslated sentence keeps its links.
  Token reference = d;
  if (kind != tk::EndOfSentence && kind != tk::EndOfText) {
    if (auto source = SourceTokenOf(d)) reference = *source;
  }
  if (auto path = table_->AncestorPath(reference)) ReconcileOpenElements(std::move(*path));
}

void HTMLAnnotator::ReconcileOpenElements(std::vector<Token> path) {
  std::sort(path.begin(), path.end(), BySerial);
  std::sort(open_.begin(), open_.end(), BySerial);
  std::vector<Token> closing;
  for (const Token e : open_) {
    if (!ContainsSerial(path, e)) closing.push_back(e);
  }
  CloseOutputElements(closing);
  for (const Token e : path) {
    if (!ContainsSerial(open_, e)) EmitToken(e);
  }
  open_ = std::move(path);
}

void HTMLAnnotator::CloseOutputElements(const std::vector<Token>& elements) {
  for (std::size_t n = elements.size(); n > 0; --n) {
    const Token e = elements[n - 1];
    if (auto end = table_->EndTagOf(e)) {
      EmitToken(*end);
      continue;
    }
    const int kind = TokenKindOf(e);
    // A title is always closed: without its end tag a browser takes the rest of the page as the
    // title. A frame has no end tag in HTML.
    if (kind != tk::HTMLTitle && n >= 2 && HTMLElementMayNotContain(kind, TokenKindOf(elements[n - 2])))
      continue;
    if (kind == tk::HTMLFrame) continue;
    int endKind = 0;
    if (!HTMLEndTagKindOf(kind, endKind)) continue;
    if (factory() == nullptr || store_ == nullptr) throw std::logic_error("HTMLAnnotator not wired");
    const Token end = factory()->NewToken(endKind);
    std::string text;
    if (HTMLTagText(endKind, text)) store_->SetText(end, text);
    EmitToken(end);
  }
}

void HTMLAnnotator::EmitToken(Token t) {
  if (IsHTMLEmptyTagKind(TokenKindOf(t))) {
    if (written_.Contains(t)) return;
  }
  EmitLeadingTags(t);
  if (IsHTMLTagKind(TokenKindOf(t))) written_.Insert(t);
  out_.push_back(t);
}

void HTMLAnnotator::EmitLeadingTags(Token t) {
  if (table_ == nullptr) return;
  const int kind = TokenKindOf(t);
  Token lookup = t;
  if (!IsHTMLTagKind(kind)) {
    if (auto source = SourceTokenOf(t)) lookup = *source;
  } else if (IsHTMLEndTagKind(kind)) {
    if (auto path = table_->AncestorPath(t); path && !path->empty()) {
      if (auto end = table_->EndTagOf(path->back())) lookup = *end;
    }
  }
  // A leading tag stands once in the page. The tags of an element without text are both the
  // leading tags of what follows it and the path of the blanks inside it: whichever writes a tag
  // first writes it.
  for (const Token tag : table_->LeadingTagsOf(lookup)) {
    if (written_.Contains(tag)) continue;
    written_.Insert(tag);
    out_.push_back(tag);
  }
}

}  // namespace ej
