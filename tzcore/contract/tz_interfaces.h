// The automation interfaces of the J-to-E engine server: identifiers, method order (the order of
// the declarations below), dispatch identifiers (1 upwards in that order) and parameter types
// are a contract that the J-to-E front ends are built against. Texts cross in code page 932 as
// BSTRs; positions are byte offsets as 16-bit numbers.
#pragma once

#include "platform/com/dispatch.h"

namespace tzcore {

using namespace platform::com;

struct ITZTranslationEngine : IDispatch {
  static constexpr IID iid = guid("{E0C25BF3-3010-11D2-B245-006097781018}");
  static const desc::Interface& descriptor();
  virtual HRESULT Translate(BSTR Src, BSTR* Dst) = 0;                           // 1
  virtual HRESULT TranslateWord(BSTR Src, BSTR* Dst) = 0;                       // 2
  virtual HRESULT Interrupt() = 0;                                              // 3
  virtual HRESULT AlternateWord(int16_t Epos, int16_t* Est, int16_t* Eed) = 0;  // 4
  virtual HRESULT NextAlternateWord(BSTR* Word) = 0;                            // 5
  virtual HRESULT SetAlternateWord(BSTR NewWord) = 0;                           // 6
  virtual HRESULT PairWordEtoJ(int16_t Epos, int16_t* Est, int16_t* Eed, int16_t* Jst,
                               int16_t* Jed) = 0;  // 7
  virtual HRESULT PairWordJtoE(int16_t Jpos, int16_t* Jst, int16_t* Jed, int16_t* Est,
                               int16_t* Eed) = 0;                    // 8
  virtual HRESULT CheckPostEdit(BSTR Src, BSTR Dst) = 0;             // 9
  virtual HRESULT GetActiveText(BSTR* Src, BSTR* Dst) = 0;           // 10
  virtual HRESULT GetErrorMessage(BSTR* Msg) = 0;                    // 11
  virtual HRESULT GetErrorMessageFromID(int16_t Id, BSTR* Msg) = 0;  // 12
  virtual HRESULT GetErrorID(int16_t* Id) = 0;                       // 13
  // lHandle: a window of the calling process; lParam: a registered message number.
  virtual HRESULT TranslateAsync(BSTR Src, LONG lHandle, LONG lParam) = 0;  // 14
};

struct ITZTranslationPreferences : IDispatch {
  static constexpr IID iid = guid("{E0C25BF5-3010-11D2-B245-006097781018}");
  static const desc::Interface& descriptor();
  virtual HRESULT GetPreferences(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi) = 0;  // 1
  virtual HRESULT GetPreferencesEx(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi, int16_t* Uj_flag,
                                   int16_t* Uj_active, int16_t* Tk_flag, int16_t* Trans_time) = 0;  // 2
  virtual HRESULT SetPreferences(int16_t Syugo, int16_t Kansi, int16_t Ukemi) = 0;                  // 3
  virtual HRESULT SetPreferencesEx(int16_t Syugo, int16_t Kansi, int16_t Ukemi, int16_t Uj_flag,
                                   int16_t Uj_active, int16_t Tk_flag, int16_t Trans_time) = 0;  // 4
};

struct ITZTranslationDictionaries : IDispatch {
  static constexpr IID iid = guid("{E0C25BF7-3010-11D2-B245-006097781018}");
  static const desc::Interface& descriptor();
  virtual HRESULT FindDictionaryEntry(BSTR Word, LONG Flag) = 0;                                     // 1
  virtual HRESULT NextDictionaryEntry(BSTR* Midasi, BSTR* Jisyo, BSTR* Hinsi, BSTR* Eigotachi) = 0;  // 2
  virtual HRESULT UserDictionaryEditor() = 0;                                                        // 3
  virtual HRESULT TeikeiDictionaryEditor() = 0;                                                      // 4
  virtual HRESULT SenmonDictionarySelector() = 0;                                                    // 5
  virtual HRESULT SetSenmonDictionary(int16_t No, BSTR Path) = 0;                                    // 6
  virtual HRESULT ResetSenmonDictionary(int16_t No) = 0;                                             // 7
  virtual HRESULT GetSenmonDictionaryPath(int16_t No, BSTR* Path) = 0;                               // 8
};

struct ITZAsyncTranslation : IDispatch {
  static constexpr IID iid = guid("{35D7C342-6967-11D2-B2EF-006097781018}");
  static const desc::Interface& descriptor();
  virtual HRESULT InitializeAsyncTranslation() = 0;                         // 1
  virtual HRESULT AsyncTranslate(BSTR Src, LONG lHandle, LONG lParam) = 0;  // 2
};

// Makes the four interfaces (and IZorvVersion) findable by IID and callable across apartments
// and processes; safe to call more than once. Clients call it before they create the server's
// objects.
void registerTzcoreInterfaces();

}  // namespace tzcore
