/*
 * Records what a translator writes during one piece's run and replays it later to the client's own
 * objects. The constructor picks recording objects that match what the client offers, and these
 * share one vector with PieceOutput. Texts, sentences and notes land there in call order, and
 * Deliver passes them on in that order until a write fails or the job is cancelled. The vector has
 * no lock, so a piece's run must be over before Deliver is called.
 */
#include "engine/server/job/piece_output.h"

#include <array>
#include <utility>

#include "engine/server/errors/engine_messages.h"
#include "engine/server/job/translation_job.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ej {

// One call of the translator on its sink or progress, kept for the client.
struct PieceOutput::Record {
  enum Kind { kText, kSentence, kNote } kind = kText;
  Bstr text;
  std::array<Variant, 10> arrays;
  INT number = 0;  // inputTextConsumed of a sentence, the count of a note
};

namespace {

using Records = std::vector<PieceOutput::Record>;

class PieceSource final : public ComObject<PieceSource, DualImpl<ITranslationSource>> {
 public:
  explicit PieceSource(std::u16string piece) : piece_(std::move(piece)) {}
  HRESULT ReadCharacters(BSTR* data) override {
    if (!data) return E_POINTER;
    *data = SysAllocStringLen(piece_.data(), static_cast<UINT>(piece_.size()));
    // With the piece gone, the next read returns a BSTR of length 0, which marks the end. An empty
    // piece gives that end at the first read.
    piece_.clear();
    return *data ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::u16string piece_;
};

// A copy that keeps a null string null (an empty one stays an empty BSTR).
Bstr CopyOf(BSTR s) { return s ? Bstr::FromUtf16(std::u16string_view(s, SysStringLen(s))) : Bstr(); }

HRESULT RecordText(Records& records, BSTR data) {
  return guarded([&] {
    PieceOutput::Record r;
    r.text = CopyOf(data);
    records.push_back(std::move(r));
    return S_OK;
  });
}

class PlainPieceSink final : public ComObject<PlainPieceSink, DualImpl<ITranslationSink>> {
 public:
  explicit PlainPieceSink(std::shared_ptr<Records> records) : records_(std::move(records)) {}
  HRESULT WriteCharacters(BSTR data) override { return RecordText(*records_, data); }

 private:
  std::shared_ptr<Records> records_;
};

class FancyPieceSink final
    : public ComObject<FancyPieceSink, DualImpl<ITranslationSink>, DualImpl<IFancyTranslationSink>> {
 public:
  using DispatchVia = ITranslationSink;
  explicit FancyPieceSink(std::shared_ptr<Records> records) : records_(std::move(records)) {}
  HRESULT WriteCharacters(BSTR data) override { return RecordText(*records_, data); }
  HRESULT WriteSentence(VARIANT a0, VARIANT a1, VARIANT a2, VARIANT a3, VARIANT a4, VARIANT a5, VARIANT a6,
                        VARIANT a7, VARIANT a8, VARIANT a9, INT consumed, BSTR text) override {
    return guarded([&] {
      PieceOutput::Record r;
      r.kind = PieceOutput::Record::kSentence;
      const VARIANT* given[] = {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9};
      for (size_t i = 0; i < r.arrays.size(); ++i) {
        // The arguments stay the caller's, so the record needs copies that outlive the call. It is
        // appended only after all ten succeed; a failure leaves the vector as it was.
        HRESULT hr = VariantCopy(&r.arrays[i], given[i]);
        if (FAILED(hr)) return hr;
      }
      r.number = consumed;
      r.text = CopyOf(text);
      records_->push_back(std::move(r));
      return S_OK;
    });
  }

 private:
  std::shared_ptr<Records> records_;
};

class PieceProgress final : public ComObject<PieceProgress, DualImpl<ISimpleTranslationProgress>> {
 public:
  PieceProgress(std::shared_ptr<Records> records, float frequency)
      : records_(std::move(records)), frequency_(frequency) {}
  HRESULT get_NotificationFrequency(float* pVal) override {
    if (!pVal) return E_POINTER;
    *pVal = frequency_;
    return S_OK;
  }
  HRESULT NoteBytesProcessed(INT n) override {
    return guarded([&] {
      PieceOutput::Record r;
      r.kind = PieceOutput::Record::kNote;
      r.number = n;
      records_->push_back(std::move(r));
      return S_OK;
    });
  }
  // Not recorded: the end of a piece is not the end of the job.
  HRESULT Done(LONG) override { return S_OK; }

 private:
  std::shared_ptr<Records> records_;
  float frequency_;
};

}  // namespace

ComPtr<ITranslationSource> MakePieceSource(std::u16string piece) {
  return PieceSource::create(std::move(piece)).as<ITranslationSource>();
}

PieceOutput::PieceOutput(ITranslationSink* sink, ISimpleTranslationProgress* progress)
    : clientSink_(sink), records_(std::make_shared<Records>()) {
  // A sink without the interface leaves clientFancy_ null. The plain recorder is then chosen, so
  // the translator's own query fails as the client's would.
  if (sink) sink->QueryInterface(IFancyTranslationSink::iid, clientFancy_.putVoid());
  sink_ = clientFancy_ ? FancyPieceSink::create(records_).as<ITranslationSink>()
                       : PlainPieceSink::create(records_).as<ITranslationSink>();
  // As the pipeline asks: once; a failure or a frequency below 0 means no notes.
  float frequency = -1.0f;
  if (progress && SUCCEEDED(progress->get_NotificationFrequency(&frequency)) && frequency >= 0.0f) {
    clientProgress_ = ComPtr<ISimpleTranslationProgress>(progress);
    progress_ = PieceProgress::create(records_, frequency).as<ISimpleTranslationProgress>();
  }
}

PieceOutput::~PieceOutput() = default;

ITranslationSink* PieceOutput::sink() const { return sink_.get(); }
ISimpleTranslationProgress* PieceOutput::progress() const { return progress_.get(); }

void PieceOutput::Deliver(int32_t before, const JobControl& control) {
  Records records;
  // The swap leaves the shared vector empty for the next piece, while the recording objects keep
  // pointing to it. If a throw ends the loop, the remaining records are dropped, not sent later.
  records.swap(*records_);
  for (Record& r : records) {
    if (control.Canceled()) throw UserCanceledException();
    HRESULT hr = S_OK;
    switch (r.kind) {
      case Record::kText:
        hr = clientSink_->WriteCharacters(r.text.Get());
        break;
      case Record::kSentence:
        // clientFancy_ is set here: only FancyPieceSink makes sentence records, and it is created
        // only when the client offers the interface.
        hr = clientFancy_->WriteSentence(r.arrays[0], r.arrays[1], r.arrays[2], r.arrays[3], r.arrays[4],
                                         r.arrays[5], r.arrays[6], r.arrays[7], r.arrays[8], r.arrays[9],
                                         r.number, r.text.Get());
        break;
      case Record::kNote:
        // A note counts within its piece: with 10 characters before it, a note of 5 reaches the
        // client as 15. A failed note leaves hr alone, so later text is still written.
        if (clientProgress_ && FAILED(clientProgress_->NoteBytesProcessed(before + r.number)))
          clientProgress_ = nullptr;
        break;
    }
    if (FAILED(hr)) throw HResultError{hr};
  }
}

}  // namespace ej
