// The J-to-E editor's engine frame: the J-to-E client frame that the editor's main window is,
// with the settings and dictionary clients beside its translation part. It connects all three
// when it is created and lets go of them in the reverse order at its end, hands the end of an
// asynchronous translation to its view and lets the view go on with a run at idle time, and
// opens the settings and the dictionary editors.
#pragma once

#include "clients/tzclient/tirun_dictionaries.h"
#include "clients/tzclient/tirun_frames.h"
#include "clients/tzclient/tirun_properties.h"

namespace editor {

class CJEEditorView;

class CJEFrame : public tzclient::CTirunFrameWnd {
  Q_OBJECT

 public:
  explicit CJEFrame(QWidget* parent = nullptr);
  ~CJEFrame() override;

  // Connects the translation part, the settings and the dictionaries, in that order; false at
  // the first that cannot connect (it has told the user; the later ones are not tried and the
  // earlier ones are let go), and then the window must not be used.
  virtual bool Create();
  // Lets go of the dictionaries, the settings and the translation part (also done at the end).
  virtual void Destroy();

  // From the main frame's idle processing: the view's ContinueRun; 0 without an editor view.
  virtual int ContinueTranslation();
  // The translation settings, modal, captioned "和英翻訳".
  virtual void ShowSettings();
  virtual void OpenUserDictionaryEditor();
  // The fixed-phrase dictionary's editor.
  virtual void OpenPhraseDictionaryEditor();

  // The view the frame works with: its central widget when that is an editor view.
  CJEEditorView* ActiveEditorView() const;

  tzclient::CTirunProperties& Properties() { return properties_; }
  tzclient::CTirunDictionaries& Dictionaries() { return dictionaries_; }

  void FinishTranslate() override;

 private:
  tzclient::CTirunProperties properties_;
  tzclient::CTirunDictionaries dictionaries_;
};

}  // namespace editor
