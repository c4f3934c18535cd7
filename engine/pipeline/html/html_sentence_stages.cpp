/*
 * Marks sentence boundaries at block structure and records the page's tokens, in two independent
 * filters. HTMLSentenceEnder returns an EndOfSentence first and holds the breaking token in
 * pending_ for the next call; HTMLStateRecorder returns each token it pulls, whether or not it was
 * recorded.
 */
#include "engine/pipeline/html/html_sentence_stages.h"

#include <stdexcept>

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "platform/text/ascii.h"

namespace ej {

Token HTMLSentenceEnder::MakeEndOfSentence() {
  if (factory() == nullptr) throw std::logic_error("HTMLSentenceEnder without a token factory");
  return factory()->NewToken(tk::EndOfSentence);
}

Token HTMLSentenceEnder::NextToken() {
  if (pending_) {
    const Token t = *pending_;
    pending_.reset();
    // A NoTranslate token N comes out over three calls as EndOfSentence, N, EndOfSentence; after
    // another breaking token the slot stays empty and the next call pulls again.
    if (TokenKindOf(t) == tk::NoTranslate) pending_ = MakeEndOfSentence();
    return t;
  }
  const Token t = PullFromUpstream();
  if (!IsSentenceBreakKind(TokenKindOf(t))) return t;
  pending_ = t;
  return MakeEndOfSentence();
}

bool HTMLStateRecorder::ShouldRecord(Token t) const {
  const int kind = TokenKindOf(t);
  if (kind == tk::HTMLStyle || IsFontStyleTagKind(kind)) return false;
  if (kind == tk::HTMLMeta && store_ != nullptr) {
    if (auto text = store_->TextOf(t)) {
      std::string lower(*text);
      for (char& c : lower) c = platform::text::AsciiLower(c);
      if (lower.find("charset") != std::string::npos || lower.find("ms.locale") != std::string::npos)
        return false;
    }
  }
  return true;
}

Token HTMLStateRecorder::NextToken() {
  const Token t = PullFromUpstream();
  if (table_ != nullptr && ShouldRecord(t)) table_->RecordToken(t);
  return t;
}

}  // namespace ej
