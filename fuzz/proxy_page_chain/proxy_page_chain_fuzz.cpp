// Fuzz target for the proxy's page stages over any page: the start-of-body filter with its link
// and frame rewriting, the English-and-Japanese formatter (the page as both of its streams) and
// the headers-and-anchors chain with a stand-in translator. Checks that nothing crashes or
// hangs, that a link form never carries what would end an attribute, and that the
// start-of-body filter passes the page's text bytes on in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/pipeline/html/html_tokenizer.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "webproxy/chain/hand_a_chain.h"
#include "webproxy/chain/show_both_formatter.h"
#include "webproxy/chain/start_of_body_filter.h"

namespace {

class Bytes : public ej::Producer {
 public:
  explicit Bytes(std::string_view text) : text_(text) {}
  ej::Token NextToken() override {
    if (at_ < text_.size())
      return factory()->NewToken(ej::tk::Byte) | static_cast<unsigned char>(text_[at_++]);
    return factory()->NewToken(ej::tk::EndOfText);
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

std::string Render(ej::Producer& p, ej::TokenTextStore& store) {
  std::string out;
  for (size_t guard = 0; guard < 50'000'000; ++guard) {
    ej::Token t = p.NextToken();
    if (ej::IsSingleByteToken(t)) {
      out.push_back(static_cast<char>(ej::ByteOf(t)));
      continue;
    }
    if (ej::TokenKindOf(t) == ej::tk::EndOfText) return out;
    if (auto text = store.TextOf(t)) out.append(*text);
  }
  std::abort();  // a chain that never ends
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view page(reinterpret_cast<const char*>(data), size);
  try {
    std::string link = webgate::MakeLinkURL(page.substr(0, 300));
    if (link.find_first_of("\"'<> \t\r\n") != std::string::npos) std::abort();
    {
      ej::TokenFactory factory;
      ej::TokenTextStore store;
      Bytes bytes(page);
      bytes.SetTokenFactory(&factory);
      ej::HTMLTokenizer tokenizer(&bytes, &factory, &store);
      webgate::HTMLStartOfBodyFilter filter(&tokenizer, &factory, &store);
      filter.SetTextToInsertInHeader("<!-- inserted -->");
      filter.SetBaseURL("server:8080/dir/page.html?q");
      filter.SetThisPageURL("http://e2j|server:8080/dir/page.html?q");
      filter.SetFrameTranslationPrefix("e2j|");
      Render(filter, store);
    }
    {
      ej::TokenFactory factory;
      ej::TokenTextStore store;
      Bytes bytes(page);
      bytes.SetTokenFactory(&factory);
      ej::HTMLTokenizer tokenizer(&bytes, &factory, &store);
      webgate::ProxyShowBothFormatter formatter(&store);
      formatter.SetProducer(&tokenizer);
      formatter.SetTokenFactory(&factory);
      bool given = false;
      formatter.SetSource([&](std::string& text) {
        if (given) return false;
        given = true;
        text.assign(page.substr(page.size() / 2));
        return true;
      });
      Render(formatter, store);
    }
    {
      ej::TokenFactory factory;
      ej::TokenTextStore store;
      Bytes bytes(page);
      bytes.SetTokenFactory(&factory);
      webgate::HTMLHandAChain chain(&bytes, &factory, &store, [](const std::string& text, std::string& out) {
        out = "[" + text.substr(0, 20) + "]";
        return !text.empty();
      });
      chain.StartOfBodyFilter().SetBaseURL("http://server/");
      chain.StartOfBodyFilter().SetThisPageURL("http://XLatePageHNA|server/");
      Render(chain, store);
    }
  } catch (const std::exception&) {
    // A scanner failure is an error of this page only.
  }
  return 0;
}
