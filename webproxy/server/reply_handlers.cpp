// The replies that are not translations: the default path of a host without a mode prefix (a
// relay, or a redirect to the translated page when the user asked for translated pages from the
// start), the relay of a fetched reply, the command page and the proxy's images.
#include <cstdlib>

#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/content_type.h"
#include "webproxy/http/generated_pages.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/http/reply_body.h"
#include "webproxy/net/buffered_writer.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/server/last_page_mode.h"
#include "webproxy/server/proxy_connection.h"
#include "webproxy/server/proxy_images.h"

namespace webgate {

namespace {

constexpr size_t kRelayBlock = 32 * 1024;

std::string PortText(int32_t port) { return port == 80 ? std::string() : ":" + std::to_string(port); }

}  // namespace

void ProxyConnection::DefaultPath(const FetchEnvironment& fetch, HTTPMessage& request,
                                  const std::string& extraBody) {
  // Decided before the fetch: a page that may go to the translator is asked for uncompressed,
  // so that the translated request can take this fetch from the cache.
  std::string prefix;
  const bool mayRedirect = request.FirstField() == "GET" && InitialTranslationPrefix(prefix);
  SimpleURLFetcher fetcher(fetch, request, extraBody, FetchOptions{false, mayRedirect});
  HTTPMessage reply;
  reply.ReadReply(fetcher);
  contentIsHTML_ = MediaTypeOf(reply.GetHeader("content-type")) == "text/html";
  if (contentIsHTML_ && mayRedirect) {
    RedirectToTranslation(fetcher, request, reply, prefix);
    return;
  }
  AdjustDateHeaders(reply, std::time(nullptr));
  Relay(fetcher, reply);
}

bool ProxyConnection::InitialTranslationPrefix(std::string& prefix) {
  uint32_t initial = CharacterCode("E");
  RARuzad2MainPrefFile().GetDWORD(pref::kInitialPageTranslation, initial);
  const uint32_t last = LastPageMode().load();
  const bool isLast = initial == CharacterCode("LAST");
  if (initial == CharacterCode("J") || (isLast && last == CharacterCode("J"))) {
    prefix = "e2j|";
    return true;
  }
  if (initial == CharacterCode("B") || (isLast && last == CharacterCode("B"))) {
    prefix = "ej|";
    return true;
  }
  return false;
}

void ProxyConnection::RedirectToTranslation(SimpleURLFetcher& fetcher, HTTPMessage& request,
                                            HTTPMessage& reply, const std::string& prefix) {
  fetcher.EnterCache(reply.SecondField() == "200");
  {
    BufferedWriteSocketWrapper writer(client_);
    writer.Write("HTTP/1.0 302 Moved Temporarily\r\n");
    // The prefix in the label form, which a browser follows (it sends nothing for a '|' in a host).
    writer.WriteHeader("location", "http://" + LabelForm(prefix + request.Host()) + PortText(request.Port()) +
                                       request.Path());
    writer.Write("\r\n");
    writer.Flush();
  }
  client_.Close();
}

void ProxyConnection::Relay(SimpleURLFetcher& fetcher, HTTPMessage& reply) {
  LastPageMode().store(CharacterCode("E"));
  fetcher.EnterCache(reply.SecondField() == "200" && contentIsHTML_);
  PassThrough(fetcher, reply);
}

void ProxyConnection::PassThrough(SimpleURLFetcher& fetcher, HTTPMessage& reply) {
  {
    BufferedWriteSocketWrapper writer(client_);
    writer.Write(reply.FirstLine());
    writer.Write("\r\n");
    WriteRelayedHeaders(writer, reply);
    writer.Write("\r\n");
    writer.Flush();
  }
  // A reply that failed before any byte is the proxy's own and has no head to relay as such; it
  // is copied whole like any other.
  ReplyBody body(fetcher, reply, request_.FirstField(), ReplyBody::Form::AsReceived);
  std::string block(kRelayBlock, '\0');
  for (;;) {
    size_t n = body.Read(block.data(), block.size());
    if (n == 0) break;
    client_.Send(block.data(), n);
  }
  client_.Close();
}

void WriteRelayedHeaders(AbstractBufferedWriteSocketWrapper& writer, const HTTPMessage& reply) {
  bool any = false;
  for (const auto& [name, value] : reply.Headers()) {
    if (name == "connection" || name == "keep-alive" || name == "proxy-connection") continue;
    writer.WriteHeader(name, value);
    any = true;
  }
  // The proxy serves one request a connection; a reply head without any header is a failed
  // fetch's, passed on as it is.
  if (any) writer.WriteHeader("connection", "close");
}

void ProxyConnection::AdjustDateHeaders(HTTPMessage& reply, std::time_t now) {
  if (reply.GetHeader("content-type").empty()) return;
  std::time_t later = now + 10;
  std::tm utc{};
  gmtime_r(&later, &utc);
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Written by hand rather than by strftime, whose day and month names follow the locale.
  char date[128];
  std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  reply.SetHeader("Expires", date);
  reply.SetHeader("Last-Modified", date);
}

void ProxyConnection::SendCommandPage(HTTPMessage& request, const std::string&) {
  const std::string page = HasEngine()
                               ? BuildToolBarPage(request.BareHostPortPath(), request.ModePrefix())
                               : BuildEngineMissingPage(request.BareHostPortPath(), request.ModePrefix());
  {
    BufferedWriteSocketWrapper writer(client_);
    writer.Write("HTTP/1.0 200 OK\r\n");
    writer.WriteHeader("content-length", std::to_string(page.size()));
    writer.WriteHeader("content-type", "text/html");
    writer.Write("\r\n");
    writer.Write(page);
    writer.Flush();
  }
  client_.Close();
}

void ProxyConnection::SendImage(HTTPMessage& request, const std::string&) {
  // A browser sends the name in small letters; the lookup ignores case.
  std::string imageName = request.BareHost();
  size_t dot = imageName.rfind('.');
  if (dot != std::string::npos) imageName.resize(dot);
  {
    BufferedWriteSocketWrapper writer(client_);
    if (imageName.empty()) {
      // A status line, so that the browser reads the answer as HTTP.
      writer.Write(BuildErrorReply(404, "Not Found", "BAD PRIVATE URL"));
    } else {
      std::string_view image = ProxyImage(imageName);
      writer.Write("HTTP/1.0 200 OK\r\n");
      writer.WriteHeader("content-length", std::to_string(image.size()));
      writer.WriteHeader("content-type", "image/gif");
      writer.Write("\r\n");
      writer.Write(image);
    }
    writer.Flush();
  }
  client_.Close();
}

void SetInitialPageTranslation(uint32_t code) {
  RARuzad2MainPrefFile().SetDWORD(pref::kInitialPageTranslation, code);
}

}  // namespace webgate
