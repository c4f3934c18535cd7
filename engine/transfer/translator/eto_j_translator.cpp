/*
 * Turns sentences of upstream tokens into Japanese word tokens, one sentence at a time. A pull on
 * an empty queue gathers tokens up to a sentence end, asks the translation memory where it may,
 * and otherwise runs lookup, analysis and generation; both routes finish in EmitTranslation.
 * Offsets into the sentence's text tie the steps together: bracket spans, unknown words and word
 * records all refer to tokens by them. The spans and the noted words are kept in members between
 * steps, so a sentence must be collected before it is translated, and its noted words settled
 * before the next one.
 */
#include "engine/transfer/translator/eto_j_translator.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/analysis/driver/sentence_analysis.h"
#include "engine/analysis/punctuation/punctuation_pass.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/lookup/sentence/sentence_lookup.h"
#include "engine/lookup/stack/composite_dictionary.h"
#include "engine/lookup/stack/rewriting_dictionary.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind_predicates.h"
#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/translator/sentence_generation.h"

namespace ej {

namespace {

constexpr std::uint16_t kLiteralSpanCode = 0x8000;

// A kind listed here must be accepted by JoinsSentence too: the collecting loop tests for the end
// only on tokens it keeps, and its callers rely on the end token being the last one kept.
bool EndsSentence(int kind) {
  return kind == tk::EndOfSentence || kind == tk::EndOfText || kind == tk::SkippedSent;
}

bool JoinsSentence(int kind) {
  return IsSentenceTextKind(kind) || kind == tk::EndOfText || kind == tk::EndOfSentence ||
         kind == tk::UserCancel || kind == tk::NoTranslate || kind == tk::SkippedSent;
}

bool IsCountedWord(int kind) {
  return kind == tk::Separator || kind == tk::Number || kind == tk::Word || kind == tk::NumberSequence ||
         kind == tk::PhoneNumber || kind == tk::InternetName;
}

// The lookup's callback: `data` must be the vector LookUpWords passes, and a null text is noted as
// an empty one.
void NoteUnknownWord(const char* text, std::uint16_t offset, void* data) {
  auto* list = static_cast<std::vector<EtoJTranslator::NotedWord>*>(data);
  list->push_back({text ? std::string(text) : std::string(), offset});
}

// The cancel flag of the translator whose sentence is being analysed (one at a time, under the
// translation-core lock), for the analysis's progress callback.
std::atomic<const std::atomic<bool>*>& AnalysedTranslatorCancelled() {
  static std::atomic<const std::atomic<bool>*> flag{nullptr};
  return flag;
}

// The memory's translation for a politeness code; other codes have none.
const std::string& TargetTextForPoliteness(const QMVMatchRecord& record, int kind) {
  // Returned by reference, so it has to outlive the call; callers read an empty text as "no
  // translation".
  static const std::string none;
  if (kind != kKindDa && kind != kKindDesu && kind != kKindDearu) return none;
  return record.TranslationFor(kind);
}

}  // namespace

EtoJTranslator::EtoJTranslator() : archives_(&QMVArchiveList::Instance()) {}

EtoJTranslator::~EtoJTranslator() = default;

void EtoJTranslator::SetDictionaryWeights(const DictionaryWeights& weights) {
  DictionaryPreferenceWeights w;
  for (const auto& [id, weight] : weights.weights) w.Set(static_cast<std::uint16_t>(id), weight);
  // An empty map skips the normalising and leaves the weights as default-constructed. Ids of an
  // earlier call do not survive, since the set is built afresh.
  if (!weights.weights.empty()) w.Normalise();
  weights_ = w;
}

void EtoJTranslator::ApplySettings(const TranslationSettings& settings) {
  honourPriority2_ = settings.honourPriorityA ? 1 : 0;
  honourPriority5_ = settings.honourPriorityB ? 1 : 0;
  technicalDomain_ = settings.domain == 1 ? 1 : 0;
  settings_ = settings;
  hasSettings_ = true;
}

// The pointer leads into the map: it ends with ForgetSerial, and storing the same serial again
// replaces what it shows. An untranslated sentence normally has an empty list here, while null
// means nothing was stored.
const std::vector<TranslatedWordLinks>* EtoJTranslator::WordsOf(Token endOfSentence) const {
  const auto it = links_.find(SerialOf(endOfSentence));
  return it == links_.end() ? nullptr : &it->second;
}

void EtoJTranslator::ForgetSerial(std::uint32_t serial) { links_.erase(serial); }

void EtoJTranslator::StoreWords(Token sentenceEnd, std::vector<TranslatedWord> words) {
  std::vector<TranslatedWordLinks> links;
  links.reserve(words.size());
  // The links are copied out first because the words themselves are moved into the optional store
  // at the end.
  for (const TranslatedWord& w : words) {
    links.push_back({w.dictionaryId, w.targetPartOfSpeech, w.dictionaryWordLength, w.sourcePartOfSpeech,
                     w.sourceTokens, w.targetTokens});
  }
  links_[SerialOf(sentenceEnd)] = std::move(links);
  if (translatedWords_ != nullptr) translatedWords_->Store(SerialOf(sentenceEnd), std::move(words));
}

// A single-byte token carries its character in itself and needs no store; any other token has text
// only if the store knows it.
bool EtoJTranslator::HasText(Token t) const {
  return IsSingleByteToken(t) || (textStore_ != nullptr && textStore_->TextOf(t).has_value());
}

std::size_t EtoJTranslator::TextLength(Token t) const {
  if (IsSingleByteToken(t)) return 1;
  if (textStore_ == nullptr) return 0;
  const auto text = textStore_->TextOf(t);
  return text ? text->size() : 0;
}

std::string EtoJTranslator::TextOf(Token t) const {
  if (IsSingleByteToken(t)) return std::string(1, static_cast<char>(ByteOf(t)));
  if (textStore_ == nullptr) return {};
  const auto text = textStore_->TextOf(t);
  return text ? std::string(*text) : std::string();
}

bool EtoJTranslator::IsBlank(Token t) const {
  const int kind = TokenKindOf(t);
  if (kind == tk::Newline || kind == tk::Space || kind == tk::Tab) return true;
  if (!IsSingleByteToken(t)) return false;
  const unsigned char b = ByteOf(t);
  return b < 0x80 && (b == ' ' || (b >= 0x09 && b <= 0x0D));
}

Token EtoJTranslator::NewWordToken(const char* bytes, std::size_t length) {
  if (factory() == nullptr) throw std::logic_error("sentence translator without a token factory");
  const Token t = factory()->NewToken(tk::Word);
  if (textStore_) textStore_->SetText(t, bytes, length);
  return t;
}

Token EtoJTranslator::NextToken() {
  // The refill must queue at least one token, since front() on an empty deque is undefined. Each
  // way out of FillOutputQueue does; an override has to keep to that.
  if (outputQueue_.empty()) FillOutputQueue();
  const Token t = outputQueue_.front();
  outputQueue_.pop_front();
  return t;
}

void EtoJTranslator::CollectSentenceTokens(std::vector<Token>& sentence, bool& ok, bool& quick) {
  posSpans_.clear();
  sentence.clear();
  ok = true;
  quick = false;
  std::size_t offset = 0;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> open;  // (code, start)
  for (;;) {
    const Token t = PullFromUpstream();
    const int kind = TokenKindOf(t);
    if (kind == tk::Separator) {
      // The sentence is refused but the loop goes on, so that the rest of it is still consumed and
      // can pass through whole.
      NoteUntranslatable(4);
      ok = false;
    } else if (IsPOSStartKind(kind)) {
      // Brackets add nothing to the offset: a pair's start is where the text after the opener
      // begins, and its end is where the text before the closer stops.
      open.emplace_back(POSBracketCode(kind), static_cast<std::uint16_t>(offset));
    } else if (IsPOSEndKind(kind)) {
      // A closing bracket whose opener lies outside the sentence closes nothing.
      if (!open.empty()) {
        // The latest opener is closed first, so inner pairs are listed before outer ones. Openers
        // at 0 and 4 with closers at 9 and 12 give 4-9, then 0-12.
        const auto [code, start] = open.back();
        open.pop_back();
        const PosSpan span{code, start, static_cast<std::uint16_t>(offset)};
        // Two neighbouring spans over the same range become one when either code is exactly the
        // literal code: 0x8000 and 0x0005 give 0x8005. Two ordinary codes over one range stay
        // separate spans.
        if (!posSpans_.empty() && posSpans_.back().start == span.start && posSpans_.back().end == span.end &&
            (posSpans_.back().code == kLiteralSpanCode || span.code == kLiteralSpanCode)) {
          posSpans_.back().code |= span.code;
        } else {
          posSpans_.push_back(span);
        }
      }
    } else if (kind == tk::ContinueSentence || kind == tk::IgnoredEndOfSentence) {
      // nothing
    } else {
      const std::size_t length = TextLength(t);
      // Blanks may be of any length; for other text 80 is still accepted and 81 refuses the
      // sentence.
      if (IsSentenceTextKind(kind) && kind != tk::Newline && kind != tk::Space && kind != tk::Tab &&
          length > kLongestWord) {
        NoteUntranslatable(3);
        ok = false;
      }
      offset += length;
    }
    if (JoinsSentence(kind)) {
      sentence.push_back(t);
      if (EndsSentence(kind)) break;
    }
  }
  std::size_t words = 0;
  std::size_t chartWords = 0;  // punctuation too: each one is a word of the parser's chart
  for (const Token t : sentence) {
    words += IsCountedWord(TokenKindOf(t)) ? 1 : 0;
    chartWords += IsBlank(t) || TokenKindOf(t) == tk::EndOfSentence ? 0 : 1;
  }
  // The parse grows with the cube of the chart's words; a run of brackets or marks that makes
  // few counted words is as long for it as a sentence over the limit.
  if (words > wordLimit_ || chartWords > kChartWordsPerWordLimit * wordLimit_) {
    // With the default limits, 120 counted words and 240 chart words still pass, while 121 or 241
    // refuse the sentence.
    NoteUntranslatable(2);
    ok = false;
  } else if (sentence.size() < 2) {
    // A lone token is just the sentence end, with nothing before it to translate; no reason is
    // noted for it.
    ok = false;
  } else if (words > longSentenceLimit_) {
    // Takes effect only when SetLimits puts the long-sentence limit below the word limit. With 120
    // and 60, sentences of 61 to 120 words run in quick mode; with the equal defaults the refusal
    // above comes first.
    quick = true;
  }
}

void EtoJTranslator::FillOutputQueue() {
  // This job's process-wide settings, whatever another job applied since its last sentence.
  if (hasSettings_) ApplyEngineSettings(settings_);
  std::vector<Token> sentence;
  bool ok = false;
  bool quick = false;
  CollectSentenceTokens(sentence, ok, quick);
  std::vector<Token> out;
  std::vector<TranslatedWord> words;
  outcome_ = SentenceOutcome{};
  for (const Token t : sentence) outcome_.words += IsCountedWord(TokenKindOf(t)) ? 1 : 0;
  const auto started = std::chrono::steady_clock::now();
  const bool translated = ok && TranslateOneSentence(out, words, sentence, quick);
  outcome_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  outcome_.translated = translated;
  if (outcomeListener_ && outcome_.words > 0) outcomeListener_(outcome_);
  // Safe on any collected sentence, because the loop stops only after keeping an end token.
  const Token last = sentence.back();
  if (translated) {
    MarkUnknownWords(sentence);
    StoreWords(last, std::move(words));
    // The generated text does not include the sentence's leading blanks, so they are put out again
    // ahead of it.
    for (const Token t : sentence) {
      if (!IsBlank(t)) break;
      outputQueue_.push_back(t);
    }
    outputQueue_.insert(outputQueue_.end(), out.begin(), out.end());
    // The original end token goes on last: the word records were stored under its serial, and
    // WordsOf finds them by it.
    outputQueue_.push_back(last);
    return;
  }
  // A cancelled analysis leaves one UserCancel token in `out`, and the sentence itself is dropped.
  // The kind is checked because a generation that threw halfway may have left word tokens there.
  // The noted words are cleared by hand, as MarkUnknownWords is not reached.
  if (!out.empty() && TokenKindOf(out.front()) == tk::UserCancel) {
    notedWords_.clear();
    outputQueue_.push_back(out.front());
    return;
  }
  MarkUnknownWords(sentence);
  // An empty list is stored so that WordsOf tells an untranslated sentence from an unknown one.
  if (!sentenceFindingOnly_) StoreWords(last, {});
  outputQueue_.insert(outputQueue_.end(), sentence.begin(), sentence.end());
}

bool EtoJTranslator::TranslateTokens(SentenceContext* context, Dictionary_EX dictionary) {
  try {
    std::vector<Token> sentence;
    bool ok = false;
    bool quick = false;
    // The tokens taken from upstream stay in this local list and are not queued for output,
    // whatever the result.
    CollectSentenceTokens(sentence, ok, quick);
    return ok && TranslateSentence(context, sentence, quick, dictionary);
  } catch (...) {
    return false;
  }
}

Dictionary_EX EtoJTranslator::MakeRewritingDictionaryStack() const {
  std::vector<Dictionary_EX> wrapped;
  wrapped.reserve(dictionaries_.size());
  // Each dictionary gets its own rewriting layer and the order of the list is kept in the
  // composite.
  for (const Dictionary_EX& d : dictionaries_) wrapped.push_back(RewritingDictionary_EX(d));
  return CompositeDictionary_EX(std::move(wrapped));
}

bool EtoJTranslator::TranslateOneSentence(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                          const std::vector<Token>& sentence, bool quick) {
  // Sentence finding generates nothing, so the memory (which would give a Japanese word) is not
  // asked.
  if (!sentenceFindingOnly_ && TryTranslationMemory(out, words, sentence)) {
    outcome_.fromMemory = true;
    return true;
  }
  try {
    const Dictionary_EX stack = MakeRewritingDictionaryStack();
    SentenceContext context(weights_);
    context.priorityA = honourPriority2_;
    context.priorityB = honourPriority5_;
    context.technical = technicalDomain_;
    context.domains.MergeBits(stack.Stamp());
    if (!TranslateSentence(&context, sentence, quick, stack)) return false;
    // Counts as translated with `out` empty, so the queue receives only the leading blanks and the
    // end token.
    if (sentenceFindingOnly_) return true;
    return ParseAndGenerate(out, words, &context, sentence);
  } catch (const LockAttemptFailed&) {
    // A failed lock attempt goes up to the caller instead of passing the sentence off as
    // untranslatable. Other exceptions end in false, and the sentence goes through unchanged.
    throw;
  } catch (...) {
    return false;
  }
}

bool EtoJTranslator::TranslateSentence(SentenceContext* context, const std::vector<Token>& sentence,
                                       bool quick, Dictionary_EX stack) {
  if (factory() == nullptr || sentence.empty()) return false;
  PunctuationPass pass(*factory());
  pass.SetDictionary(stack);
  pass.SetTextStore(textStore_);
  pass.SetMarkedTokens(labelPeriods_);
  // Only a sentence closed by EndOfSentence leaves its tokens and text store in the context; one
  // ended by EndOfText or SkippedSent does not.
  if (TokenKindOf(sentence.back()) == tk::EndOfSentence) {
    context->textStore = textStore_;
    context->tokens = sentence;
  }
  std::vector<SentenceWord> sentenceWords;
  std::vector<WordSpan> spans;
  std::vector<PlaceholderNote> notes;
  pass.Run(sentenceWords, spans, notes, sentence);
  context->AssignWords(sentenceWords, spans, notes, quick);
  // The spans were left by CollectSentenceTokens, so this must run on the sentence collected last;
  // their offsets mean nothing for another.
  for (const PosSpan& span : posSpans_) {
    PosMark mark{span.code, span.start, span.end};
    MergePosMark(*context, mark, mark);
  }
  // A sentence without words has nothing to analyse, whatever its mode.
  const std::uint32_t mode = context->analysisMode;
  if ((mode == 0 || mode == 1) && !context->words.empty()) return LookUpWords(context, stack);
  return false;
}

bool EtoJTranslator::LookUpWords(SentenceContext* context, Dictionary_EX stack) {
  // Unknown words gather in notedWords_ even when the sentence is then refused, and are marked in
  // either case. Of the statuses, only the one for mostly unknown words stops the translation
  // here.
  const std::uint16_t status = LookUpSentence(*context, &NoteUnknownWord, &notedWords_, 0, stack);
  outcome_.lookupStatus = status;
  return status != kStatusMostWordsUnknown;
}

std::uint16_t EtoJTranslator::AnalysisProgressAnswer(int, int) {
  // Null between analyses, which answers 0. Relaxed order is enough because the flag guards no
  // other data.
  const std::atomic<bool>* cancelled = AnalysedTranslatorCancelled().load();
  return cancelled && cancelled->load(std::memory_order_relaxed) ? kStatusUserCancelled : 0;
}

bool EtoJTranslator::ParseSentence(SentenceContext* context, bool* cancelled) {
  // Clears the process-wide pointer on each way out, exceptions included; otherwise it could
  // outlive the translator whose flag it points to.
  struct Analysing {
    explicit Analysing(const std::atomic<bool>* flag) { AnalysedTranslatorCancelled() = flag; }
    ~Analysing() { AnalysedTranslatorCancelled() = nullptr; }
  } analysing(&cancelled_);
  const std::uint16_t status = AnalyzeSentence(*context);
  outcome_.analysisStatus = status;
  // A partial result and a quick-mode cancel still go on to generation; only the user's cancel is
  // reported through `cancelled`.
  if (status == 0 || status == kStatusPartialResult || status == kStatusQuickTransCancel) return true;
  if (status == kStatusUserCancelled && cancelled) *cancelled = true;
  return false;
}

bool EtoJTranslator::ParseAndGenerate(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                      SentenceContext* context, const std::vector<Token>& sentence) {
  bool result = false;
  try {
    bool cancelled = false;
    if (ParseSentence(context, &cancelled)) {
      GenerateTranslation(out, words, context, sentence);
      result = true;
    } else if (cancelled) {
      // Returned along with false: FillOutputQueue recognises a cancellation by this token.
      out.push_back(factory()->NewToken(tk::UserCancel));
    }
  } catch (...) {
    result = false;
  }
  // Done after a failed parse or generation too, unless the context rules out alternatives. What
  // it throws is dropped, so it cannot undo a finished translation.
  if (!(context->flags & SentenceContext::kNoAlternatives)) {
    try {
      MakeSentenceCurrent(context);
    } catch (...) {
    }
  }
  return result;
}

void EtoJTranslator::GenerateTranslation(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                         SentenceContext* context, const std::vector<Token>& sentence) {
  AllocateAlternativesTable(*context);
  // A tree kept from the sentence before belongs to that sentence; a word request waits for
  // this one.
  ReleaseGenerationTree(CurrentGenerationRecord());
  GeneratedSentence generated = GenerateSentence(*context);
  EmitTranslation(out, words, generated.text, std::move(generated.records), sentence);
}

void EtoJTranslator::EmitTranslation(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                     const std::string& text, std::vector<WordInfo> records,
                                     const std::vector<Token>& sentence) {
  out.clear();
  words.clear();
  words.reserve(records.size());
  // The walk below only moves forward through the text, so records must rise by target start; the
  // stable sort keeps records with equal starts in their given order.
  std::stable_sort(records.begin(), records.end(),
                   [](const WordInfo& a, const WordInfo& b) { return a.targetStart < b.targetStart; });
  // Each record walks the sentence: read every token's text length once, not once per record.
  constexpr std::size_t kNoText = static_cast<std::size_t>(-1);
  std::vector<std::size_t> lengths;
  lengths.reserve(sentence.size());
  for (const Token t : sentence) lengths.push_back(HasText(t) ? TextLength(t) : kNoText);
  // The first position of the text not yet put out. For a text of 12 with records at 0-4 and 6-9,
  // the tokens cover 0-4, 4-6, 6-9 and 9-12; the second and the last belong to no record.
  std::size_t p = 0;
  for (const WordInfo& r : records) {
    std::optional<Token> target;
    // A record without Japanese text makes no token but still gets its word record, with the
    // source tokens alone.
    if (r.targetLength != 0) {
      const std::size_t start = std::min<std::size_t>(r.targetStart, text.size());
      if (p < start) {
        out.push_back(NewWordToken(text.data() + p, start - p));
        p = start;
      }
      // Overlapping records cut at the text's end, never past it.
      if (p < text.size()) {
        const std::size_t n = std::min<std::size_t>(r.targetLength, text.size() - p);
        target = NewWordToken(text.data() + p, n);
        out.push_back(*target);
      }
    }
    {
      TranslatedWord w(r);
      if (target) w.targetTokens.push_back(*target);
      const std::size_t start = r.sourceStart;
      const std::size_t end = start + r.sourceLength;
      std::size_t offset = 0;
      bool inside = false;
      for (std::size_t i = 0; i < sentence.size(); ++i) {
        if (lengths[i] == kNoText) continue;
        const Token t = sentence[i];
        // The first token starting at or after the source start is taken whatever the length, then
        // those starting before its end. With token lengths 3, 1 and 4, a source range 0-4 takes
        // the first two, and 4-8 the third. Tokens without text are never linked.
        if (!inside && offset >= start) {
          inside = true;
          w.sourceTokens.push_back(t);
        } else if (inside) {
          if (offset >= end) break;
          w.sourceTokens.push_back(t);
        }
        offset += lengths[i];
      }
      words.push_back(std::move(w));
    }
    p = std::min(text.size(), p + r.targetLength);
  }
  if (p < text.size()) out.push_back(NewWordToken(text.data() + p, text.size() - p));
}

bool EtoJTranslator::TryTranslationMemory(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                          const std::vector<Token>& sentence) {
  // The memory is asked only for an unbracketed sentence closed by EndOfSentence, since the token
  // database is looked up by that end token.
  if (archives_ == nullptr || archives_->Archives().empty() || !posSpans_.empty() || sentence.empty() ||
      TokenKindOf(sentence.back()) != tk::EndOfSentence || sentenceTokens_ == nullptr) {
    return false;
  }
  std::vector<Token> list;
  if (!sentenceTokens_->Lookup(sentence.back(), list)) return false;
  std::size_t lead = 0;
  std::size_t i = 0;
  while (i < list.size() && IsBlank(list[i])) lead += TextLength(list[i++]);
  // The source as the memory stores it (blank runs as one space), and its extent in the
  // sentence's own characters, which the word record is measured in.
  std::string text;
  // Blanks count towards rawSoFar at once but reach rawLength only with the next text, so trailing
  // ones are left out. Two spaces, "Go", three spaces, "on" and a space give a lead of 2, the text
  // "Go on" and a raw length of 7.
  std::size_t rawLength = 0;
  std::size_t rawSoFar = 0;
  bool pendingBlank = false;
  for (; i < list.size(); ++i) {
    const Token t = list[i];
    rawSoFar += TextLength(t);
    if (IsBlank(t)) {
      pendingBlank = !text.empty();
      continue;
    }
    const std::string piece = TextOf(t);
    if (piece.empty()) continue;
    if (pendingBlank) text += ' ';
    pendingBlank = false;
    text += piece;
    rawLength = rawSoFar;
  }
  archives_->Collector().Clear();
  const int kind = GetPolitenessMode();
  std::string japanese;
  QMVDictionary* from = nullptr;
  QMVMatchRecord record;
  // A match serves only if it has text for the current politeness code. Failing that, and with
  // variants enabled, similar matches are collected, of which just the first is considered.
  if (archives_->HasMatch(text, record, kind, archives_->variantsEnabled) &&
      !TargetTextForPoliteness(record, kind).empty()) {
    japanese = TargetTextForPoliteness(record, kind);
    from = record.sourceDictionary;
  } else if (archives_->variantsEnabled) {
    QMVMatchRecordList matches;
    if (archives_->CollectMatches(text, matches, kind, archives_->similarityThreshold) && !matches.empty() &&
        !TargetTextForPoliteness(matches.front(), kind).empty()) {
      japanese = TargetTextForPoliteness(matches.front(), kind);
      from = matches.front().sourceDictionary;
    }
  }
  if (japanese.empty()) return false;
  // One record covers the whole sentence, so the Japanese text becomes a single token linked to
  // the source tokens from the first non-blank on.
  WordInfo info;
  info.targetStart = 0;
  // The record's fields hold 16 bits. A text of 70,000 gives a token of 65,535, and
  // EmitTranslation puts out the remaining 4,465 as a second token outside the record.
  info.targetLength = static_cast<std::uint16_t>(std::min<std::size_t>(japanese.size(), 0xFFFF));
  info.sourceStart = static_cast<std::uint16_t>(lead);
  info.sourceLength = static_cast<std::uint16_t>(std::min<std::size_t>(rawLength, 0xFFFF));
  info.dictionaryId = from ? from->Id() : 0;
  info.dictionaryWordLength = info.targetLength;
  EmitTranslation(out, words, japanese, {info}, sentence);
  return true;
}

void EtoJTranslator::MarkUnknownWords(const std::vector<Token>& sentence) {
  if (unknownWordSet_ != nullptr) {
    for (const NotedWord& noted : notedWords_) {
      std::size_t offset = 0;
      for (const Token t : sentence) {
        if (!HasText(t)) continue;
        // A noted word is matched by its start alone; if no token begins exactly at its offset,
        // nothing is marked for it.
        if (offset == noted.offset) {
          unknownWordSet_->Insert(t);
          break;
        }
        offset += TextLength(t);
      }
    }
  }
  // Cleared even without a set to fill: offsets start at 0 in each sentence, and leftovers would
  // mark words of the next one.
  notedWords_.clear();
}

}  // namespace ej
