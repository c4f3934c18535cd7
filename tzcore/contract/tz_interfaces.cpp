// Descriptors of the J-to-E server's interfaces, and their proxies between apartments and
// processes.
#include "tzcore/contract/tz_interfaces.h"

#include <mutex>

#include "platform/com/proxy.h"
#include "shell/version/zorv_version.h"

namespace tzcore {

// Pairs each method with its name and dispatch id. Clients are built against these ids, so
// existing numbers must not move; they have to agree with the order of the virtual declarations in
// the header.
const desc::Interface& ITZTranslationEngine::descriptor() {
  using I = ITZTranslationEngine;
  // desc::Retval marks the methods whose last parameter is their single output, which automation
  // callers receive as the value of the call. Methods with several outputs, such as AlternateWord
  // and GetActiveText, go without it and return them through their pointers.
  static constexpr desc::Method m[] = {
      desc::method<&I::Translate>("Translate", 1, desc::Retval),
      desc::method<&I::TranslateWord>("TranslateWord", 2, desc::Retval),
      desc::method<&I::Interrupt>("Interrupt", 3),
      desc::method<&I::AlternateWord>("AlternateWord", 4),
      desc::method<&I::NextAlternateWord>("NextAlternateWord", 5, desc::Retval),
      desc::method<&I::SetAlternateWord>("SetAlternateWord", 6),
      desc::method<&I::PairWordEtoJ>("PairWordEtoJ", 7),
      desc::method<&I::PairWordJtoE>("PairWordJtoE", 8),
      desc::method<&I::CheckPostEdit>("CheckPostEdit", 9),
      desc::method<&I::GetActiveText>("GetActiveText", 10),
      desc::method<&I::GetErrorMessage>("GetErrorMessage", 11, desc::Retval),
      desc::method<&I::GetErrorMessageFromID>("GetErrorMessageFromID", 12, desc::Retval),
      desc::method<&I::GetErrorID>("GetErrorID", 13, desc::Retval),
      desc::method<&I::TranslateAsync>("TranslateAsync", 14),
  };
  // Built on the first call, which C++ makes thread-safe for local statics. Passing dispatchBase()
  // as the parent places the IDispatch methods beneath these.
  static const desc::Interface d{iid, "ITZTranslationEngine", &desc::dispatchBase(), m};
  return d;
}

// Ids start again at 1, since a dispatch id needs to be unique only within its interface. No
// method is marked Retval: the two getters return three and seven values.
const desc::Interface& ITZTranslationPreferences::descriptor() {
  using I = ITZTranslationPreferences;
  static constexpr desc::Method m[] = {
      desc::method<&I::GetPreferences>("GetPreferences", 1),
      desc::method<&I::GetPreferencesEx>("GetPreferencesEx", 2),
      desc::method<&I::SetPreferences>("SetPreferences", 3),
      desc::method<&I::SetPreferencesEx>("SetPreferencesEx", 4),
  };
  static const desc::Interface d{iid, "ITZTranslationPreferences", &desc::dispatchBase(), m};
  return d;
}

// GetSenmonDictionaryPath alone has a single trailing output, so it alone is marked Retval.
// NextDictionaryEntry fills four strings.
const desc::Interface& ITZTranslationDictionaries::descriptor() {
  using I = ITZTranslationDictionaries;
  static constexpr desc::Method m[] = {
      desc::method<&I::FindDictionaryEntry>("FindDictionaryEntry", 1),
      desc::method<&I::NextDictionaryEntry>("NextDictionaryEntry", 2),
      desc::method<&I::UserDictionaryEditor>("UserDictionaryEditor", 3),
      desc::method<&I::TeikeiDictionaryEditor>("TeikeiDictionaryEditor", 4),
      desc::method<&I::SenmonDictionarySelector>("SenmonDictionarySelector", 5),
      desc::method<&I::SetSenmonDictionary>("SetSenmonDictionary", 6),
      desc::method<&I::ResetSenmonDictionary>("ResetSenmonDictionary", 7),
      desc::method<&I::GetSenmonDictionaryPath>("GetSenmonDictionaryPath", 8, desc::Retval),
  };
  static const desc::Interface d{iid, "ITZTranslationDictionaries", &desc::dispatchBase(), m};
  return d;
}

// Neither method has an output parameter, so the HRESULT is all that a call returns.
const desc::Interface& ITZAsyncTranslation::descriptor() {
  using I = ITZAsyncTranslation;
  static constexpr desc::Method m[] = {
      desc::method<&I::InitializeAsyncTranslation>("InitializeAsyncTranslation", 1),
      desc::method<&I::AsyncTranslate>("AsyncTranslate", 2),
  };
  static const desc::Interface d{iid, "ITZAsyncTranslation", &desc::dispatchBase(), m};
  return d;
}

namespace {

// Each override passes its arguments on unchanged, and the member pointer given to forward says
// which method is meant. It must name the same method as the override: Translate and TranslateWord
// have identical signatures, so a mix-up between them would still compile.
class ITZTranslationEngineProxy final : public DualProxy<ITZTranslationEngine> {
 public:
  using DualProxy::DualProxy;
  using I = ITZTranslationEngine;
  HRESULT Translate(BSTR Src, BSTR* Dst) override { return forward<&I::Translate>(Src, Dst); }
  HRESULT TranslateWord(BSTR Src, BSTR* Dst) override { return forward<&I::TranslateWord>(Src, Dst); }
  HRESULT Interrupt() override { return forward<&I::Interrupt>(); }
  HRESULT AlternateWord(int16_t Epos, int16_t* Est, int16_t* Eed) override {
    return forward<&I::AlternateWord>(Epos, Est, Eed);
  }
  HRESULT NextAlternateWord(BSTR* Word) override { return forward<&I::NextAlternateWord>(Word); }
  HRESULT SetAlternateWord(BSTR NewWord) override { return forward<&I::SetAlternateWord>(NewWord); }
  // Est and Eed come before Jst and Jed here, while PairWordJtoE has them the other way round. All
  // four are int16_t pointers, so the compiler would not notice a swap.
  HRESULT PairWordEtoJ(int16_t Epos, int16_t* Est, int16_t* Eed, int16_t* Jst, int16_t* Jed) override {
    return forward<&I::PairWordEtoJ>(Epos, Est, Eed, Jst, Jed);
  }
  HRESULT PairWordJtoE(int16_t Jpos, int16_t* Jst, int16_t* Jed, int16_t* Est, int16_t* Eed) override {
    return forward<&I::PairWordJtoE>(Jpos, Jst, Jed, Est, Eed);
  }
  // Both strings are inputs here, whereas GetActiveText below takes pointers and returns both.
  HRESULT CheckPostEdit(BSTR Src, BSTR Dst) override { return forward<&I::CheckPostEdit>(Src, Dst); }
  HRESULT GetActiveText(BSTR* Src, BSTR* Dst) override { return forward<&I::GetActiveText>(Src, Dst); }
  HRESULT GetErrorMessage(BSTR* Msg) override { return forward<&I::GetErrorMessage>(Msg); }
  HRESULT GetErrorMessageFromID(int16_t Id, BSTR* Msg) override {
    return forward<&I::GetErrorMessageFromID>(Id, Msg);
  }
  HRESULT GetErrorID(int16_t* Id) override { return forward<&I::GetErrorID>(Id); }
  // lHandle and lParam travel as plain numbers; they keep the meaning they have in the calling
  // process.
  HRESULT TranslateAsync(BSTR Src, LONG lHandle, LONG lParam) override {
    return forward<&I::TranslateAsync>(Src, lHandle, lParam);
  }
};

// All parameters within a method share one type, so only their order tells them apart; it must
// match the interface declaration exactly.
class ITZTranslationPreferencesProxy final : public DualProxy<ITZTranslationPreferences> {
 public:
  using DualProxy::DualProxy;
  using I = ITZTranslationPreferences;
  HRESULT GetPreferences(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi) override {
    return forward<&I::GetPreferences>(Syugo, Kansi, Ukemi);
  }
  // The first three outputs are those of GetPreferences, in the same order, followed by four more.
  HRESULT GetPreferencesEx(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi, int16_t* Uj_flag,
                           int16_t* Uj_active, int16_t* Tk_flag, int16_t* Trans_time) override {
    return forward<&I::GetPreferencesEx>(Syugo, Kansi, Ukemi, Uj_flag, Uj_active, Tk_flag, Trans_time);
  }
  HRESULT SetPreferences(int16_t Syugo, int16_t Kansi, int16_t Ukemi) override {
    return forward<&I::SetPreferences>(Syugo, Kansi, Ukemi);
  }
  // Takes by value the same seven settings, in the same order, that GetPreferencesEx returns.
  HRESULT SetPreferencesEx(int16_t Syugo, int16_t Kansi, int16_t Ukemi, int16_t Uj_flag, int16_t Uj_active,
                           int16_t Tk_flag, int16_t Trans_time) override {
    return forward<&I::SetPreferencesEx>(Syugo, Kansi, Ukemi, Uj_flag, Uj_active, Tk_flag, Trans_time);
  }
};

// Repeats the forwarding pattern for the dictionary interface; the three methods that open an
// editor or selector carry no arguments at all.
class ITZTranslationDictionariesProxy final : public DualProxy<ITZTranslationDictionaries> {
 public:
  using DualProxy::DualProxy;
  using I = ITZTranslationDictionaries;
  HRESULT FindDictionaryEntry(BSTR Word, LONG Flag) override {
    return forward<&I::FindDictionaryEntry>(Word, Flag);
  }
  // Four outputs of the same type: their order here is the only thing that keeps the fields apart.
  HRESULT NextDictionaryEntry(BSTR* Midasi, BSTR* Jisyo, BSTR* Hinsi, BSTR* Eigotachi) override {
    return forward<&I::NextDictionaryEntry>(Midasi, Jisyo, Hinsi, Eigotachi);
  }
  HRESULT UserDictionaryEditor() override { return forward<&I::UserDictionaryEditor>(); }
  HRESULT TeikeiDictionaryEditor() override { return forward<&I::TeikeiDictionaryEditor>(); }
  HRESULT SenmonDictionarySelector() override { return forward<&I::SenmonDictionarySelector>(); }
  HRESULT SetSenmonDictionary(int16_t No, BSTR Path) override {
    return forward<&I::SetSenmonDictionary>(No, Path);
  }
  HRESULT ResetSenmonDictionary(int16_t No) override { return forward<&I::ResetSenmonDictionary>(No); }
  // Path is an output here, hence the pointer, while SetSenmonDictionary takes it as an input by
  // value.
  HRESULT GetSenmonDictionaryPath(int16_t No, BSTR* Path) override {
    return forward<&I::GetSenmonDictionaryPath>(No, Path);
  }
};

// AsyncTranslate has the same parameters as TranslateAsync of the engine interface but is a
// separate method, with dispatch id 2 instead of 14.
class ITZAsyncTranslationProxy final : public DualProxy<ITZAsyncTranslation> {
 public:
  using DualProxy::DualProxy;
  using I = ITZAsyncTranslation;
  HRESULT InitializeAsyncTranslation() override { return forward<&I::InitializeAsyncTranslation>(); }
  HRESULT AsyncTranslate(BSTR Src, LONG lHandle, LONG lParam) override {
    return forward<&I::AsyncTranslate>(Src, lHandle, lParam);
  }
};

}  // namespace

// call_once lets one caller do the work while concurrent callers wait for it to finish, so nobody
// returns to a half-filled registry. If a registration throws, the flag stays unset and the next
// call runs the whole list again.
void registerTzcoreInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Descriptors go in first, so each interface is already described when its proxy is
    // registered. A new interface needs a line in both groups.
    desc::registerInterface(ITZTranslationEngine::descriptor());
    desc::registerInterface(ITZTranslationPreferences::descriptor());
    desc::registerInterface(ITZTranslationDictionaries::descriptor());
    desc::registerInterface(ITZAsyncTranslation::descriptor());
    registerProxy<ITZTranslationEngineProxy>();
    registerProxy<ITZTranslationPreferencesProxy>();
    registerProxy<ITZTranslationDictionariesProxy>();
    registerProxy<ITZAsyncTranslationProxy>();
    // The version class answers IZorvVersion, whose module registers itself once it is linked.
    (void)shell::version::IZorvVersion::descriptor();
  });
}

}  // namespace tzcore
