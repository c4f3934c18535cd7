// The four translated modes of a page, each writing the whole reply to the browser:
//
// - whole page (e2j) and side by side (XLatePageE2JSBS): a background job of the engine reads the
//   page through a ProxyTranslationSource and writes the translation into a ProxyTranslationSink,
//   whose output thread filters it and sends it while the engine goes on; the two differ in the
//   prefix that the page's links and frames get;
// - English and Japanese (ej): the same job into a ProxyTransSinkShowBoth, which shows each
//   passage of the English page above its translation;
// - headers and anchors (XLatePageHNA): no job; a chain on this thread leaves the page in English
//   and puts the translation of its title, headings, terms and link texts behind them.
//
// The reply keeps the origin's status line and headers except those of the body's length and
// coding and of the origin's connection; the body is Shift-JIS HTML, and the head says so. The
// body ends when the proxy closes the connection, which it does in every case, also when the
// engine fails midway (after the output thread has ended).
#pragma once

#include <memory>
#include <string>

#include "engine/server/contract/engine_interfaces.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/http_message.h"
#include "webproxy/http/mode_table.h"
#include "webproxy/net/buffered_writer.h"
#include "webproxy/net/socket_channel.h"
#include "webproxy/translate/page_decoder.h"

namespace webgate {

struct PageToTranslate {
  ej::ITranslationEngine* engine = nullptr;
  SocketChannel* client = nullptr;  // a live connection's (ConnectionRegistry)
  const HTTPMessage* request = nullptr;
  SimpleURLFetcher* fetcher = nullptr;  // at the first byte of the reply's body
  const HTTPMessage* reply = nullptr;
  // The conversion service for the page; made when not given.
  std::unique_ptr<KanjiService> kanji;
};

// Translates in the mode of `command` (kTranslatePage, kPageSideBySide, kEnglishAndJapanese,
// kTranslateHeadersAndAnchors) and closes the client's connection.
void TranslatePageInMode(ProxyCommandId command, PageToTranslate page);

// The head of a translated reply: the origin's status line and headers without Content-Length,
// Transfer-Encoding, Content-Type, Content-MD5 and the connection's own, then
// "Content-Type: text/html; charset=Shift_JIS" and "Connection: close".
void WriteTranslatedHead(AbstractBufferedWriteSocketWrapper& writer, const HTTPMessage& reply);

// How long the handler waits for the engine's Done once it has told the job to stop (the browser
// went away).
inline constexpr uint32_t kTerminateWaitMs = 30'000;

}  // namespace webgate
