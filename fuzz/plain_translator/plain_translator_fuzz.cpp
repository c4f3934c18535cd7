// Arbitrary client text (the input read as UTF-16 units) through the whole plain translator
// with the pass-through sentence translator and a fancy sink. The chain must end, and the
// consumed counts, which the client cuts its own text by, never run past that text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/pipeline/translators/tsejb_translator.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/text/cp932.h"

namespace {

using namespace platform::com;

class Source : public ComObject<Source, DualImpl<ej::ITranslationSource>> {
 public:
  explicit Source(std::u16string text) : text_(std::move(text)) {}
  HRESULT ReadCharacters(BSTR* data) override {
    // Chunks of varying size, so chunk borders fall everywhere.
    const std::size_t n = std::min<std::size_t>(text_.size() - next_, 1 + (next_ % 37));
    *data = Bstr(std::u16string_view(text_).substr(next_, n)).Detach();
    next_ += n;
    return S_OK;
  }

 private:
  std::u16string text_;
  std::size_t next_ = 0;
};

class Sink : public ComObject<Sink, DualImpl<ej::ITranslationSink>, DualImpl<ej::IFancyTranslationSink>> {
 public:
  using DispatchVia = ej::ITranslationSink;
  std::u16string written;
  long long consumed = 0;
  HRESULT WriteCharacters(BSTR) override { std::abort(); }
  HRESULT WriteSentence(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                        VARIANT, INT inputTextConsumed, BSTR text) override {
    written.append(text, SysStringLen(text));
    consumed += inputTextConsumed;
    return S_OK;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  auto source = Source::create(text);
  auto sink = Sink::create();
  try {
    ej::TSEJBTranslator translator(source.get(), sink.get(), nullptr, {});
    translator.Run();
  } catch (const std::exception&) {
    // A scanner failure ends this job only.
    return 0;
  }
  if (sink->consumed > static_cast<long long>(text.size())) std::abort();
  return 0;
}
