/*
 * Collects tokens as they pass and files the run before returning its EndOfSentence, so the
 * sentence is already in the database when the consumer receives that token.
 */
#include "engine/pipeline/sentences/sentence_retriever.h"

#include <stdexcept>

namespace ej {

SentenceRetriever::SentenceRetriever(Producer* upstream, TokenFactory* factory,
                                     SentenceTokensDatabase* database)
    : database_(database) {
  SetProducer(upstream);
  SetTokenFactory(factory);
}

Token SentenceRetriever::NextToken() {
  const Token t = PullFromUpstream();
  const int kind = TokenKindOf(t);
  if (kind == tk::SkippedSent) {
    sentence_.clear();
    return t;
  }
  sentence_.push_back(t);
  if (kind == tk::EndOfSentence) {
    // Checked only when a run is to be filed, so the database may be set after construction.
    if (database_ == nullptr) throw std::logic_error("SentenceRetriever without a database");
    database_->Put(t, sentence_);
    sentence_.clear();
  }
  return t;
}

}  // namespace ej
