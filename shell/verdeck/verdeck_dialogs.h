// The version checker's windows: the main dialog with the install information, the component
// list and the repair, the progress dialogs of the collection and the repair, and the details.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/dialog.h"
#include "shell/verdeck/version_entry.h"
#include "shell/verdeck/version_worker.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTreeView;

namespace platform::ui {
template <class Row>
class ReportModel;
}

namespace shell::verdeck {

// The progress dialog of a run over the list: a worker does `work` on each entry; the dialog
// ends with IDOK when the loop ran through, IDCANCEL when "中止" stopped it.
class ProgressDialog : public platform::ui::Dialog {
  Q_OBJECT
 public:
  // `collect`: the list is built on opening (an empty one ends the dialog after its message).
  ProgressDialog(VersionList& list, bool collect, QWidget* parent = nullptr);
  ~ProgressDialog() override;

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;
  // Escape and the close box stop the run as "中止" does; the dialog ends when it has stopped.
  void OnCancel() override { OnCommand(1003); }

 private:
  void Step();
  void End(bool stopped);

  VersionList& list_;
  bool collect_;
  QProgressBar* bar_ = nullptr;
  std::unique_ptr<VersionWorker> worker_;
};

class DetailsDialog : public platform::ui::Dialog {
  Q_OBJECT
 public:
  DetailsDialog(const std::string& text, QWidget* parent = nullptr);

 protected:
  void OnCommand(int id) override;

 private:
  QTextEdit* text_ = nullptr;
};

class VersionCheckerDialog : public platform::ui::Dialog {
  Q_OBJECT
 public:
  explicit VersionCheckerDialog(QWidget* parent = nullptr);
  ~VersionCheckerDialog() override;

  const VersionList& Entries() const { return list_; }
  // The collection (command 2001) and the repair (2002): each runs its progress dialog, modal
  // to the application, and shows the results when it ran through; when it was stopped, the
  // user is told so and the checker closes.
  void Collect();
  void Repair();
  // Whether a collection or repair runs now.
  bool Busy() const { return progress_ != nullptr; }
  // A command of the dialog as its buttons give them (1002 details, 1003 repair, ...).
  void RunCommand(int id) { OnCommand(id); }
  // The details window, modeless (for pictures of it).
  void ShowDetailsModeless();

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;

 private:
  struct Row {
    QString title, version;
  };
  void ShowResults(bool repairAllowed);
  void RunProgress(bool collect);
  void Ended(bool collect, int code);

  VersionList list_;
  QListWidget* install_ = nullptr;
  QTreeView* view_ = nullptr;
  platform::ui::ReportModel<Row>* model_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* repair_ = nullptr;
  QPushButton* details_ = nullptr;
  std::unique_ptr<ProgressDialog> progress_;
};

}  // namespace shell::verdeck
