/*
 * Runs the translation chain on a text held in memory and hands back the result as one string. The
 * constructor does the lasting work: it puts the dictionary into settings_ and installs the
 * sentence translator. Each Translate call then builds its own source, sink, sentence stage and
 * translator, links them, runs them to the end and reads the sink. Settings, trace target and
 * long-sentence limit persist between calls, so a change applies from the next call.
 */
#include "tools/ej-translate/in_process_translation.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/pipeline/translators/tsejb_translator.h"
#include "engine/pipeline/translators/whole_text_source.h"
#include "engine/server/contract/engine_interfaces.h"
#include "engine/transfer/translator/install_eto_j_translator.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/text/cp932.h"
#include "tools/ej-translate/trace_output.h"

namespace ej {

namespace {

class TextSink : public ComObject<TextSink, DualImpl<ITranslationSink>> {
 public:
  std::u16string text;
  HRESULT WriteCharacters(BSTR data) override {
    if (data) text.append(data, SysStringLen(data));
    return S_OK;
  }
};

}  // namespace

InProcessTranslation::InProcessTranslation(const std::string& systemDictionaryPath) {
  const int fd = open(systemDictionaryPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + systemDictionaryPath);
  settings_.dictionaries.push_back(OpenCompiledDictionary(fd));
  InstallEtoJTranslator();
}

std::string InProcessTranslation::Translate(const std::string& english,
                                            std::vector<EtoJTranslator::SentenceOutcome>* outcomes,
                                            std::size_t* replaced) {
  return Translate(TranslatorKind::kPlain, english, outcomes, replaced);
}

std::string InProcessTranslation::Translate(TranslatorKind kind, const std::string& english,
                                            std::vector<EtoJTranslator::SentenceOutcome>* outcomes,
                                            std::size_t* replaced) {
  auto source = WholeTextSource::create();
  source->SetText(platform::text::Utf8ToUtf16(english));
  auto sink = TextSink::create();
  // Both candidate stages are declared before the translator, so whichever one it points to
  // outlives it.
  std::unique_ptr<EtoJTranslator> traced;
  if (trace_) traced = std::make_unique<TracingEtoJTranslator>(trace_);
  EtoJTranslator plain;
  EtoJTranslator& stage = traced ? *traced : plain;
  stage.SetLimits(EtoJTranslator::kWordLimit, longSentenceLimit_);
  if (outcomes)
    stage.SetOutcomeListener(
        [outcomes](const EtoJTranslator::SentenceOutcome& o) { outcomes->push_back(o); });
  std::unique_ptr<BasicTranslator> translator =
      MakeTranslator(kind, source.get(), sink.get(), nullptr, settings_);
  translator->SetEtoJTranslator(&stage);
  // The cast is unchecked: MakeTranslator must return a TSEJBTranslator for every kind passed
  // here.
  stage.SetUnknownWords(&static_cast<TSEJBTranslator&>(*translator).unknown_words());
  translator->Run();
  std::size_t bad = 0;
  std::string out = platform::text::Utf16ToUtf8(sink->text, &bad);
  // Adds replacement characters already in the output to those the conversion reports: 1 reported
  // and 2 present give 3. The total overwrites *replaced, whereas outcomes is appended to.
  for (char16_t c : sink->text) bad += c == u'\uFFFD' ? 1 : 0;
  if (replaced) *replaced = bad;
  return out;
}

}  // namespace ej
