// The stages that keep the content of preformatted text, code, listings and plain text out of
// translation and restore it afterwards:
// - HTMLNoTranslateFilter marks each such element with StopTranslating before its start tag and
//   StartTranslating after the tag that ends it (its end tag, or a tag it may not contain).
//   Open elements are counted, so a code element inside a pre element gives two balanced pairs
//   and the rest of the page after the pre is translated again;
// - NoTranslateFilter folds everything between balanced marks into one NoTranslate token;
// - NoTranslateExpander puts the folded tokens back in its place on the output side. The text
//   of a folded run was decoded on the way in like any other text, so it is escaped again on the
//   way out: "&lt;script&gt;" in a code element stays escaped text and never becomes markup.
#pragma once

#include <deque>
#include <vector>

#include "engine/pipeline/tokens/compound_token_database.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class HTMLNoTranslateFilter : public Filter {
 public:
  void SetTextStore(TokenTextStore* store) { store_ = store; }
  Token NextToken() override;
  /// No-translate elements open now.
  std::size_t open_elements() const { return open_.size(); }

 private:
  Token NewMark(int kind);

  TokenTextStore* store_ = nullptr;
  std::deque<Token> out_;
  std::vector<Token> open_;  // start tags, outermost first
};

class NoTranslateFilter : public Filter {
 public:
  void SetDatabase(CompoundTokenDatabase* database) { database_ = database; }
  Token NextToken() override;

 protected:
  virtual void FoldNoTranslateRun();

 private:
  void CloseLevel();

  std::deque<Token> out_;
  CompoundTokenDatabase* database_ = nullptr;
  std::vector<Token> run_;
  int depth_ = 0;
};

/// Escapes the characters HTML reserves in every text that is not markup.
class HTMLCharSetFilter : public Filter {
 public:
  void SetTextStore(TokenTextStore* store) { store_ = store; }
  Token NextToken() override;

 private:
  TokenTextStore* store_ = nullptr;
};

class NoTranslateExpander : public Filter {
 public:
  void SetDatabase(CompoundTokenDatabase* database) { database_ = database; }
  void SetTextStore(TokenTextStore* store) { store_ = store; }
  Token NextToken() override;

 private:
  std::deque<Token> out_;
  CompoundTokenDatabase* database_ = nullptr;
  TokenTextStore* store_ = nullptr;
};

}  // namespace ej
