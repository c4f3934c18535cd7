// What both runs of the pop-up programs (the pop-up translator's and the macro helper's) need
// of the engines, the splitter and the thread's messages; each run's host adds its window.
#pragma once

#include <string>

namespace popup {

class RunEngines {
 public:
  // E-to-J: starts the background translation of one sentence; throws (a long HRESULT) when it
  // cannot start. Its end arrives through the window's messages (the run's OnSentenceDone).
  virtual void E2JTranslate(const std::string& sentence) = 0;
  virtual void E2JStop() = 0;
  // The whole translation of the last sentence that ended.
  virtual std::string E2JTranslation() = 0;

  // J-to-E: 1 started, 0 the engine is busy, -1 the call failed (the client has shown why).
  virtual int J2ETranslate(const std::string& sentence) = 0;
  virtual void J2EInterrupt() = 0;
  virtual int J2EStatus() = 0;
  virtual void J2EActiveText(std::string& source, std::string& translation) = 0;
  virtual std::string J2EMessage(int status) = 0;

  // The splitter: the text to cut, then its sentences one by one (false at the end, or when
  // the splitter fails).
  virtual bool SetSource(const std::string& text) = 0;
  virtual bool NextSentence(std::string& sentence) = 0;

  // Takes one waiting message of the thread, translates and dispatches it.
  virtual void PumpMessage() = 0;
  // Waits a little for the next message (a run does not spin while the engine works).
  virtual void WaitForMessage() = 0;

 protected:
  ~RunEngines() = default;
};

}  // namespace popup
