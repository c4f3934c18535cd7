// Passes every token on unchanged and files, for each sentence, the complete run of its tokens
// (leading white space and the EndOfSentence itself included) in the translator's sentence
// database under its EndOfSentence token. A SkippedSent token discards the run collected so
// far. Tokens after the last EndOfSentence of a text are never filed.
#pragma once

#include <vector>

#include "engine/pipeline/tokens/compound_token_database.h"
#include "engine/pipeline/tokens/pipeline_roles.h"

namespace ej {

class SentenceRetriever : public Filter {
 public:
  SentenceRetriever() = default;
  SentenceRetriever(Producer* upstream, TokenFactory* factory, SentenceTokensDatabase* database);

  void SetDatabase(SentenceTokensDatabase* database) { database_ = database; }

  Token NextToken() override;

 private:
  SentenceTokensDatabase* database_ = nullptr;
  std::vector<Token> sentence_;
};

}  // namespace ej
