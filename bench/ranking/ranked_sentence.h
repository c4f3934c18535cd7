// One English sentence taken through the analysis up to the ranking, over the built system
// dictionary and the built-in grammar: tokens, punctuation pass, lookup, punctuation marks,
// parse, and then the ranking, which the caller times on its own.
#pragma once

#include <memory>
#include <string>

#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/model/dictionary.h"
#include "engine/pipeline/tokens/token.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej::ranking_bench {

class SentenceRunner {
 public:
  /// Opens the dictionary and installs the grammar and the scoring; IsOpen() tells.
  explicit SentenceRunner(const char* systemDictionary);
  bool IsOpen() const { return !stack_.IsNull(); }

  /// Tokenises, looks up and parses the sentence into a fresh current context; false when the
  /// parse was cut short by a limit (the context then holds no parse).
  bool Prepare(const std::string& sentence);
  SentenceContext& Context() { return *context_; }
  /// Frees the sentence's trees and chart.
  void Finish();

 private:
  Dictionary_EX system_;
  Dictionary_EX stack_;
  std::unique_ptr<TokenTextStore> store_;
  std::unique_ptr<SentenceContext> context_;
};

}  // namespace ej::ranking_bench
