/*
 * Turns the calls of the translation object into work on the shared server state and maps the
 * answers to S_OK, S_FALSE or an error with a description. Translate and TranslateWord share Run,
 * which pushes changed preferences and then translates. The later calls for alternatives, pairs,
 * active text and error message work on what the last translation left in the binding, whichever
 * object asked for it.
 */
#include "tzcore/server/translation_engine.h"

#include "engine/server/contract/ansi_text.h"
#include "platform/text/cp932.h"
#include "tzcore/contract/tz_classes.h"
#include "tzcore/preferences_push.h"
#include "tzcore/server/server_state.h"
#include "tzcore/statuses.h"

namespace tzcore {

using ej::AnsiOf;
using ej::NewBstrOfAnsi;

namespace {

HRESULT Fail(const char* description) { return ErrorResult(kEngineProgId, description); }

// Replaces *out with a new text (the old one is the caller's to have freed: outs arrive null).
void Put(BSTR* out, const std::string& sjis) {
  if (out) *out = NewBstrOfAnsi(sjis);
}

}  // namespace

HRESULT TZTranslationEngine::Run(BSTR src, BSTR* dst, bool word) {
  return guarded([&]() -> HRESULT {
    ServerState& s = serverState();
    // Asked before the preferences are pushed, so that settings do not change under a running
    // translation.
    if (s.binding.Busy()) {
      s.binding.Translate("", word, nullptr);  // only notes the busy status
      return S_FALSE;
    }
    // A refused setting stops the translation here, but its update flag is already lowered, so the
    // next call goes through to the library.
    if (!ApplyChangedPreferences(s.binding)) return Fail("CTranslationEngine::Translate() UpdatePreferences");
    std::string english;
    const std::int16_t status = s.binding.Translate(AnsiOf(src), word, &english);
    // Put comes before the status is judged, so the caller also receives the text of a failed
    // translation, such as the notice for an input that is too long.
    Put(dst, english);
    // The sign decides: above 0 is success, below 0 is S_FALSE with details from GetErrorID, and 0
    // is an error result.
    if (status > 0) return S_OK;
    if (status < 0) return S_FALSE;
    return Fail(word ? "CTranslationEngine::TranslateWord()" : "CTranslationEngine::Translate()");
  });
}

HRESULT TZTranslationEngine::Translate(BSTR Src, BSTR* Dst) { return Run(Src, Dst, false); }

HRESULT TZTranslationEngine::TranslateWord(BSTR Src, BSTR* Dst) { return Run(Src, Dst, true); }

HRESULT TZTranslationEngine::Interrupt() {
  auto interrupt = serverState().binding.Find<TransInterruptFn>("TransInterrupt");
  if (!interrupt) return Fail("CTranslationEngine::Interrupt()");
  // Called without asking whether a translation is running; S_OK means that the request was passed
  // on.
  interrupt();
  return S_OK;
}

HRESULT TZTranslationEngine::AlternateWord(int16_t Epos, int16_t* Est, int16_t* Eed) {
  if (!Est || !Eed) return E_POINTER;
  ServerState& s = serverState();
  // The alternatives found are kept in the server state, where NextAlternateWord and
  // SetAlternateWord pick them up, so this call has to come first.
  switch (FindAlternatives(s.binding, s.alternatives, Epos, Est, Eed)) {
    case Outcome::kError:
      return Fail("CTranslationEngine::AlternateWord()");
    case Outcome::kNone:
      return S_FALSE;
    case Outcome::kFound:
      break;
  }
  return S_OK;
}

HRESULT TZTranslationEngine::NextAlternateWord(BSTR* Word) {
  return guarded([&]() -> HRESULT {
    std::string word;
    // Each call takes the next word from the shared list; at its end Word is left as it was.
    if (!NextAlternative(serverState().alternatives, &word)) return S_FALSE;
    Put(Word, word);
    return S_OK;
  });
}

HRESULT TZTranslationEngine::SetAlternateWord(BSTR NewWord) {
  return guarded([&]() -> HRESULT {
    ServerState& s = serverState();
    // Works on the span remembered in the shared alternatives, so it needs no position from the
    // caller.
    if (!ReplaceWithAlternative(s.binding, s.alternatives, AnsiOf(NewWord)))
      return Fail("CTranslationEngine::SetAlternateWord()");
    return S_OK;
  });
}

HRESULT TZTranslationEngine::PairWordEtoJ(int16_t Epos, int16_t* Est, int16_t* Eed, int16_t* Jst,
                                          int16_t* Jed) {
  if (!Est || !Eed || !Jst || !Jed) return E_POINTER;
  WordPair p{};
  // The pair is collected in a local record and copied out after a hit, so the caller's four
  // values stay unchanged on an error or when there is no pair.
  switch (PairFromEnglish(serverState().binding, Epos, &p)) {
    case Outcome::kError:
      return Fail("CTranslationEngine::PairWordEtoJ()");
    case Outcome::kNone:
      return S_FALSE;
    case Outcome::kFound:
      break;
  }
  *Est = p.englishStart;
  *Eed = p.englishEnd;
  *Jst = p.japaneseStart;
  *Jed = p.japaneseEnd;
  return S_OK;
}

HRESULT TZTranslationEngine::PairWordJtoE(int16_t Jpos, int16_t* Jst, int16_t* Jed, int16_t* Est,
                                          int16_t* Eed) {
  if (!Est || !Eed || !Jst || !Jed) return E_POINTER;
  WordPair p{};
  // The same steps from the Japanese side; note that the outs come in the other order, Japanese
  // before English.
  switch (PairFromJapanese(serverState().binding, Jpos, &p)) {
    case Outcome::kError:
      return Fail("CTranslationEngine::PairWordJtoE()");
    case Outcome::kNone:
      return S_FALSE;
    case Outcome::kFound:
      break;
  }
  *Jst = p.japaneseStart;
  *Jed = p.japaneseEnd;
  *Est = p.englishStart;
  *Eed = p.englishEnd;
  return S_OK;
}

HRESULT TZTranslationEngine::CheckPostEdit(BSTR Src, BSTR Dst) {
  return guarded([&]() -> HRESULT {
    const EngineBinding& b = serverState().binding;
    // Both texts must match byte for byte what the binding holds, which is the prepared source and
    // the finished result. If the library answered "Hello", the active result is "Hello." and a
    // Dst without the period gives S_FALSE.
    return AnsiOf(Src) == b.ActiveSource() && AnsiOf(Dst) == b.ActiveResult() ? S_OK : S_FALSE;
  });
}

HRESULT TZTranslationEngine::GetActiveText(BSTR* Src, BSTR* Dst) {
  return guarded([&]() -> HRESULT {
    const EngineBinding& b = serverState().binding;
    // Before the first translation both texts are empty.
    Put(Src, b.ActiveSource());
    Put(Dst, b.ActiveResult());
    return S_OK;
  });
}

HRESULT TZTranslationEngine::GetErrorMessage(BSTR* Msg) {
  // Uses the status of the server's last translation attempt, including one refused as busy.
  return GetErrorMessageFromID(serverState().binding.LastStatus(), Msg);
}

HRESULT TZTranslationEngine::GetErrorMessageFromID(int16_t Id, BSTR* Msg) {
  return guarded([&]() -> HRESULT {
    // The message is UTF-8, while Put expects Shift-JIS, hence the conversion.
    Put(Msg, platform::text::Utf8ToCp932(MessageOfStatus(Id)));
    return S_OK;
  });
}

HRESULT TZTranslationEngine::GetErrorID(int16_t* Id) {
  if (!Id) return E_POINTER;
  *Id = serverState().binding.LastStatus();
  return S_OK;
}

HRESULT TZTranslationEngine::TranslateAsync(BSTR Src, LONG lHandle, LONG lParam) {
  // The local pointer holds the object for the length of the call, even if the server lets go of
  // its own.
  ComPtr<ITZAsyncTranslation> own = serverState().ownAsync;
  HRESULT hr = own ? own->AsyncTranslate(Src, lHandle, lParam) : E_UNEXPECTED;
  if (hr == S_OK) return S_OK;
  // S_FALSE means that nothing was queued, for example because a job is pending or the text is
  // empty.
  if (SUCCEEDED(hr)) return S_FALSE;
  // Keeps the failure code but names this class as the source, replacing the error information
  // that the asynchronous object set.
  return ErrorResult(kEngineProgId, "CTranslationEngine::TranslateAsync()", hr);
}

}  // namespace tzcore
