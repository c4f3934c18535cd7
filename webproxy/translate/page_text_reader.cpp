/*
 * Pulls body bytes through ReplyBody and pushes them through a PageDecoder, which is set up from
 * the reply's Content-Type. Next drives both until there is text to return or the page has ended.
 */
#include "webproxy/translate/page_text_reader.h"

#include "webproxy/http/content_type.h"
#include "webproxy/translate/kanji_service.h"

namespace webgate {

namespace {

std::unique_ptr<KanjiService> Service(std::unique_ptr<KanjiService> given) {
  return given ? std::move(given) : MakeKanjiService();
}

}  // namespace

// The decoder keeps a plain pointer to the service, so kanji_ must stay declared before decoder_:
// it is then made first and destroyed last.
PageTextReader::PageTextReader(SimpleURLFetcher& fetcher, const HTTPMessage& reply, const std::string& method,
                               std::unique_ptr<KanjiService> kanji)
    : fetcher_(fetcher),
      body_(fetcher, reply, method, ReplyBody::Form::Decoded),
      kanji_(Service(std::move(kanji))),
      decoder_(CharsetOf(reply.GetHeader("content-type")),
               MediaTypeOf(reply.GetHeader("content-type")) == "text/plain", kanji_.get()) {}

std::string PageTextReader::Next(size_t count) {
  std::string buffer(count, '\0');
  while (!ended_) {
    const size_t n = body_.Read(buffer.data(), buffer.size());
    // A read of 0 bytes ends the body.
    std::string text = n ? decoder_.Convert(std::string_view(buffer.data(), n)) : decoder_.Finish();
    if (n == 0) ended_ = true;
    if (!text.empty()) return text;
  }
  return {};
}

}  // namespace webgate
