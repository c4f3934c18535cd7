// The frame's three objects that the engine calls back during a background translation: the
// source it reads the text from, the sink it writes each translated sentence into, and the
// progress object it tells of the end. They live in the frame's apartment, so the engine's calls
// (from its own process) run on the frame's thread inside its message loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clients/vzclient/write_sentence_arrays.h"
#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"

namespace vzclient {

using namespace platform::com;

// Ties a sink or progress object to its frame; a null frame detaches it. In-process only: the
// frame travels as a raw pointer.
struct IVZClientHelper : IUnknown {
  static constexpr IID iid = guid("{2653DFD0-363C-11D2-B24B-006008C3D39C}");
  static const desc::Interface& descriptor();
  virtual HRESULT SetClientWindow(void* frame) = 0;
};

// What the sink and the progress object need of their frame. SetClientWindow takes a pointer
// to this.
class VelzaClientFrame {
 public:
  // Stores one decoded sentence; throws a `long` HRESULT on failure.
  virtual void RegisterSentence(const DecodedSentence& sentence, uint32_t consumed,
                                std::u16string_view translated) = 0;
  // The engine's job has ended: set the end flag, then post the end message to the window.
  virtual void NotifyDone() = 0;

 protected:
  ~VelzaClientFrame() = default;
};

class CVelzaSource final : public ComObject<CVelzaSource, DualImpl<ej::ITranslationSource>,
                                            ej::IMemoryTranslationSource, ApartmentBound> {
 public:
  // Replaces the source text by the code-page-932 bytes given.
  HRESULT SpecifySourceText(INT nBytes, const uint8_t* data) override;
  // The whole text, as UTF-16, the first time; an empty string (never a null one) after that,
  // which ends the engine's input.
  HRESULT ReadCharacters(BSTR* data) override;

 private:
  std::string text_;
};

class CVelzaSink final
    : public ComObject<CVelzaSink, DualImpl<ej::ITranslationSink>, DualImpl<ej::IFancyTranslationSink>,
                       IVZClientHelper, ApartmentBound> {
 public:
  using DispatchVia = ej::ITranslationSink;
  // The frame builds its texts from the sentences: plain text is taken and dropped.
  HRESULT WriteCharacters(BSTR data) override;
  HRESULT WriteSentence(VARIANT sharedWordEntryArray_DictID, VARIANT sharedWordEntryArray_DictWordLen,
                        VARIANT srcWordsArray_Start, VARIANT srcWordsArray_Length,
                        VARIANT srcWordsArray_PartOfSpeech, VARIANT srcWordsArray_WhichSharedWordEntry,
                        VARIANT trgWordsArray_Start, VARIANT trgWordsArray_Length,
                        VARIANT trgWordsArray_PartOfSpeech, VARIANT trgWordsArray_WhichSharedWordEntry,
                        INT inputTextConsumed, BSTR outputText) override;
  HRESULT SetClientWindow(void* frame) override;

 private:
  VelzaClientFrame* frame_ = nullptr;
};

class CVelzaProgress final : public ComObject<CVelzaProgress, DualImpl<ej::ISimpleTranslationProgress>,
                                              IVZClientHelper, ApartmentBound> {
 public:
  // -1: no byte counts during a job.
  HRESULT get_NotificationFrequency(float* pVal) override;
  HRESULT NoteBytesProcessed(INT nCharacters) override;
  // With a frame attached: its end flag is set and the end message posted; the argument is not
  // looked at. Detached: nothing.
  HRESULT Done(LONG terminatedNormally) override;
  HRESULT SetClientWindow(void* frame) override;

 private:
  VelzaClientFrame* frame_ = nullptr;
};

}  // namespace vzclient
