// The E-to-J editor's engine frame: the client frame of the E-to-J engine that the editor's main
// window is. It connects to the engine when it is created and lets go at its end, hands the end
// of an asynchronous translation to its view and lets the view go on with a run at idle time,
// and shows the translation settings.
#pragma once

#include "clients/vzclient/velza_frame.h"

namespace editor {

class CEJEditorView;

class CEJFrame : public vzclient::CVelzaFrame {
  Q_OBJECT

 public:
  explicit CEJFrame(QWidget* parent = nullptr);
  ~CEJFrame() override;

  // Connects to the engine; false (the client has told the user) when it cannot, and then the
  // window must not be used.
  virtual bool Create();

  // From the main frame's idle processing: the view's ContinueRun; 0 without an editor view.
  virtual int ContinueTranslation();
  // The first page of the translation settings, modal, captioned "英和翻訳".
  virtual void ShowSettings();

  // The view the frame works with: its central widget when that is an editor view.
  CEJEditorView* ActiveEditorView() const;

 protected:
  void OnEndTranslation() override;
};

}  // namespace editor
