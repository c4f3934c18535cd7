#include "engine/pipeline/translators/translator_factory.h"

#include "engine/pipeline/translators/tsejb_translator.h"

namespace ej {

std::unique_ptr<BasicTranslator> MakeTranslator(TranslatorKind kind, ITranslationSource* source,
                                                ITranslationSink* sink, ISimpleTranslationProgress* progress,
                                                const TranslationSettings& settings) {
  switch (kind) {
    case TranslatorKind::kPlain:
    case TranslatorKind::kHtml:
    case TranslatorKind::kSgml:
      break;
  }
  return std::make_unique<TSEJBTranslator>(source, sink, progress, settings);
}

}  // namespace ej
