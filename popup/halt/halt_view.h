// The macro helper's window body: the stop button at the left edge, and the progress bar and
// the message line sharing their place to its right; laid out again at every resize.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;
class QProgressBar;
class QToolButton;

namespace popup {

inline constexpr int kStopButtonId = 109;
inline constexpr int kProgressId = 107;
inline constexpr int kMessageLineId = 108;

class HaltView final : public QWidget {
  Q_OBJECT

 public:
  explicit HaltView(QWidget* parent = nullptr);

  void OnStop(std::function<void()> stop) { stop_ = std::move(stop); }
  // Sets the bar (range 0..100) and shows it in place of the message line.
  void SetProgress(int position);
  int Progress() const;
  // Shows `text` (code page 932) in place of the bar.
  void ShowMessageLine(const std::string& text);

  QToolButton* StopButton() const { return stopButton_; }
  QProgressBar* ProgressBar() const { return progress_; }
  QLineEdit* MessageLine() const { return message_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  QToolButton* stopButton_;
  QProgressBar* progress_;
  QLineEdit* message_;
  std::function<void()> stop_;
};

}  // namespace popup
