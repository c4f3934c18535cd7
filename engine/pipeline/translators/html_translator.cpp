/*
 * Splices the markup stages into the base translator's chain. Each hook first lets the base class
 * add its own stages to the incoming one, connects the markup stages after them and returns the
 * last, so whatever the base builds next pulls from that one. All stages share the translator's
 * token factory and text store. Two further stores link distant stages: the folder and the
 * expander share the no-translate runs, the recorder and the annotator share the state table.
 */
#include "engine/pipeline/translators/html_translator.h"

namespace ej {

HTMLTSEJBTranslator::HTMLTSEJBTranslator(ITranslationSource* source, ITranslationSink* sink,
                                         ISimpleTranslationProgress* progress,
                                         const TranslationSettings& settings)
    : TSEJBTranslator(source, sink, progress, settings), stateTable_(&text_store()) {
  TokenFactory* factory = &token_factory();
  htmlTokenizer_.SetTokenFactory(factory);
  htmlTokenizer_.SetTextStore(&text_store());
  refSubstituter_.SetTokenFactory(factory);
  refSubstituter_.SetTextStore(&text_store());
  refSubstituter_.SetNamedReferences(true);
  noTranslateMarker_.SetTokenFactory(factory);
  noTranslateMarker_.SetTextStore(&text_store());
  noTranslateFolder_.SetTokenFactory(factory);
  noTranslateFolder_.SetDatabase(&noTranslateRuns_);
  sentenceEnder_.SetTokenFactory(factory);
  stateRecorder_.SetTokenFactory(factory);
  stateRecorder_.SetTextStore(&text_store());
  stateRecorder_.SetStateTable(&stateTable_);
  charSetFilter_.SetTokenFactory(factory);
  charSetFilter_.SetTextStore(&text_store());
  annotator_.SetTokenFactory(factory);
  annotator_.SetTextStore(&text_store());
  annotator_.SetStateTable(&stateTable_);
  // Looks the translator up at each call, so the annotator gets the words of whichever stage is
  // then in place.
  annotator_.SetWords([this](Token endOfSentence) { return GetEtoJTranslator()->WordsOf(endOfSentence); });
  expander_.SetTokenFactory(factory);
  expander_.SetDatabase(&noTranslateRuns_);
  expander_.SetTextStore(&text_store());
  // A reissued serial belongs to a new token, so a run still kept under it would be taken for that
  // token's.
  token_factory().OnSerialReissued([this](std::uint32_t serial) { noTranslateRuns_.RemoveSerial(serial); });
}

HTMLTSEJBTranslator::~HTMLTSEJBTranslator() = default;

Producer* HTMLTSEJBTranslator::HookAfterSource(Producer* stage) {
  Producer* source = TSEJBTranslator::HookAfterSource(stage);
  // Virtual, so the SGML translator's tokenizer is picked here, provided the hook runs after
  // construction has finished.
  Producer* markup = MarkupTokenizer();
  // The cast result is used unchecked: an override must return a stage that is also a Consumer.
  dynamic_cast<Consumer*>(markup)->SetProducer(source);
  refSubstituter_.SetProducer(markup);
  return &refSubstituter_;
}

Producer* HTMLTSEJBTranslator::HookAfterTokenizer(Producer* stage) {
  noTranslateMarker_.SetProducer(TSEJBTranslator::HookAfterTokenizer(stage));
  noTranslateFolder_.SetProducer(&noTranslateMarker_);
  sentenceEnder_.SetProducer(&noTranslateFolder_);
  return &sentenceEnder_;
}

Producer* HTMLTSEJBTranslator::HookBeforeTranslator(Producer* stage) {
  stateRecorder_.SetProducer(TSEJBTranslator::HookBeforeTranslator(stage));
  return &stateRecorder_;
}

Producer* HTMLTSEJBTranslator::HookBeforeTerminal(Producer* stage) {
  charSetFilter_.SetProducer(TSEJBTranslator::HookBeforeTerminal(stage));
  annotator_.SetProducer(&charSetFilter_);
  expander_.SetProducer(&annotator_);
  return &expander_;
}

SGMLTSEJBTranslator::SGMLTSEJBTranslator(ITranslationSource* source, ITranslationSink* sink,
                                         ISimpleTranslationProgress* progress,
                                         const TranslationSettings& settings)
    : HTMLTSEJBTranslator(source, sink, progress, settings) {
  sgmlTokenizer_.SetTokenFactory(&token_factory());
  sgmlTokenizer_.SetTextStore(&text_store());
}

}  // namespace ej
