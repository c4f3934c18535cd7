// The widget of a RichText: a QTextEdit showing the model's document, whose caret and selection
// are the model's, and whose every edit (typing, input-method text, delete and backspace, Enter,
// cut, paste, undo) goes to the model as the user's change with the message that names it, so
// that read-only and protected text hold. Pasted text is taken as plain text, in code page 932,
// with its line ends as CR LF. Word wrap is to the window or none.
#pragma once

#include <QTextEdit>

namespace platform::ui {

class RichText;

class RichTextView : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextView(RichText& model, QWidget* parent = nullptr);
  ~RichTextView() override;

  RichText& Model() { return model_; }
  void SetWordWrap(bool toWindow);
  bool WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  void FromModel();
  void ToModel();
  void Erase(bool forward);
  void ShowState();

  RichText& model_;
  bool syncing_ = false;
};

}  // namespace platform::ui
