/*
 * Turns calls with code page 932 strings and int positions into calls on the engine interface, and
 * its HRESULTs into small int answers. Blocking translations of texts and words share Translated;
 * the other methods call the engine directly. The engine keeps the state between calls: positions
 * refer to its last texts, and tzAlternateWord must choose a word before tzNextAlternateWord can
 * list its alternatives. Two member strings back the returned char pointers, one for results and
 * one for messages.
 */
#include "clients/tzclient/tirun_translation.h"

#include <limits>

#include "clients/tzclient/prog_ids.h"
#include "platform/com/activation.h"
#include "platform/text/bstr.h"

namespace tzclient {

using namespace platform::com;
using platform::text::Bstr;

namespace {

// Tested before a cast to int16_t: 40000 is refused here, where the cast would give -25536,
// another position.
bool FitsShort(int v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

Bstr BstrOf(const std::string& cp932) { return Bstr::FromCp932(cp932); }

}  // namespace

CTirunTranslation::CTirunTranslation()
    : core_(
          kTranslationEngineProgId, CLSCTX_LOCAL_SERVER, tzcore::ITZTranslationEngine::iid,
          {"COM Initialize Error (CTirunTranslation)", "CLSIDFromProgID CTirunTranslation Error",
           "CoCreateInstance CTirunTranslation Error", "CoCreateInstance CTirunTranslation Error Pointer"}) {}

int CTirunTranslation::tzInitialize() { return core_.Initialize(); }

void CTirunTranslation::tzTerminate() { core_.Terminate(); }

// Common body of the text and word forms; `word` picks the engine call and the label used in
// reports.
int CTirunTranslation::Translated(bool word, std::string& source, std::string& target, short& errorId) {
  const char* label = word ? "CTirunTranslation::tzTranslateWord()" : "CTirunTranslation::tzTranslate()";
  if (!Engine()) return NotInitialized(label);
  Bstr translation;
  Bstr src = BstrOf(source);
  const HRESULT hr = word ? Engine()->TranslateWord(src.Get(), translation.Receive())
                          : Engine()->Translate(src.Get(), translation.Receive());
  // SUCCEEDED also covers S_FALSE, so a translation that ended abnormally still delivers its text
  // and status while the answer is not 1. A failed HRESULT leaves both outputs alone.
  if (SUCCEEDED(hr)) {
    int16_t id = 0;
    // The status is asked for separately, right after the translation it describes. If that query
    // fails, errorId keeps the caller's value and the text is still delivered.
    if (SUCCEEDED(Engine()->GetErrorID(&id))) errorId = id;
    target = translation.ToCp932();
  }
  return ResultOf(hr, core_, label);
}

int CTirunTranslation::tzTranslate(std::string& source, std::string& target, short& errorId) {
  return Translated(false, source, target, errorId);
}

// Hands out a pointer into result_, which tzTranslateWord's short form fills too, so a call to
// either one ends the life of the earlier pointer.
const char* CTirunTranslation::tzTranslate(std::string& source) {
  short discarded = 0;
  // The three-argument form is virtual, so an override of it serves this form as well.
  return tzTranslate(source, result_, discarded) == 1 ? result_.c_str() : nullptr;
}

int CTirunTranslation::tzTranslateWord(std::string& source, std::string& target, short& errorId) {
  return Translated(true, source, target, errorId);
}

const char* CTirunTranslation::tzTranslateWord(std::string& source) {
  short discarded = 0;
  return tzTranslateWord(source, result_, discarded) == 1 ? result_.c_str() : nullptr;
}

int CTirunTranslation::tzAsyncTranslate(std::string& source, platform::win::HWND window,
                                        platform::win::UINT message) {
  // Answers -1 directly instead of through NotInitialized, which keeps this path free of a box and
  // apart from the 0 of a text not queued.
  if (!Engine()) return -1;
  const HRESULT hr =
      Engine()->TranslateAsync(BstrOf(source).Get(), static_cast<LONG>(window), static_cast<LONG>(message));
  if (FAILED(hr)) return -1;
  // Only S_OK means queued. Another success code, such as S_FALSE, gives 0: the call worked but no
  // message will follow.
  return hr == S_OK ? 1 : 0;
}

void CTirunTranslation::tzInterrupt() {
  constexpr const char* kLabel = "CTirunTranslation::tzInterrupt()";
  if (!Engine()) {
    NotInitialized(kLabel);
    return;
  }
  ResultOf(Engine()->Interrupt(), core_, kLabel);
}

int CTirunTranslation::tzFindPairJtoE(int position, int& jStart, int& jEnd, int& eStart, int& eEnd) {
  constexpr const char* kLabel = "CTirunTranslation::tzFindPairJtoE()";
  if (!Engine()) return NotInitialized(kLabel);
  // Comes after the engine check, so a missing engine is reported even for a position out of
  // range.
  if (!FitsShort(position)) return 0;
  int16_t js = 0, je = 0, es = 0, ee = 0;
  const int result =
      ResultOf(Engine()->PairWordJtoE(static_cast<int16_t>(position), &js, &je, &es, &ee), core_, kLabel);
  // The ranges are copied only for a found pair; otherwise the caller's four values stay as they
  // were.
  if (result == 1) jStart = js, jEnd = je, eStart = es, eEnd = ee;
  return result;
}

int CTirunTranslation::tzFindPairEtoJ(int position, int& eStart, int& eEnd, int& jStart, int& jEnd) {
  constexpr const char* kLabel = "CTirunTranslation::tzFindPairEtoJ()";
  if (!Engine()) return NotInitialized(kLabel);
  if (!FitsShort(position)) return 0;
  // Mirrors tzFindPairJtoE with the English range first, in the locals, the engine call and the
  // parameters alike; keep the three in step.
  int16_t es = 0, ee = 0, js = 0, je = 0;
  const int result =
      ResultOf(Engine()->PairWordEtoJ(static_cast<int16_t>(position), &es, &ee, &js, &je), core_, kLabel);
  if (result == 1) eStart = es, eEnd = ee, jStart = js, jEnd = je;
  return result;
}

int CTirunTranslation::tzAlternateWord(int position, int& start, int& end) {
  constexpr const char* kLabel = "CTirunTranslation::tzAlternateWord()";
  if (!Engine()) return NotInitialized(kLabel);
  if (!FitsShort(position)) return 0;
  int16_t s = 0, e = 0;
  const int result = ResultOf(Engine()->AlternateWord(static_cast<int16_t>(position), &s, &e), core_, kLabel);
  // The bounds of the chosen word are written only on 1, so the caller can keep an earlier
  // selection when nothing is found.
  if (result == 1) start = s, end = e;
  return result;
}

int CTirunTranslation::tzNextAlternateWord(std::string& word) {
  constexpr const char* kLabel = "CTirunTranslation::tzNextAlternateWord()";
  if (!Engine()) return NotInitialized(kLabel);
  Bstr next;
  const int result = ResultOf(Engine()->NextAlternateWord(next.Receive()), core_, kLabel);
  // Keeping `word` at the end of the list lets a caller loop while the answer is 1 and still have
  // the last alternative.
  if (result == 1) word = next.ToCp932();
  return result;
}

int CTirunTranslation::tzSetAlternateWord(std::string& word) {
  constexpr const char* kLabel = "CTirunTranslation::tzSetAlternateWord()";
  if (!Engine()) return NotInitialized(kLabel);
  return ResultOf(Engine()->SetAlternateWord(BstrOf(word).Get()), core_, kLabel);
}

int CTirunTranslation::tzCheckPostEdit(std::string& source, std::string& edited) {
  constexpr const char* kLabel = "CTirunTranslation::tzCheckPostEdit()";
  if (!Engine()) return NotInitialized(kLabel);
  // Both temporary BSTRs last until the full expression ends, so the two pointers are valid
  // throughout the call.
  return ResultOf(Engine()->CheckPostEdit(BstrOf(source).Get(), BstrOf(edited).Get()), core_, kLabel);
}

void CTirunTranslation::tzGetActiveText(std::string& source, std::string& target) {
  if (!Engine()) return;
  Bstr src, dst;
  // Returns before either string is touched, so source and target always change as a pair.
  if (FAILED(Engine()->GetActiveText(src.Receive(), dst.Receive()))) return;
  source = src.ToCp932();
  target = dst.ToCp932();
}

short CTirunTranslation::tzGetErrorID() {
  // 0 is also the answer when there is no engine, so it does not by itself show that a translation
  // took place.
  int16_t id = 0;
  if (Engine()) Engine()->GetErrorID(&id);
  return id;
}

const char* CTirunTranslation::tzGetErrorMessage() {
  Bstr message;
  // Cleared before the query, so a failure yields an empty text rather than the previous message.
  // The returned pointer is never null.
  errorText_.clear();
  if (Engine() && SUCCEEDED(Engine()->GetErrorMessage(message.Receive()))) errorText_ = message.ToCp932();
  return errorText_.c_str();
}

const char* CTirunTranslation::tzGetErrorMessageFromID(short id) {
  Bstr message;
  // Shares errorText_ with tzGetErrorMessage: copy one message before asking for the other.
  errorText_.clear();
  if (Engine() && SUCCEEDED(Engine()->GetErrorMessageFromID(id, message.Receive())))
    errorText_ = message.ToCp932();
  return errorText_.c_str();
}

}  // namespace tzclient
