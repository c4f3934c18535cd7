// Fuzz target for the proxy's reading of an origin's reply body framing: the chunked decoder fed
// any bytes whole and in pieces, and the Content-Type parts the proxy decides by. Checks that
// nothing crashes, that the pieces do not change the result, and that the decoder never hands out
// more data than it was given.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "webproxy/http/content_type.h"
#include "webproxy/http/reply_body.h"

namespace {

struct Result {
  std::string data;
  size_t taken = 0;
  bool done = false;
  bool failed = false;
};

Result Decode(std::string_view input, size_t piece) {
  webgate::ChunkedDecoder d;
  Result r;
  for (size_t at = 0; at < input.size(); at += piece) {
    std::string_view block = input.substr(at, piece);
    size_t n = d.Feed(block, &r.data);
    if (n > block.size()) std::abort();
    r.taken += n;
    if (n < block.size()) break;
  }
  r.done = d.Done();
  r.failed = d.Failed();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Result whole = Decode(input, input.size() ? input.size() : 1);
  Result pieced = Decode(input, 3);
  if (whole.data != pieced.data || whole.done != pieced.done || whole.failed != pieced.failed) std::abort();
  if (whole.data.size() > input.size()) std::abort();
  if (whole.done && whole.taken != pieced.taken) std::abort();
  std::string type = webgate::MediaTypeOf(input.substr(0, 200));
  std::string charset = webgate::CharsetOf(input.substr(0, 200));
  if (type.size() > 200 || charset.size() > 200) std::abort();
  return 0;
}
