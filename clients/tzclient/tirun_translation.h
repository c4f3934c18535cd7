// CTirunTranslation: the J-to-E engine ("ZorvTzcore.TranslationEngine", a local server):
// blocking translation of a text or a word, translation in the background with a message to a
// window when it is done, word pairs, alternative words, post-editing and the engine's status.
//
// Texts are code page 932. Positions are byte offsets into the server's last texts; the server
// counts them in 16 bits, so a position it cannot name (outside -32768..32767) is refused here
// (0, no box) rather than wrapped onto another word.
#pragma once

#include <string>

#include "clients/tzclient/client_core.h"
#include "platform/win/messages.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzclient {

class CTirunTranslation {
 public:
  CTirunTranslation();
  virtual ~CTirunTranslation() = default;
  CTirunTranslation(const CTirunTranslation&) = default;
  CTirunTranslation& operator=(const CTirunTranslation&) = default;

  virtual int tzInitialize();
  virtual void tzTerminate();
  // 1 for a normal translation; 0 when it ended abnormally (`target` and `errorId` then hold
  // the server's partial result and status) or failed (after a box; nothing written).
  virtual int tzTranslate(std::string& source, std::string& target, short& errorId);
  // The result text, or null when the three-argument form answered 0 (the result text then
  // keeps what the server produced). Valid until the next call that fills it.
  virtual const char* tzTranslate(std::string& source);
  virtual int tzTranslateWord(std::string& source, std::string& target, short& errorId);
  virtual const char* tzTranslateWord(std::string& source);
  // Queues the text in the server, which posts `message` (wParam 0, lParam 0) to `window` when
  // it has translated it: 1 queued, 0 not (busy, or an empty text), -1 failed. No box.
  virtual int tzAsyncTranslate(std::string& source, platform::win::HWND window, platform::win::UINT message);
  virtual void tzInterrupt();
  virtual int tzFindPairJtoE(int position, int& jStart, int& jEnd, int& eStart, int& eEnd);
  virtual int tzFindPairEtoJ(int position, int& eStart, int& eEnd, int& jStart, int& jEnd);
  // Selects the English word at `position`, whose alternatives tzNextAlternateWord then lists.
  virtual int tzAlternateWord(int position, int& start, int& end);
  // 1 with the next alternative in `word`; 0 (word untouched) when there are no more.
  virtual int tzNextAlternateWord(std::string& word);
  virtual int tzSetAlternateWord(std::string& word);
  virtual int tzCheckPostEdit(std::string& source, std::string& edited);
  // The server's last source and translation; no box, and nothing written when it cannot say.
  virtual void tzGetActiveText(std::string& source, std::string& target);
  virtual short tzGetErrorID();
  // The message of the last status, or of status `id`: the error text, valid until the next of
  // these calls.
  virtual const char* tzGetErrorMessage();
  virtual const char* tzGetErrorMessageFromID(short id);

 protected:
  tzcore::ITZTranslationEngine* Engine() const { return InterfaceOf<tzcore::ITZTranslationEngine>(core_); }
  bool HoldsEngine() const { return core_.Object() != nullptr; }

 private:
  int Translated(bool word, std::string& source, std::string& target, short& errorId);

  ClientCore core_;
  std::string result_;
  std::string errorText_;
};

}  // namespace tzclient
