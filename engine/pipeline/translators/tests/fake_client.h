// Test doubles of a client: a source that hands out scripted chunks, a plain and a fancy sink
// that record what they were given, and a progress object with a scripted frequency.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/safearray.h"

namespace ej::testing {

// Hands out `chunks` one per read, then empty strings with S_OK for each read past the last one;
// MyProducer takes such an empty string as the end of the text.
class FakeSource : public ComObject<FakeSource, DualImpl<ITranslationSource>> {
 public:
  std::vector<std::u16string> chunks;
  int reads = 0;
  HRESULT failWith = S_OK;
  std::function<void(int)> onRead;  // called with the number of the read, from 1
  HRESULT ReadCharacters(BSTR* data) override {
    // Counted before the callback and the failure check, so a failed read counts too; the first
    // read has number 1 and takes chunk 0.
    ++reads;
    if (onRead) onRead(reads);
    if (FAILED(failWith)) return failWith;
    const std::size_t i = static_cast<std::size_t>(reads - 1);
    *data = Bstr(i < chunks.size() ? chunks[i] : std::u16string()).Detach();
    return S_OK;
  }
};

class FakeSink : public ComObject<FakeSink, DualImpl<ITranslationSink>> {
 public:
  std::vector<std::u16string> writes;
  HRESULT failWith = S_OK;
  HRESULT WriteCharacters(BSTR data) override {
    if (data == nullptr) return E_POINTER;  // the consumer must never pass a null string
    // Copied by the stored length, so a NUL inside the text does not cut it, and before `failWith`
    // is returned, so a refused write is recorded as well.
    writes.push_back(Bstr(std::u16string_view(data, SysStringLen(data))).ToUtf16());
    return failWith;
  }
};

struct SentenceCall {
  std::vector<std::vector<std::uint32_t>> arrays;  // the ten arrays, in parameter order
  int consumed = 0;
  std::u16string text;
};

class FakeFancySink
    : public ComObject<FakeFancySink, DualImpl<ITranslationSink>, DualImpl<IFancyTranslationSink>> {
 public:
  using DispatchVia = ITranslationSink;
  std::vector<SentenceCall> sentences;
  int plainWrites = 0;
  HRESULT WriteCharacters(BSTR) override {
    ++plainWrites;
    return S_OK;
  }
  HRESULT WriteSentence(VARIANT a0, VARIANT a1, VARIANT a2, VARIANT a3, VARIANT a4, VARIANT a5, VARIANT a6,
                        VARIANT a7, VARIANT a8, VARIANT a9, INT consumed, BSTR text) override {
    SentenceCall call;
    for (VARIANT* v : {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9}) {
      std::vector<std::uint32_t> values;
      // One argument of another type refuses the whole call; `call` is still local, so no
      // half-filled sentence is recorded.
      if (v->vt != (VT_ARRAY | VT_UI4)) return E_INVALIDARG;
      // With a lower bound of 0, an array of three has upper bound 2 and an empty one -1, for
      // which the loop below does not run.
      LONG ub = -1;
      SafeArrayGetUBound(v->parray, 1, &ub);
      void* data = nullptr;
      SafeArrayAccessData(v->parray, &data);
      for (LONG i = 0; i <= ub; ++i) values.push_back(static_cast<std::uint32_t*>(data)[i]);
      SafeArrayUnaccessData(v->parray);
      call.arrays.push_back(values);
    }
    call.consumed = consumed;
    // SysStringLen gives 0 for a null string, so a null text is recorded as empty.
    call.text = std::u16string(text ? text : u"", SysStringLen(text));
    sentences.push_back(call);
    return S_OK;
  }
};

class FakeProgress : public ComObject<FakeProgress, DualImpl<ISimpleTranslationProgress>> {
 public:
  float frequency = 0.0f;
  HRESULT frequencyResult = S_OK;
  HRESULT noteResult = S_OK;
  std::vector<int> notes;
  // The value is set even when a failure is returned, so a consumer that ignored the result would
  // act on `frequency`.
  HRESULT get_NotificationFrequency(float* value) override {
    *value = frequency;
    return frequencyResult;
  }
  HRESULT NoteBytesProcessed(INT n) override {
    // Recorded before the scripted result is returned, so a note that fails still shows up here.
    notes.push_back(n);
    return noteResult;
  }
  HRESULT Done(LONG) override { return S_OK; }
};

}  // namespace ej::testing
