// Rebuilds the markup of a translated HTML page. The sentence translator drops the tags of a
// sentence and may reorder its words, so the annotator drops the tag tokens of the stream and,
// word by word, opens and closes the source elements that enclosed the English word each output
// word came from, from the page's state table and the sentence's word links. Every tag it writes
// is a tag of the source page or a standard end tag for one of its elements.
//
// A sentence without word links (one the sentence translator did not translate) keeps its own
// tokens as their references, so it is written at once with its links and other inline elements;
// nothing of a page waits for a later sentence, and nothing is left unwritten at the end of the
// text, a cancel or a skipped sentence.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/pipeline/html/html_state_table.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_index_set.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "engine/pipeline/translators/translated_word_links.h"

namespace ej {

class HTMLAnnotator : public Filter {
 public:
  using WordsLookup = std::function<const std::vector<TranslatedWordLinks>*(Token endOfSentence)>;

  void SetTextStore(TokenTextStore* store) { store_ = store; }
  void SetStateTable(const HTMLStateTable* table) { table_ = table; }
  void SetWords(WordsLookup words) { words_ = std::move(words); }

  Token NextToken() override;

 private:
  void CollectSentence();
  void AnnotateSentence(Token end);
  std::optional<Token> SourceTokenOf(Token t) const;
  void PrepareToken(Token d);
  void ReconcileOpenElements(std::vector<Token> path);
  void CloseOutputElements(const std::vector<Token>& elements);
  void EmitToken(Token t);
  void EmitLeadingTags(Token t);

  TokenTextStore* store_ = nullptr;
  const HTMLStateTable* table_ = nullptr;
  WordsLookup words_;
  const std::vector<TranslatedWordLinks>* sentenceWords_ = nullptr;
  std::deque<Token> sentence_;
  std::deque<Token> out_;
  std::vector<Token> open_;  // start tags open in the output, outermost first
  TokenIndexSet written_;    // source tags written: empty ones and leading tags go out once
};

}  // namespace ej
