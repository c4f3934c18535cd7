/*
 * Drives the chain and delivers its result sentence by sentence. Step gathers tokens until an
 * EndOfSentence, then has the batch rendered and written, plain or fancy depending on what the
 * sink offered at construction. Rendering also notes which units each token produced; the fancy
 * path uses these spans to turn the token lists of each word into positions in the source and
 * target texts. The end token doubles as the key for looking up the sentence's source tokens and
 * its words.
 */
#include "engine/pipeline/translators/my_terminal_consumer.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "engine/core/translation_core_lock.h"
#include "engine/pipeline/translators/user_canceled_exception.h"
#include "platform/com/safearray.h"
#include "platform/text/cp932.h"

namespace ej {

namespace {

std::uint32_t SteadyMilliseconds() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The smallest span covering the spans of `tokens` that the map knows; (0, 0) when none.
std::pair<std::uint32_t, std::uint32_t> CoveringSpan(
    const std::vector<Token>& tokens,
    const std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>& spans) {
  // Gaps between the tokens are included: spans (2, 3) and (8, 4) end at 5 and 12, so the result
  // is (2, 10).
  bool found = false;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  for (const Token t : tokens) {
    auto it = spans.find(SerialOf(t));
    if (it == spans.end()) continue;
    const std::uint32_t s = it->second.first;
    const std::uint32_t e = s + it->second.second;
    start = found ? std::min(start, s) : s;
    end = found ? std::max(end, e) : e;
    found = true;
  }
  return found ? std::make_pair(start, end - start) : std::make_pair(0u, 0u);
}

// Ten VT_UI4 arrays, cleared (and their arrays destroyed) when it goes.
class WordArrays {
 public:
  explicit WordArrays(std::size_t n) {
    for (VARIANT& v : variants_) {
      VariantInit(&v);
      SAFEARRAY* sa = SafeArrayCreateVector(VT_UI4, 0, static_cast<ULONG>(n));
      if (sa == nullptr) throw HResultError{E_OUTOFMEMORY};
      // The type is set only once the array exists, and from then on VariantClear destroys the
      // array with the variant.
      v.vt = VT_ARRAY | VT_UI4;
      v.parray = sa;
    }
  }
  WordArrays(const WordArrays&) = delete;
  WordArrays& operator=(const WordArrays&) = delete;
  ~WordArrays() {
    for (VARIANT& v : variants_) VariantClear(&v);
  }
  // `values` must not be longer than the size given to the constructor, as the copy has no bound
  // of its own.
  void Fill(int array, const std::vector<std::uint32_t>& values) {
    SAFEARRAY* sa = variants_[static_cast<std::size_t>(array)].parray;
    void* data = nullptr;
    const HRESULT hr = SafeArrayAccessData(sa, &data);
    if (FAILED(hr)) throw HResultError{hr};
    std::copy(values.begin(), values.end(), static_cast<std::uint32_t*>(data));
    SafeArrayUnaccessData(sa);
  }
  VARIANT& operator[](int i) { return variants_[static_cast<std::size_t>(i)]; }

 private:
  std::array<VARIANT, 10> variants_;
};

}  // namespace

MyTerminalConsumer::MyTerminalConsumer(Producer* upstream, ITranslationSink* sink,
                                       ISimpleTranslationProgress* progress, TokenTextStore* texts,
                                       MyProducer* source, WordsLookup words,
                                       SentenceTokensDatabase* sentences)
    : sink_(sink),
      progress_(progress),
      texts_(texts),
      source_(source),
      words_(std::move(words)),
      sentences_(sentences),
      clock_(SteadyMilliseconds) {
  SetProducer(upstream);
  fancySink_ = sink_.as<IFancyTranslationSink>();
  // Recording is switched on only for a fancy sink, because only WriteFancy takes the forms out
  // again; otherwise the queue would just grow. It must precede the first pull, or early line ends
  // would be missed.
  if (fancySink_ && source_) source_->RecordLineEnds(true);
  if (progress_) {
    // A failed call or a negative frequency switches the notes off. Otherwise it is in seconds:
    // 0.5 becomes a period of 500 ms, and 0 lets every sentence send a note.
    float frequency = -1.0f;
    if (FAILED(progress_->get_NotificationFrequency(&frequency))) frequency = -1.0f;
    if (frequency < 0.0f) {
      progress_ = nullptr;
    } else {
      period_ = static_cast<std::uint32_t>(static_cast<double>(frequency) * 1000.0);
    }
  }
}

bool MyTerminalConsumer::Step() {
  std::vector<Token> buffer;
  buffer.reserve(100);
  for (;;) {
    if (cancelled_.load(std::memory_order_relaxed)) throw UserCanceledException();
    Token t;
    {
      // The guard covers a single pull, so other jobs can take the lock between tokens and the
      // client is never called with it held.
      TranslationCoreGuard guard;
      // Checked again because the job may have been cancelled while it waited for the lock.
      if (cancelled_.load(std::memory_order_relaxed)) throw UserCanceledException();
      t = PullFromUpstream();
    }
    // The end token goes into the batch too, since WriteFancy finds it with buffer.back().
    buffer.push_back(t);
    const int kind = TokenKindOf(t);
    if (kind == tk::EndOfText) return false;
    if (kind == tk::EndOfSentence) {
      WriteSentence(buffer);
      buffer.clear();
    }
  }
}

MyTerminalConsumer::Rendering MyTerminalConsumer::Render(
    const std::vector<Token>& tokens, const std::function<std::u16string_view()>& lineEnd) const {
  Rendering r;
  r.text.reserve(1024);
  for (const Token t : tokens) {
    // Offsets count UTF-16 units of the output, not bytes. For the byte token "H" followed by a
    // stored text "a\nb" with CR LF line ends, the spans are (0, 1) and (1, 4).
    const auto offset = static_cast<std::uint32_t>(r.text.size());
    if (IsSingleByteToken(t)) {
      const char b = static_cast<char>(ByteOf(t));
      std::u16string unit = platform::text::Cp932ToUtf16(std::string_view(&b, 1));
      // A byte that converts to nothing still yields one unit, so its token keeps a span that
      // isn't empty.
      r.text += unit.empty() ? std::u16string(1, platform::text::kUtf16Replacement) : unit;
    } else if (auto text = texts_ ? texts_->TextOf(t) : std::nullopt) {
      const std::u16string units = platform::text::Cp932ToUtf16(*text);
      for (const char16_t u : units) {
        if (u == u'\n') {
          r.text += lineEnd ? lineEnd() : std::u16string_view(u"\r\n");
        } else {
          r.text += u;
        }
      }
    } else {
      // A token with neither a byte nor a stored text gets no span, and CoveringSpan then passes
      // over it.
      continue;
    }
    r.spans[SerialOf(t)] = {offset, static_cast<std::uint32_t>(r.text.size()) - offset};
  }
  return r;
}

void MyTerminalConsumer::WriteSentence(const std::vector<Token>& buffer) {
  if (fancySink_) {
    WriteFancy(buffer);
  } else {
    WritePlain(buffer);
  }
  // Reached only after a successful write, as a failed one throws.
  NoteProgress();
}

void MyTerminalConsumer::WritePlain(const std::vector<Token>& buffer) {
  const Rendering out = Render(buffer, nullptr);
  Bstr text(out.text);  // an empty text is an empty string, never a null one
  const HRESULT hr = sink_->WriteCharacters(text.Get());
  if (FAILED(hr)) throw HResultError{hr};
}

void MyTerminalConsumer::WriteFancy(const std::vector<Token>& buffer) {
  const Rendering out = Render(buffer, nullptr);
  std::vector<Token> sourceTokens;
  // The source tokens must be rendered exactly once per sentence, in order: each line end in their
  // stored texts takes the oldest recorded form, so an extra or skipped rendering would shift the
  // forms of later sentences.
  if (sentences_) sentences_->Lookup(buffer.back(), sourceTokens);
  // The source in the client's own line ends, so its length is what the client gave.
  const Rendering source = Render(
      sourceTokens, [this]() { return source_ ? source_->TakeLineEnd() : std::u16string_view(u"\r\n"); });

  static const std::vector<TranslatedWordLinks> kNoWords;
  const std::vector<TranslatedWordLinks>* found = words_ ? words_(buffer.back()) : nullptr;
  const std::vector<TranslatedWordLinks>& words = found ? *found : kNoWords;
  // One column per array of WriteSentence; word i fills row i of each, and its index stands in
  // both the source half and the target half to pair them.
  std::array<std::vector<std::uint32_t>, 10> columns;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const TranslatedWordLinks& w = words[i];
    const auto [sourceStart, sourceLength] = CoveringSpan(w.sourceTokens, source.spans);
    const auto [targetStart, targetLength] = CoveringSpan(w.targetTokens, out.spans);
    // Going through a signed 32-bit value keeps the bit pattern of a negative id: -1 is sent as
    // 4294967295.
    const std::uint32_t values[10] = {static_cast<std::uint32_t>(static_cast<std::int32_t>(w.dictionaryId)),
                                      w.dictionaryWordLength,
                                      sourceStart,
                                      sourceLength,
                                      w.sourcePartOfSpeech,
                                      static_cast<std::uint32_t>(i),
                                      targetStart,
                                      targetLength,
                                      w.targetPartOfSpeech,
                                      static_cast<std::uint32_t>(i)};
    for (int c = 0; c < 10; ++c) columns[static_cast<std::size_t>(c)].push_back(values[c]);
  }
  // A sentence without words still sends ten arrays, each of length zero. They are destroyed on
  // every way out, including a throw.
  WordArrays arrays(words.size());
  for (int c = 0; c < 10; ++c) arrays.Fill(c, columns[static_cast<std::size_t>(c)]);
  Bstr text(out.text);
  const HRESULT hr = fancySink_->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4],
                                               arrays[5], arrays[6], arrays[7], arrays[8], arrays[9],
                                               static_cast<INT>(source.text.size()), text.Get());
  if (FAILED(hr)) throw HResultError{hr};
}

void MyTerminalConsumer::NoteProgress() {
  const std::int32_t count = source_ ? static_cast<std::int32_t>(source_->consumed()) : 0;
  // Stored before the early returns, so progress_count() moves on even when no notes are sent.
  progressCount_.store(count, std::memory_order_relaxed);
  if (!progress_) return;
  // The period counts from the last note sent, so a text of many quick sentences still gets
  // its notes.
  if (clock_() < lastNote_ + period_) return;
  // One failed note ends the notes for the rest of the run, but the translation goes on.
  if (FAILED(progress_->NoteBytesProcessed(count))) progress_ = nullptr;
  // The clock is read again so that time spent inside the client's call doesn't count towards the
  // next period.
  lastNote_ = clock_();
}

}  // namespace ej
