// A status bar of panes: pane 0 is the message pane (it stretches and shows command prompts and
// the program's messages), the others keep the width of their widest expected text; a progress
// control (range 0..100 unless set) sits after the message pane and is shown only while work
// runs.
#pragma once

#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;
class QProgressBar;

namespace platform::ui {

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

  // Panes after the message pane, each as wide as its widest text.
  void SetPanes(const std::vector<QString>& widestTexts);
  int PaneCount() const { return static_cast<int>(panes_.size()) + 1; }
  void SetPaneText(int index, const QString& text);
  QString PaneText(int index) const;
  void SetMessage(const QString& text) { SetPaneText(0, text); }

  QProgressBar* Progress() const { return progress_; }
  void ShowProgress(bool show);
  void SetProgressRange(int low, int high);
  void SetProgress(int position);

 private:
  QLabel* message_;
  QProgressBar* progress_;
  std::vector<QLabel*> panes_;
};

}  // namespace platform::ui
