// TZTranslationEngine: translation of one Japanese sentence or word through the engine library,
// the active text, the statuses, word alternatives and pairing, and the asynchronous request.
#pragma once

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzcore {

class TZTranslationEngine final
    : public ComObject<TZTranslationEngine, DualImpl<ITZTranslationEngine>,
                       SupportErrorInfoFor<ITZTranslationEngine>, ApartmentBound> {
 public:
  HRESULT Translate(BSTR Src, BSTR* Dst) override;
  HRESULT TranslateWord(BSTR Src, BSTR* Dst) override;
  HRESULT Interrupt() override;
  HRESULT AlternateWord(int16_t Epos, int16_t* Est, int16_t* Eed) override;
  HRESULT NextAlternateWord(BSTR* Word) override;
  HRESULT SetAlternateWord(BSTR NewWord) override;
  HRESULT PairWordEtoJ(int16_t Epos, int16_t* Est, int16_t* Eed, int16_t* Jst, int16_t* Jed) override;
  HRESULT PairWordJtoE(int16_t Jpos, int16_t* Jst, int16_t* Jed, int16_t* Est, int16_t* Eed) override;
  HRESULT CheckPostEdit(BSTR Src, BSTR Dst) override;
  HRESULT GetActiveText(BSTR* Src, BSTR* Dst) override;
  HRESULT GetErrorMessage(BSTR* Msg) override;
  HRESULT GetErrorMessageFromID(int16_t Id, BSTR* Msg) override;
  HRESULT GetErrorID(int16_t* Id) override;
  HRESULT TranslateAsync(BSTR Src, LONG lHandle, LONG lParam) override;

 private:
  HRESULT Run(BSTR src, BSTR* dst, bool word);
};

}  // namespace tzcore
