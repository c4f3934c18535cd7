/*
 * Implements the objects the engine calls during a translation: one supplies the source text, one
 * receives finished sentences and one hears of the job's end. The sink and the progress object
 * pass their news to the frame through a plain pointer set by SetClientWindow. Once that pointer
 * is null, late calls still succeed but have no effect, so a job may outlast its frame.
 */
#include "clients/vzclient/inner_objects.h"

#include "platform/text/cp932.h"

namespace vzclient {

const desc::Interface& IVZClientHelper::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IVZClientHelper::SetClientWindow>("SetClientWindow", DISPID_UNKNOWN),
  };
  static const desc::Interface d{iid, "IVZClientHelper", &desc::unknownBase(), m, true, false};
  return d;
}

// Replaces the stored bytes. A count of zero or less empties them, and data may then be null,
// which is how a failed start drops its text.
HRESULT CVelzaSource::SpecifySourceText(INT nBytes, const uint8_t* data) {
  if (nBytes > 0 && !data) return E_POINTER;
  return guarded([&] {
    text_.assign(reinterpret_cast<const char*>(data), nBytes > 0 ? static_cast<size_t>(nBytes) : 0);
    return S_OK;
  });
}

HRESULT CVelzaSource::ReadCharacters(BSTR* data) {
  if (!data) return STG_E_INVALIDPOINTER;
  return guarded([&] {
    const std::u16string units = platform::text::Cp932ToUtf16(text_);
    BSTR out = SysAllocStringLen(units.data(), static_cast<uint32_t>(units.size()));
    if (!out) return E_OUTOFMEMORY;
    *data = out;
    // Cleared only after the string is allocated, so running out of memory keeps the text. A
    // second read gets an empty string.
    text_.clear();
    return S_OK;
  });
}

HRESULT CVelzaSink::WriteCharacters(BSTR) { return S_OK; }

HRESULT CVelzaSink::WriteSentence(VARIANT sharedWordEntryArray_DictID,
                                  VARIANT sharedWordEntryArray_DictWordLen, VARIANT srcWordsArray_Start,
                                  VARIANT srcWordsArray_Length, VARIANT srcWordsArray_PartOfSpeech,
                                  VARIANT srcWordsArray_WhichSharedWordEntry, VARIANT trgWordsArray_Start,
                                  VARIANT trgWordsArray_Length, VARIANT trgWordsArray_PartOfSpeech,
                                  VARIANT trgWordsArray_WhichSharedWordEntry, INT inputTextConsumed,
                                  BSTR outputText) {
  if (!frame_) return S_OK;
  // The order is the contract with DecodeWriteSentence, which receives the arrays by place alone:
  // two for entries, four for source words, four for target words.
  const VARIANT* const arrays[10] = {&sharedWordEntryArray_DictID, &sharedWordEntryArray_DictWordLen,
                                     &srcWordsArray_Start,         &srcWordsArray_Length,
                                     &srcWordsArray_PartOfSpeech,  &srcWordsArray_WhichSharedWordEntry,
                                     &trgWordsArray_Start,         &trgWordsArray_Length,
                                     &trgWordsArray_PartOfSpeech,  &trgWordsArray_WhichSharedWordEntry};
  try {
    DecodedSentence sentence;
    const HRESULT hr = DecodeWriteSentence(arrays, &sentence);
    if (FAILED(hr)) return hr;
    // The length comes from the BSTR itself, so embedded null characters are kept; a null string
    // counts as empty.
    const std::u16string_view translated =
        outputText ? std::u16string_view(outputText, SysStringLen(outputText)) : std::u16string_view();
    frame_->RegisterSentence(sentence, static_cast<uint32_t>(inputTextConsumed), translated);
    return S_OK;
  } catch (long hr) {
    // Exceptions must not cross the COM boundary into the engine, so each becomes a result code.
    return static_cast<HRESULT>(hr);
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CVelzaSink::SetClientWindow(void* frame) {
  // The void pointer must have been made from a VelzaClientFrame pointer, as the cast back adjusts
  // nothing. No ownership is taken.
  frame_ = static_cast<VelzaClientFrame*>(frame);
  return S_OK;
}

HRESULT CVelzaProgress::get_NotificationFrequency(float* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = -1.0f;
  return S_OK;
}

HRESULT CVelzaProgress::NoteBytesProcessed(INT) { return S_OK; }

HRESULT CVelzaProgress::Done(LONG) {
  // NotifyDone only sets flags and posts a message; the completion itself runs later from the
  // frame's message loop, outside this engine call.
  if (frame_) frame_->NotifyDone();
  return S_OK;
}

HRESULT CVelzaProgress::SetClientWindow(void* frame) {
  frame_ = static_cast<VelzaClientFrame*>(frame);
  return S_OK;
}

}  // namespace vzclient
