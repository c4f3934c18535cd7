/*
 * Implements the settings and dictionary objects as thin calls into the engine library, found by
 * entry name through the shared binding. A missing entry point or a refusal becomes an error
 * result with the method's name as its description, while S_FALSE stands for an empty outcome. A
 * word lookup takes two steps: FindDictionaryEntry makes the library search and resets the shared
 * reading state, then NextDictionaryEntry is called until it answers S_FALSE.
 */
#include "tzcore/server/preferences_dictionaries.h"

#include "engine/server/contract/ansi_text.h"
#include "tzcore/contract/tz_classes.h"
#include "tzcore/preferences_push.h"
#include "tzcore/server/server_state.h"

namespace tzcore {

using ej::AnsiOf;
using ej::NewBstrOfAnsi;

namespace {

HRESULT PreferencesFail(const char* description) { return ErrorResult(kPreferencesProgId, description); }
HRESULT DictionariesFail(const char* description) { return ErrorResult(kDictionariesProgId, description); }

// A tool of the library without arguments.
HRESULT RunTool(const char* entry, const char* description) {
  auto tool = serverState().binding.Find<UserDicFn>(entry);
  if (!tool) return DictionariesFail(description);
  // The tool's own answer is not looked at: S_OK says that it was called, not what the user did in
  // it.
  tool();
  return S_OK;
}

HRESULT SetSenmon(int16_t no, const char* path, const char* description) {
  auto senmon = serverState().binding.Find<SenmonDic2Fn>("SenmonDic2");
  // A library without SenmonDic2 is treated like one that refused. Below 0 is an error, 0 becomes
  // S_FALSE and anything above 0 becomes S_OK.
  const int answer = senmon ? senmon(no, path) : -1;
  if (answer < 0) return DictionariesFail(description);
  return answer > 0 ? S_OK : S_FALSE;
}

}  // namespace

HRESULT TZTranslationPreferences::GetPreferences(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi) {
  // Checked before the library is asked, so the three outs are written together or not at all.
  if (!Syugo || !Kansi || !Ukemi) return E_POINTER;
  auto s = CurrentSettings(serverState().binding);
  if (!s) return PreferencesFail("CTranslationPreferences::GetPreferences()");
  *Syugo = s->syugo;
  *Kansi = s->kansi;
  *Ukemi = s->ukemi;
  return S_OK;
}

HRESULT TZTranslationPreferences::GetPreferencesEx(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi,
                                                   int16_t* Uj_flag, int16_t* Uj_active, int16_t* Tk_flag,
                                                   int16_t* Trans_time) {
  // All seven outs are required; a caller that wants just the first three uses GetPreferences.
  if (!Syugo || !Kansi || !Ukemi || !Uj_flag || !Uj_active || !Tk_flag || !Trans_time) return E_POINTER;
  auto s = CurrentSettings(serverState().binding);
  if (!s) return PreferencesFail("CTranslationPreferences::GetPreferencesEx()");
  *Syugo = s->syugo;
  *Kansi = s->kansi;
  *Ukemi = s->ukemi;
  *Uj_flag = s->ujFlag;
  *Uj_active = s->ujActive;
  *Tk_flag = s->tkFlag;
  *Trans_time = s->transTime;
  return S_OK;
}

HRESULT TZTranslationPreferences::SetPreferences(int16_t Syugo, int16_t Kansi, int16_t Ukemi) {
  // The other four fields are sent too, with SettingsOf's fixed values, so this call overwrites
  // whatever SetPreferencesEx put there: a Trans_time of 50 goes back to 111.
  if (!ApplySettings(serverState().binding, SettingsOf(Syugo, Kansi, Ukemi)))
    return PreferencesFail("CTranslationPreferences::SetPreferences()");
  return S_OK;
}

HRESULT TZTranslationPreferences::SetPreferencesEx(int16_t Syugo, int16_t Kansi, int16_t Ukemi,
                                                   int16_t Uj_flag, int16_t Uj_active, int16_t Tk_flag,
                                                   int16_t Trans_time) {
  // SettingsOf fills the whole record first, then its four fixed values are replaced by the
  // caller's. The flags are narrowed to eight bits, while Trans_time keeps its sixteen.
  wmengine::Settings s = SettingsOf(Syugo, Kansi, Ukemi);
  s.ujFlag = static_cast<std::int8_t>(Uj_flag);
  s.ujActive = static_cast<std::int8_t>(Uj_active);
  s.tkFlag = static_cast<std::int8_t>(Tk_flag);
  s.transTime = Trans_time;
  if (!ApplySettings(serverState().binding, s))
    return PreferencesFail("CTranslationPreferences::SetPreferencesEx()");
  return S_OK;
}

HRESULT TZTranslationDictionaries::FindDictionaryEntry(BSTR Word, LONG Flag) {
  return guarded([&]() -> HRESULT {
    ServerState& s = serverState();
    // Changed dictionary choices must reach the library before the search, or it would look in the
    // old ones.
    if (!ApplyChangedPreferences(s.binding))
      return DictionariesFail("CTranslationDictionaries::FindDictionaryEntry() UpdatePreferences");
    auto disp = s.binding.Find<DicDispFn>("Dic_Disp");
    if (!disp) return DictionariesFail("CTranslationDictionaries::FindDictionaryEntry()");
    // The converted word is a temporary that lasts until this call returns. Any nonzero Flag is
    // passed as 1.
    disp(AnsiOf(Word).c_str(), Flag ? 1 : 0);
    // Start must follow Dic_Disp, since it notes the hits which that call left behind.
    return s.lookup.Start() ? S_OK : S_FALSE;
  });
}

HRESULT TZTranslationDictionaries::NextDictionaryEntry(BSTR* Midasi, BSTR* Jisyo, BSTR* Hinsi,
                                                       BSTR* Eigotachi) {
  return guarded([&]() -> HRESULT {
    DictionaryEntry e;
    // Reading moves on with each hit, whichever outs are null, so a skipped field cannot be
    // fetched by calling again. At the end the outs are left untouched.
    if (!serverState().lookup.Next(&e)) return S_FALSE;
    if (Midasi) *Midasi = NewBstrOfAnsi(e.headword);
    if (Jisyo) *Jisyo = NewBstrOfAnsi(e.dictionary);
    if (Hinsi) *Hinsi = NewBstrOfAnsi(e.partOfSpeech);
    if (Eigotachi) *Eigotachi = NewBstrOfAnsi(e.english);
    return S_OK;
  });
}

HRESULT TZTranslationDictionaries::UserDictionaryEditor() {
  return RunTool("UserDic", "CTranslationDictionaries::UserDictionaryEditor()");
}

HRESULT TZTranslationDictionaries::TeikeiDictionaryEditor() {
  return RunTool("TeikeiDic", "CTranslationDictionaries::TeikeiDictionaryEditor()");
}

HRESULT TZTranslationDictionaries::SenmonDictionarySelector() {
  return RunTool("SenmonDic", "CTranslationDictionaries::SenmonDictionarySelector()");
}

HRESULT TZTranslationDictionaries::SetSenmonDictionary(int16_t No, BSTR Path) {
  return guarded([&]() -> HRESULT {
    // An empty Path still goes over as a non-null pointer to an empty string, unlike the null that
    // ResetSenmonDictionary sends.
    return SetSenmon(No, AnsiOf(Path).c_str(), "CTranslationDictionaries::SetSenmonDictionary()");
  });
}

HRESULT TZTranslationDictionaries::ResetSenmonDictionary(int16_t No) {
  // The null path is what tells this call apart from setting a dictionary.
  return SetSenmon(No, nullptr, "CTranslationDictionaries::ResetSenmonDictionary()");
}

HRESULT TZTranslationDictionaries::GetSenmonDictionaryPath(int16_t No, BSTR* Path) {
  return guarded([&]() -> HRESULT {
    // Answered from the stored settings, not by the library, so it also works when the library is
    // not loaded.
    const std::string path = SenmonDictionaryPath(No);
    if (path.empty()) return S_FALSE;
    if (Path) *Path = NewBstrOfAnsi(path);
    return S_OK;
  });
}

}  // namespace tzcore
