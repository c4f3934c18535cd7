// The analyzer's own windows: its main window (hidden while the translator uses the analyzer)
// with the menu "MainMenu", and F1, which opens the topic of the editor window, menu item or
// dialog in front, from the analyzer's help file.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>

namespace classic {

class AnalyzerMainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // `command` runs a menu command: 105 exit, 156 user words, 161 fixed phrases, 157 technical
  // terms.
  explicit AnalyzerMainWindow(std::function<void(int)> command, QWidget* parent = nullptr);
  class QMenu* Popup(int position) const;

 private:
  std::vector<class QMenu*> popups_;
};

// F1 anywhere in the program: in a menu of an editor window, the highlighted item's topic (help
// on help for its help item); in a registration, search or merge dialog, the dialog's topic; in
// the word list window, its own topic.
class AnalyzerHelpKey final : public QObject {
  Q_OBJECT

 public:
  explicit AnalyzerHelpKey(QString helpFile, QObject* parent = nullptr);
  // The topic F1 would open now (0: help on help), -1 for none.
  static int TopicInFront();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString helpFile_;
};

}  // namespace classic
