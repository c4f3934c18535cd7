/*
 * Builds a tree of the page's elements from tokens fed in page order, and answers which elements
 * enclosed a token, which end tag closed an element and which tags lead a token. Entries are only
 * appended and refer to their parent by index, with current_ as the innermost open element.
 * RecordToken may hold back a row end; ProcessToken closes, links and opens. The closing steps
 * link leading tags, which the lookups later find by token serial.
 */
#include "engine/pipeline/html/html_state_table.h"

#include <algorithm>

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "engine/pipeline/tokens/token_kind_predicates.h"

namespace ej {

bool HTMLStateTable::IsWhitespace(Token t) const {
  if (IsSingleByteToken(t)) {
    const unsigned char b = ByteOf(t);
    return b == ' ' || (b >= 0x09 && b <= 0x0D);
  }
  const int kind = TokenKindOf(t);
  return kind == tk::Newline || kind == tk::Space || kind == tk::Tab;
}

void HTMLStateTable::RecordToken(Token t) {
  const int kind = TokenKindOf(t);
  if (!heldRowEnd_) {
    if (kind == tk::HTMLEndTR) {
      heldRowEnd_ = t;
    } else {
      ProcessToken(t);
    }
    return;
  }
  if (kind == tk::EndOfSentence || kind == tk::IgnoredEndOfSentence || kind == tk::StopTranslating ||
      kind == tk::StartTranslating || kind == tk::SkippedSent || IsWhitespace(t)) {
    // These tokens say nothing about what follows the row end, so they wait with it and are
    // processed behind it in their original order.
    deferred_.push_back(t);
    return;
  }
  Token held = *heldRowEnd_;
  // A row end followed by row content is taken as the start of a row.
  if (kind != tk::HTMLEndTable && kind != tk::HTMLTR && kind != tk::HTMLEndTR)
    held = WithKind(held, tk::HTMLTR);
  // The hold is cleared before the recursive call, so that t takes the ordinary path, or becomes
  // the new held token if it is a row end itself.
  heldRowEnd_.reset();
  std::vector<Token> deferred;
  deferred.swap(deferred_);
  ProcessToken(held);
  for (const Token d : deferred) ProcessToken(d);
  RecordToken(t);
}

void HTMLStateTable::ProcessToken(Token t) {
  const int kind = TokenKindOf(t);
  // The elements a start tag closes implicitly may leave a leading tag pending (a frame with
  // nothing in it before the next frame): the start tag itself is the token it leads.
  if (IsHTMLStartTagKind(kind)) CloseImpliedElements(t);
  if (pendingLeading_ && !IsWhitespace(t)) {
    leadingTags_.try_emplace(SerialOf(t), *pendingLeading_);
    pendingLeading_.reset();
  }
  if (IsHTMLStartTagKind(kind)) {
    OpenElement(t);
  } else if (IsHTMLEmptyTagKind(kind)) {
    OpenElement(t);
  } else if (IsHTMLEndTagKind(kind)) {
    CloseElement(t);
  } else {
    AppendRecord(t);
  }
}

void HTMLStateTable::AppendRecord(Token t) {
  records_.push_back({t, current_});
  latest_[SerialOf(t)] = static_cast<int>(records_.size()) - 1;
}

void HTMLStateTable::OpenElement(Token t) {
  AppendRecord(t);
  current_ = static_cast<int>(records_.size()) - 1;
}

void HTMLStateTable::CloseImpliedElements(Token t) {
  LinkPass pass{static_cast<int>(records_.size()) - 1};
  const int kind = TokenKindOf(t);
  while (current_ >= 0 && HTMLElementMayNotContain(TokenKindOf(records_[current_].token), kind)) {
    LinkLeadingTags(current_, pass);
    current_ = records_[current_].parent;
  }
}

void HTMLStateTable::CloseElement(Token t) {
  int start = 0;
  // An unrecognised end tag has no start kind: it is matched by name, without the content test.
  const bool knownStart = HTMLStartTagKindOf(TokenKindOf(t), start);
  for (int e = current_; e >= 0; e = records_[e].parent) {
    const Token element = records_[e].token;
    if (IsMatchingEndTag(element, t, store_)) {
      // The end tag's parent is the element it closes, so AncestorPath of an end tag ends with its
      // own start tag.
      records_.push_back({t, e});
      latest_[SerialOf(t)] = static_cast<int>(records_.size()) - 1;
      endTags_[SerialOf(element)] = t;
      LinkPass pass{static_cast<int>(records_.size()) - 1};
      LinkLeadingTags(e, pass);
      // Elements still open inside e are closed along with it, without end tags of their own.
      current_ = records_[e].parent;
      return;
    }
    // If the end tag's element could not hold this open one, the end tag cannot belong to an
    // element further out; it is dropped and current_ stays unchanged.
    if (knownStart && !HTMLTagMayContain(start, TokenKindOf(element))) return;  // not recorded
  }
}

void HTMLStateTable::LinkLeading(int after, Token tag) {
  for (int i = after + 1; i < static_cast<int>(records_.size()); ++i) {
    if (IsWhitespace(records_[i].token)) continue;
    leadingTags_.try_emplace(SerialOf(records_[i].token), tag);
    return;
  }
  // Nothing but whitespace follows yet, so ProcessToken gives the tag to the next other token.
  if (!pendingLeading_) pendingLeading_ = tag;
}

void HTMLStateTable::LinkLeadingTags(int element, LinkPass& pass) {
  if (pass.stopped) return;
  int i = pass.from;
  for (; i >= element; --i) {
    const Token s = records_[i].token;
    const int kind = TokenKindOf(s);
    // Only tags behind the last text or sentence end become leading tags; the stop also holds for
    // the outer elements of the same pass.
    if ((IsSentenceTextKind(kind) && !IsWhitespace(s)) || kind == tk::EndOfSentence) {
      pass.stopped = true;
      break;
    }
    if (!IsHTMLStartTagKind(kind) && !IsHTMLEmptyTagKind(kind)) continue;
    LinkLeading(i, s);
    if (IsHTMLStartTagKind(kind)) {
      if (auto end = EndTagOf(s)) {
        const int endEntry = FindEntry(*end);
        // An element S with end tag E and nothing inside, followed by X, links S to E and E to X,
        // so LeadingTagsOf(X) yields S, then E.
        if (endEntry >= 0) LinkLeading(endEntry, *end);
      }
    }
  }
  pass.from = i;
}

int HTMLStateTable::FindEntry(Token t) const {
  auto it = latest_.find(SerialOf(t));
  return it == latest_.end() ? -1 : it->second;
}

std::optional<std::vector<Token>> HTMLStateTable::AncestorPath(Token t) const {
  const int entry = FindEntry(t);
  if (entry < 0) return std::nullopt;
  std::vector<Token> path;
  for (int p = records_[entry].parent; p >= 0; p = records_[p].parent) path.push_back(records_[p].token);
  std::reverse(path.begin(), path.end());
  return path;
}

std::optional<Token> HTMLStateTable::EndTagOf(Token start) const {
  auto it = endTags_.find(SerialOf(start));
  if (it == endTags_.end()) return std::nullopt;
  return it->second;
}

std::vector<Token> HTMLStateTable::LeadingTagsOf(Token t) const {
  std::vector<Token> chain;
  // A chain never runs through more tags than were recorded; stop on a loop.
  for (auto it = leadingTags_.find(SerialOf(t)); it != leadingTags_.end() && chain.size() <= records_.size();
       it = leadingTags_.find(SerialOf(it->second))) {
    chain.push_back(it->second);
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace ej
