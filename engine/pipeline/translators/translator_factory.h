// The one entry point through which a translation job makes its translator.
#pragma once

#include <memory>

#include "engine/pipeline/translators/basic_translator.h"
#include "engine/server/contract/engine_interfaces.h"

namespace ej {

enum class TranslatorKind {
  kPlain,  // plain English text
  kHtml,   // HTML pages, markup kept
  kSgml,   // SGML documents, markup kept
};

/// A translator of `kind` over the client's source, sink and progress (which may be null).
/// The caller runs it (Run), may Cancel it and read its Progress from another thread, and
/// destroys it.
std::unique_ptr<BasicTranslator> MakeTranslator(TranslatorKind kind, ITranslationSource* source,
                                                ITranslationSink* sink, ISimpleTranslationProgress* progress,
                                                const TranslationSettings& settings);

}  // namespace ej
