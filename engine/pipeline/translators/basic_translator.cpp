/*
 * Wires a chain of stages that pull tokens from one another and drives it from its far end, by
 * stepping the terminal until it reports the end. Token serials are the keys to the shared text,
 * sentence and label-period stores, which is why Build hands the same objects to several stages.
 * Replacing a stage only clears built_; the next Run then wires the whole chain again before it
 * pulls.
 */
#include "engine/pipeline/translators/basic_translator.h"

#include "engine/core/translation_core_lock.h"

namespace ej {

BasicTranslator::BasicTranslator(Producer* source, TerminalConsumer* terminal,
                                 const TranslationSettings& settings)
    : settings_(settings),
      source_(source),
      tokenizer_(std::make_unique<LexTokenizer>()),
      finder_(std::make_unique<EnglishSentenceEndFinder>()),
      terminal_(terminal) {
  SetSentenceRetriever(nullptr);
  SetEtoJTranslator(nullptr);
  SetDigitConverter(nullptr);
  // A serial that the factory issues again starts with nothing kept under it.
  factory_.OnSerialReissued([this](std::uint32_t serial) {
    texts_.ForgetSerial(serial);
    sentences_.RemoveSerial(serial);
    labelPeriods_.RemoveSerial(serial);
    // The stage is looked up at call time, so a translator set later is the one told.
    if (translator_.stage) translator_->ForgetSerial(serial);
  });
}

BasicTranslator::~BasicTranslator() = default;

void BasicTranslator::SetSentenceRetriever(SentenceRetriever* stage) {
  retriever_.Set(stage, std::make_unique<SentenceRetriever>());
  built_ = false;
}

void BasicTranslator::SetEtoJTranslator(SentenceTranslatorStage* stage) {
  // MakeSentenceTranslator runs only when no stage is given; Owned::Set then takes ownership of
  // its result.
  translator_.Set(stage, stage ? nullptr : MakeSentenceTranslator());
  built_ = false;
}

void BasicTranslator::SetDigitConverter(DigitConverter* stage) {
  digits_.Set(stage, std::make_unique<DigitConverter>());
  built_ = false;
}

void BasicTranslator::Cancel() {
  if (SentenceTranslatorStage* stage = translator_.stage) stage->Cancel();
}

SentenceTranslatorStage* BasicTranslator::GetEtoJTranslator() {
  if (translator_.stage == nullptr) SetEtoJTranslator(nullptr);
  return translator_.stage;
}

void BasicTranslator::Run() {
  {
    TranslationCoreGuard guard;
    if (!built_) {
      // Wiring waits until Run because Build calls virtual hooks, which would not reach a subclass
      // from the base constructor, and because a subclass may set its source and terminal after
      // that constructor.
      Build();
      // Set only after Build returns, so wiring that throws is done again by the next Run.
      built_ = true;
    }
    // Applied on every Run, even when the chain is already wired, since part of the settings is
    // process-wide.
    ApplySettings();
    PrepareToRun();
  }
  while (terminal_->Step()) {
  }
}

void BasicTranslator::Build() {
  // Computed first because the translator receives the weights further down.
  weights_ = ComputeDictionaryWeights(settings_.dictionaries);
  source_->SetTokenFactory(&factory_);

  tokenizer_->SetProducer(HookAfterSource(source_));
  tokenizer_->SetTokenFactory(&factory_);
  tokenizer_->SetTextStore(&texts_);

  finder_->SetDictionaries(settings_.dictionaries);
  finder_->SetProducer(HookAfterTokenizer(tokenizer_.get()));
  finder_->SetTokenFactory(&factory_);
  finder_->SetTextStore(&texts_);
  finder_->SetLabelPeriods(&labelPeriods_);

  retriever_->SetProducer(finder_.get());
  retriever_->SetTokenFactory(&factory_);
  retriever_->SetDatabase(&sentences_);

  translator_->SetProducer(HookBeforeTranslator(retriever_.stage));
  translator_->SetTokenFactory(&factory_);
  translator_->SetTextStore(&texts_);
  translator_->SetDictionaries(settings_.dictionaries);
  translator_->SetSentenceDatabase(&sentences_);
  translator_->SetDictionaryWeights(weights_);
  translator_->SetLabelPeriods(&labelPeriods_);

  digits_->SetProducer(translator_.stage);
  digits_->SetTextStore(&texts_);

  terminal_->SetProducer(HookBeforeTerminal(digits_.stage));
}

void BasicTranslator::ApplySettings() {
  ApplyEngineSettings(settings_);
  translator_->ApplySettings(settings_);
  // A value outside 0 to 2 leaves the converter in the mode it already has.
  switch (settings_.digits) {
    case 0:
      digits_->SetMode(DigitConverter::kToFullWidth);
      break;
    case 1:
      digits_->SetMode(DigitConverter::kToAscii);
      break;
    case 2:
      digits_->SetMode(DigitConverter::kPassThrough);
      break;
    default:
      break;
  }
}

}  // namespace ej
