// The KanjiCodeConvert class of vzwebconv: IKanjiCodeConvert over one KanjiConverter.
#pragma once

#include <mutex>
#include <string>

#include "codeconv/com/kanji_code_convert_itf.h"
#include "codeconv/kanji_converter.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"

namespace codeconv {

// One object may be called from several threads (threading model "Both"): its lock serialises
// the calls and guards the decoder state carried from one call to the next.
class KanjiCodeConvert final
    : public platform::com::ComObject<KanjiCodeConvert,
                                      platform::com::DualImpl<quorel_itf::IKanjiCodeConvert>> {
 public:
  using HRESULT = platform::com::HRESULT;
  using VARIANT = platform::com::VARIANT;
  using BSTR = platform::com::BSTR;

  static platform::com::ServerModule& Module();

  HRESULT GetVersion(BSTR* title, BSTR* path, BSTR* version) override;
  HRESULT GetStringType(VARIANT varAny, int16_t* psCode) override;
  HRESULT RequireBufferSize(int16_t sCode, int32_t lSize, int32_t* plResult) override;
  HRESULT SetInputSize(int32_t lSize) override;
  HRESULT ToSjis(VARIANT varAny, VARIANT* pvarSjis) override;
  HRESULT ToSjis2(int16_t sCode, VARIANT varAny, VARIANT* pvarSjis) override;
  HRESULT ToEuc(VARIANT varAny, VARIANT* pvarEuc) override;
  HRESULT ToEuc2(int16_t sCode, VARIANT varAny, VARIANT* pvarEuc) override;
  HRESULT ToJis(VARIANT varAny, VARIANT* pvarJis) override;
  HRESULT ToJis2(int16_t sCode, VARIANT varAny, VARIANT* pvarJis) override;
  HRESULT Kana1To2(VARIANT varSjis1, VARIANT* pvarSjis2) override;
  HRESULT GetSjisCount(VARIANT varAny, int32_t* plCount) override;
  HRESULT GetEucCount(VARIANT varAny, int32_t* plCount) override;
  HRESULT GetJisCount(VARIANT varAny, int32_t* plCount) override;
  HRESULT Initialize() override;
  HRESULT Terminate() override;

 private:
  HRESULT Convert(KanjiCode target, int16_t sCode, const VARIANT& in, VARIANT* out);
  template <class Score>
  HRESULT Count(const VARIANT& in, int32_t* result, Score score);

  std::mutex lock_;
  KanjiConverter converter_;
  std::string result_;  // reused by every conversion, so a long run of calls stops allocating
};

}  // namespace codeconv
