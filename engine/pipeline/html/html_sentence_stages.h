// The source-side structure stages of the HTML chain:
// - HTMLSentenceEnder puts an EndOfSentence before every tag that breaks the text flow and around
//   every NoTranslate token, so that no sentence runs across a block of the page (the English
//   sentence-end finder drops the empty sentences this makes);
// - HTMLStateRecorder hands every token on and records it in the page's state table, except the
//   inline styling, STYLE elements and the META tags that name a character set or locale, which
//   a translated page does not keep.
#pragma once

#include <optional>

#include "engine/pipeline/html/html_state_table.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class HTMLSentenceEnder : public Filter {
 public:
  Token NextToken() override;

 protected:
  virtual Token MakeEndOfSentence();

 private:
  std::optional<Token> pending_;
  bool endAfterPending_ = false;
};

class HTMLStateRecorder : public Filter {
 public:
  void SetTextStore(const TokenTextStore* store) { store_ = store; }
  void SetStateTable(HTMLStateTable* table) { table_ = table; }
  Token NextToken() override;

 protected:
  virtual bool ShouldRecord(Token t) const;

 private:
  const TokenTextStore* store_ = nullptr;
  HTMLStateTable* table_ = nullptr;
};

}  // namespace ej
