// Fuzz target for the proxy's message heads: any bytes fed to the head reader in pieces, then
// everything the proxy derives from a head (host, prefix, mode, the header lines it writes back,
// the tool-bar page made from the URL). Checks that nothing crashes, that the pieces do not
// change the result, and that request text reaches the page only escaped.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "webproxy/http/generated_pages.h"
#include "webproxy/http/http_message.h"
#include "webproxy/http/mode_table.h"
#include "webproxy/net/buffered_writer.h"
#include "webproxy/net/proxy_errors.h"

using webgate::HTTPMessage;

namespace {

// Parses `input` in pieces of `piece` bytes; false when the head is too long.
bool Parse(HTTPMessage& m, std::string_view input, size_t piece, std::string& rest) {
  try {
    for (size_t at = 0; at < input.size() && !m.HeadComplete(); at += piece) {
      std::string_view block = input.substr(at, piece);
      size_t used = m.FeedHead(block);
      if (used > block.size()) std::abort();
      if (m.HeadComplete())
        rest = std::string(block.substr(used)) + std::string(input.substr(at + block.size()));
    }
  } catch (const webgate::HeadTooLarge&) {
    return false;
  }
  std::string unfinished = m.FinishHead();
  if (!m.HeadComplete()) rest = unfinished;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t piece = 1 + data[0] % 97;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  HTTPMessage whole, pieced;
  std::string wholeRest, piecedRest;
  const bool wholeOk = Parse(whole, input, input.size() + 1, wholeRest);
  const bool piecedOk = Parse(pieced, input, piece, piecedRest);
  if (wholeOk != piecedOk) std::abort();
  if (!wholeOk) return 0;
  if (whole.FirstLine() != pieced.FirstLine() || whole.Headers() != pieced.Headers() ||
      wholeRest != piecedRest || whole.Host() != pieced.Host() || whole.Port() != pieced.Port() ||
      whole.Path() != pieced.Path())
    std::abort();

  webgate::LookupProxyMode(whole.Host());
  const std::string url = whole.BareHostPortPath();
  (void)whole.AbsoluteURL();
  webgate::StringWriter writer;
  whole.WriteHeaders(writer);
  whole.WriteHeadersExceptContentLength(writer);
  writer.Flush();

  const std::string escaped = webgate::EscapeURLForScriptAttribute(url);
  for (char c : escaped) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\'' || c == '"' || c == '<' || c == '>' || c == '\\' || u <= ' ' || u >= 0x80) std::abort();
  }
  const std::string page = webgate::BuildToolBarPage(url, whole.ModePrefix());
  if (page.find(escaped) == std::string::npos && page.find("<IMG") == std::string::npos) std::abort();
  return 0;
}
