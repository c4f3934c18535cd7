/*
 * Marks no-translate elements, folds the marked runs into single tokens, and later expands and
 * escapes them. The marker tracks open elements on a stack and the folder tracks nested marks with
 * a depth. The folder stores each run in the database under its folded token, and the expander
 * must be given the same database to find it. The stages that can emit several tokens for one
 * input queue them in out_.
 */
#include "engine/pipeline/html/no_translate_filters.h"

#include <stdexcept>

#include "engine/pipeline/html/html_escaping.h"
#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

namespace {

TokenFactory& FactoryOf(TokenFactory* factory) {
  if (factory == nullptr) throw std::logic_error("no-translate stage without a token factory");
  return *factory;
}

}  // namespace

Token HTMLNoTranslateFilter::NewMark(int kind) { return FactoryOf(factory()).NewToken(kind); }

Token HTMLNoTranslateFilter::NextToken() {
  if (out_.empty()) {
    const Token t = PullFromUpstream();
    const int kind = TokenKindOf(t);
    // Close the open elements that t ends: its own end tag, or a tag the element may not hold.
    int closed = 0;
    bool ownEnd = false;
    // Works from the innermost element outwards and stops at the first one that t neither ends nor
    // is barred from. If t is barred from two nested elements, closed becomes 2 and two
    // StartTranslating marks follow.
    while (!open_.empty()) {
      const Token top = open_.back();
      if (IsMatchingEndTag(top, t, store_)) {
        open_.pop_back();
        ++closed;
        ownEnd = true;
        break;
      }
      if (!HTMLElementMayNotContain(TokenKindOf(top), kind)) break;
      open_.pop_back();
      ++closed;
    }
    if (IsNoTranslateElementKind(kind) && !ownEnd) {
      // Here t opens a new region, so the old ones are closed in front of it: with one closed the
      // output is StartTranslating, StopTranslating, t, and the marks stay balanced.
      for (int i = 0; i < closed; ++i) out_.push_back(NewMark(tk::StartTranslating));
      out_.push_back(NewMark(tk::StopTranslating));
      out_.push_back(t);
      open_.push_back(t);
    } else {
      // The token that ends an element still lies inside the marked region.
      out_.push_back(t);
      for (int i = 0; i < closed; ++i) out_.push_back(NewMark(tk::StartTranslating));
    }
  }
  const Token front = out_.front();
  out_.pop_front();
  return front;
}

Token NoTranslateFilter::NextToken() {
  while (out_.empty()) {
    const Token t = PullFromUpstream();
    switch (TokenKindOf(t)) {
      case tk::EndOfText:
        // Dropping the depth to 0 makes CloseLevel fold a run that was never closed, however deep,
        // ahead of the end token.
        depth_ = 0;
        CloseLevel();
        out_.push_back(t);
        break;
      case tk::StopTranslating:
        ++depth_;
        break;
      case tk::StartTranslating:
        CloseLevel();
        break;
      default:
        if (depth_ > 0) {
          run_.push_back(t);
        } else {
          out_.push_back(t);
        }
        break;
    }
  }
  const Token front = out_.front();
  out_.pop_front();
  return front;
}

// Folds only when the outermost level closes: from depth 2 it just steps down to 1, and from 1 it
// folds. A surplus StartTranslating at depth 0 finds an empty run and does nothing.
void NoTranslateFilter::CloseLevel() {
  const int before = depth_;
  if (depth_ > 0) --depth_;
  if (before <= 1) FoldNoTranslateRun();
}

void NoTranslateFilter::FoldNoTranslateRun() {
  if (run_.empty()) return;
  const Token folded = FactoryOf(factory()).NewToken(tk::NoTranslate);
  if (database_ != nullptr) database_->Put(folded, run_);
  run_.clear();
  out_.push_back(folded);
}

Token HTMLCharSetFilter::NextToken() {
  const Token t = PullFromUpstream();
  if (store_ == nullptr) return t;
  return EscapeTextToken(t, FactoryOf(factory()), *store_);
}

Token NoTranslateExpander::NextToken() {
  while (out_.empty()) {
    const Token t = PullFromUpstream();
    if (TokenKindOf(t) != tk::NoTranslate) {
      out_.push_back(t);
      continue;
    }
    std::vector<Token> run;
    if (database_ != nullptr) database_->Lookup(t, run);
    // A run that is not found adds nothing, so the outer loop pulls again rather than reading an
    // empty queue.
    for (const Token r : run) out_.push_back(store_ ? EscapeTextToken(r, FactoryOf(factory()), *store_) : r);
  }
  const Token front = out_.front();
  out_.pop_front();
  return front;
}

}  // namespace ej
