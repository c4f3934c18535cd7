/*
 * Maps the requested kind to one of three concrete translators and hands it to the caller as the
 * sole owner.
 */
#include "engine/pipeline/translators/translator_factory.h"

#include "engine/pipeline/translators/html_translator.h"
#include "engine/pipeline/translators/tsejb_translator.h"

namespace ej {

std::unique_ptr<BasicTranslator> MakeTranslator(TranslatorKind kind, ITranslationSource* source,
                                                ITranslationSink* sink, ISimpleTranslationProgress* progress,
                                                const TranslationSettings& settings) {
  switch (kind) {
    case TranslatorKind::kHtml:
      return std::make_unique<HTMLTSEJBTranslator>(source, sink, progress, settings);
    case TranslatorKind::kSgml:
      return std::make_unique<SGMLTSEJBTranslator>(source, sink, progress, settings);
    // Leaves the switch for the return below it, which also serves a value outside the enum, so
    // the function has no path without a translator.
    case TranslatorKind::kPlain:
      break;
  }
  return std::make_unique<TSEJBTranslator>(source, sink, progress, settings);
}

}  // namespace ej
