// CVelzaFrame: the frame window through which the E-to-J front ends translate without blocking.
// It is a CVelza too: vzTranslateEx hands the text to the engine's background job and returns
// at once; the engine pulls the text from the frame's source object, writes each sentence with
// its word links into the frame's sink (on this window's thread, while its loop runs) and ends
// through the frame's progress object, which posts "VELZA_END_TRANSLATION_MESSAGE" to this
// window. The message's handler rebuilds the whole texts and calls OnEndTranslation, which
// front ends override. The window's logic is VelzaFrameLogic (frame_logic.h).
//
// Created like any widget, or dynamically: CVelzaFrame::staticMetaObject.newInstance().
#pragma once

#include <QCloseEvent>
#include <QMainWindow>
#include <string>
#include <vector>

#include "clients/vzclient/frame_logic.h"
#include "clients/vzclient/velza.h"
#include "platform/ui/native_window.h"

namespace vzclient {

class CVelzaFrame : public QMainWindow, public CVelza, private VelzaFrameWindow {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CVelzaFrame(QWidget* parent = nullptr);
  ~CVelzaFrame() override;

  // The window's handle, valid in every process of the user.
  platform::win::HWND GetSafeHwnd() const { return native_.Handle(); }
  static platform::win::UINT EndTranslationMessage() { return VelzaFrameLogic::EndTranslationMessage(); }

  // The engine client and the alternative words of its engine.
  void vzInitialize() { logic_.vzInitialize(); }
  void vzTerminate() { logic_.vzTerminate(); }
  void vzTranslateEx(const char* text) { logic_.vzTranslateEx(text); }
  void vzStopTranslation() { logic_.vzStopTranslation(); }
  int vzIsTranslating() const { return logic_.vzIsTranslating(); }

  const char* vzGetTranslatedE() { return logic_.vzGetTranslatedE(); }
  const char* vzGetTranslatedJ() { return logic_.vzGetTranslatedJ(); }
  const char* vzGetSentenceE(unsigned position, long& start, long& end) {
    return logic_.vzGetSentenceE(position, start, end);
  }
  const char* vzGetSentenceJ(unsigned position, long& start, long& end) {
    return logic_.vzGetSentenceJ(position, start, end);
  }
  const char* vzGetWordE(unsigned position, long& start, long& end) {
    return logic_.vzGetWordE(position, start, end);
  }
  const char* vzGetWordJ(unsigned position, long& start, long& end) {
    return logic_.vzGetWordJ(position, start, end);
  }
  const char* vzGetWordEtoJ(unsigned position, long& start, long& end) {
    return logic_.vzGetWordEtoJ(position, start, end);
  }
  const char* vzGetWordJtoE(unsigned position, long& start, long& end) {
    return logic_.vzGetWordJtoE(position, start, end);
  }
  void vzClearInformation() { logic_.vzClearInformation(); }
  int vzGetReplaceList(unsigned position, std::vector<std::string>& list) {
    return logic_.vzGetReplaceList(position, list);
  }
  int vzReplaceAltWord(int index, std::string& text) { return logic_.vzReplaceAltWord(index, text); }

 protected:
  // Called once a completed translation, after the texts are rebuilt.
  void OnEndTranslation() override {}
  // Called once a sentence, with the source it consumed and its translation.
  void OnRegisterSentence(const std::u16string& source, const std::u16string& target) override {
    (void)source;
    (void)target;
  }
  // The window's end (it closes, or is deleted without closing): vzTerminate, which stops a
  // running job. Runs once; a derived frame that overrides it calls this one. On deletion only
  // this class's runs.
  virtual void OnDestroy();
  void closeEvent(QCloseEvent* event) override;

  void Done() { logic_.Done(); }
  int Check() { return logic_.Check(); }
  platform::com::HRESULT RegisterMyTypeLib() { return logic_.RegisterMyTypeLib(); }
  platform::win::LRESULT OnVelzaEndTranslation(platform::win::WPARAM w, platform::win::LPARAM l) {
    return logic_.OnVelzaEndTranslation(w, l);
  }
  Sentence_V* GetSentenceVE(unsigned position) { return logic_.GetSentenceVE(position); }
  Sentence_V* GetSentenceVJ(unsigned position) { return logic_.GetSentenceVJ(position); }
  Word_V* GetWordVE(Sentence_V* s, unsigned position) { return logic_.GetWordVE(s, position); }
  Word_V* GetWordVJ(Sentence_V* s, unsigned position) { return logic_.GetWordVJ(s, position); }
  Word_V* GetJWordFromE(Sentence_V* s, Word_V* w) { return logic_.GetJWordFromE(s, w); }
  Word_V* GetEWordFromJ(Sentence_V* s, Word_V* w) { return logic_.GetEWordFromJ(s, w); }
  std::u16string GetOriginal(int n) { return logic_.GetOriginal(n); }
  void RegisterSentence(const std::vector<SharedWordEntry_X>& entries, const std::vector<Word_V>& sourceWords,
                        const std::vector<Word_V>& targetWords, uint32_t consumed,
                        const char16_t* translated) {
    logic_.RegisterSentence(entries, sourceWords, targetWords, consumed, translated);
  }
  void GenarateTranslatedText() { logic_.GenarateTranslatedText(); }

  VelzaFrameLogic& Logic() { return logic_; }

 private:
  bool PostToFrame(platform::win::UINT message) override;
  void EndOnce();

  platform::ui::NativeWindow native_;
  VelzaFrameLogic logic_;
  bool ended_ = false;
};

}  // namespace vzclient
