// A small J-to-E server served by the test program itself: the three tzcore classes and the
// settings class registered under their ProgIDs in this process's class table, whose objects
// answer what the test sets and record what they were asked. The engine's asynchronous
// translation posts its message from a thread of its own, as the server's window would.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/text/bstr.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzclient::testing {

using namespace platform::com;

// What every fake method answers (and writes into its out-parameters when it succeeds).
struct Answers {
  HRESULT result = S_OK;
  std::u16string text = u"out";
  int16_t number = 7;
};

class FakeEngine final : public ComObject<FakeEngine, DualImpl<tzcore::ITZTranslationEngine>> {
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
  ~FakeEngine() override;

  Answers answers;
  // What the calls were given: the method's name, then its texts and numbers.
  std::vector<std::string> calls;
  std::vector<std::u16string> texts;
  std::vector<long> numbers;

 private:
  HRESULT Record(const char* name, std::initializer_list<std::u16string> t, std::initializer_list<long> n);
  std::vector<std::thread> posters_;
};

class FakePreferences final : public ComObject<FakePreferences, DualImpl<tzcore::ITZTranslationPreferences>> {
 public:
  HRESULT GetPreferences(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi) override;
  HRESULT GetPreferencesEx(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi, int16_t* Uj_flag,
                           int16_t* Uj_active, int16_t* Tk_flag, int16_t* Trans_time) override;
  HRESULT SetPreferences(int16_t Syugo, int16_t Kansi, int16_t Ukemi) override;
  HRESULT SetPreferencesEx(int16_t Syugo, int16_t Kansi, int16_t Ukemi, int16_t Uj_flag, int16_t Uj_active,
                           int16_t Tk_flag, int16_t Trans_time) override;
  Answers answers;
  std::vector<long> numbers;
};

class FakeDictionaries final
    : public ComObject<FakeDictionaries, DualImpl<tzcore::ITZTranslationDictionaries>> {
 public:
  HRESULT FindDictionaryEntry(BSTR Word, LONG Flag) override;
  HRESULT NextDictionaryEntry(BSTR* Midasi, BSTR* Jisyo, BSTR* Hinsi, BSTR* Eigotachi) override;
  HRESULT UserDictionaryEditor() override;
  HRESULT TeikeiDictionaryEditor() override;
  HRESULT SenmonDictionarySelector() override;
  HRESULT SetSenmonDictionary(int16_t No, BSTR Path) override;
  HRESULT ResetSenmonDictionary(int16_t No) override;
  HRESULT GetSenmonDictionaryPath(int16_t No, BSTR* Path) override;
  Answers answers;
  std::vector<std::string> calls;
  std::vector<std::u16string> texts;
  std::vector<long> numbers;
};

// Serves the classes while it lives. `Withdraw` takes one ProgID away (its class is then
// unknown); `failCreation` makes the class object refuse to make that class's object, and
// `nullObject` makes it answer S_OK without one.
class FakeServer {
 public:
  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  void Withdraw(const char16_t* progId);

  ComPtr<FakeEngine> engine = FakeEngine::create();
  ComPtr<FakePreferences> preferences = FakePreferences::create();
  ComPtr<FakeDictionaries> dictionaries = FakeDictionaries::create();
  std::u16string failCreation, nullObject;
  // How many objects each ProgID's class object made.
  std::vector<std::pair<std::u16string, int>> made;

 private:
  struct Served {
    std::u16string progId;
    DWORD cookie;
  };
  std::vector<Served> served_;
};

}  // namespace tzclient::testing
