// Arbitrary text (bytes read as Latin-1 characters, so English stays English) translated by the
// whole engine in this process: lookup over the built system dictionary, the parse, the ranking
// and the transfer. Every sentence must end, translated or passed through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "tools/ej-translate/in_process_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ej::InProcessTranslation engine(QUOREL_SYSTEM_DICTIONARY);
  std::u16string text;
  for (size_t i = 0; i < size; ++i) text += static_cast<char16_t>(data[i]);
  std::vector<ej::EtoJTranslator::SentenceOutcome> outcomes;
  try {
    engine.Translate(platform::text::Utf16ToUtf8(text), &outcomes);
  } catch (const std::exception&) {
    // A failure of the chain ends this text's job only.
  }
  for (const auto& o : outcomes) {
    if (o.translated && o.words > 120) std::abort();
  }
  return 0;
}
