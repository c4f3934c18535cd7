/*
 * Finds the text of one sentence by running a translator chain with its translation half bypassed.
 * FindNextSentence first skips characters at the source, noting whether the sentence starts a
 * line; the detector's terminal then pulls tokens and joins their texts.
 */
#include "engine/pipeline/translators/eos_detector.h"

#include "engine/core/translation_core_lock.h"
#include "platform/text/cp932.h"

namespace ej {

bool EOSDetector::SentenceGrabbingConsumer::Step() {
  for (;;) {
    const Token t = PullFromUpstream();
    const int kind = TokenKindOf(t);
    // One Step takes the whole sentence: false ends the loop in Run, and the ending token adds no
    // text.
    if (kind == tk::EndOfText || kind == tk::EndOfSentence || kind == tk::UserCancel) return false;
    if (IsSingleByteToken(t)) {
      grabbed_ += static_cast<char>(ByteOf(t));
    } else if (auto text = texts_->TextOf(t)) {
      grabbed_ += *text;
    }
  }
}

EOSDetector::EOSDetector(Producer* source, const TranslationSettings& settings, bool atLineStart)
    : BasicTranslator(source, nullptr, settings), grabber_(&text_store()) {
  SetTerminal(&grabber_);
  source->SetTokenFactory(&token_factory());
  GetEtoJTranslator()->SetSentenceFindingOnly(true);
  sentence_end_finder().SetLineEnd(atLineStart);
}

// The pass-through takes over the retriever's output and null leaves the translator without a
// producer. HookBeforeTerminal then feeds the terminal from the pass-through, so neither
// translator nor digit converter is pulled.
Producer* EOSDetector::HookBeforeTranslator(Producer* stage) {
  passThrough_.SetProducer(BasicTranslator::HookBeforeTranslator(stage));
  return nullptr;
}

Producer* EOSDetector::HookBeforeTerminal(Producer* stage) {
  (void)stage;
  return &passThrough_;
}

std::string FindNextSentence(Producer& source, int count, const TranslationSettings& settings) {
  // The detector's finder reads the job's dictionaries and its settings are process-wide.
  TranslationCoreGuard guard;
  bool atLineStart = true;
  // Counts characters, not tokens: with count 2, the bytes 0x82 0xA0 'A' are all read, since a
  // lead byte takes the next token along.
  for (int skipped = 0; skipped < count; ++skipped) {
    const Token t = source.NextToken();
    if (TokenKindOf(t) == tk::EndOfText) return {};
    const unsigned char b = IsSingleByteToken(t) ? ByteOf(t) : 0;
    if (b == '\n') {
      atLineStart = true;
    } else if (platform::text::IsCp932LeadByte(b)) {
      if (TokenKindOf(source.NextToken()) == tk::EndOfText) return {};
      atLineStart = false;
    } else if (b == ' ' || (b >= 0x09 && b <= 0x0D)) {
      // white space keeps the line start
    } else {
      atLineStart = false;
    }
  }
  EOSDetector detector(&source, settings, atLineStart);
  detector.grabbed().clear();
  detector.Run();
  return detector.grabbed();
}

}  // namespace ej
