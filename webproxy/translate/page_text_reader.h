// A fetched page's body as the engine reads it: its transfer coding undone, then, piece by
// piece, its bytes as Shift-JIS text (see page_decoder.h). Both the translation source and the
// headers-and-anchors chain read pages through this.
#pragma once

#include <memory>
#include <string>

#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/reply_body.h"
#include "webproxy/translate/page_decoder.h"

namespace webgate {

class PageTextReader {
 public:
  // The fetcher stands at the first byte of the reply's body; `method` is the request's.
  // Without a service the reader makes its own (MakeKanjiService).
  PageTextReader(SimpleURLFetcher& fetcher, const HTTPMessage& reply, const std::string& method,
                 std::unique_ptr<KanjiService> kanji = nullptr);

  // The text of up to `count` more bytes of the body, waiting for them while the fetch runs;
  // empty at the end of the page. A piece that gives no text (a character cut by its end) is
  // joined to the next.
  std::string Next(size_t count);
  // Body bytes there already (the fetcher's count, which includes any transfer coding).
  int64_t BytesAvailable() { return fetcher_.BytesAvailable(); }
  PageCode Code() const { return decoder_.Code(); }

 private:
  SimpleURLFetcher& fetcher_;
  ReplyBody body_;
  std::unique_ptr<KanjiService> kanji_;
  PageDecoder decoder_;
  bool ended_ = false;
};

// The largest piece of a page the engine is handed at once (before conversion).
inline constexpr size_t kPagePieceSize = 8192;

}  // namespace webgate
