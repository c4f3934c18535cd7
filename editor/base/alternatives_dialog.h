// The alternative-words dialog: the user picks another translation of a word from a list; the
// editor's view then replaces the word through command kFirstAlternativeCommand + the choice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/command_table.h"
#include "platform/ui/dialog.h"

class QListWidget;
class QPushButton;

namespace Ui {
class AlternativesDialog;
}

namespace editor {

// The view's command for the first alternative; the n-th (from 0) is this plus n.
inline constexpr int kFirstAlternativeCommand = 108;
inline constexpr int kAlternativeList = 1003;

class CAlternativesDlg : public platform::ui::Dialog {
  Q_OBJECT

 public:
  // The alternatives (code page 932, not owned) in the order they are offered.
  explicit CAlternativesDlg(const std::vector<std::string>* alternatives, QWidget* parent = nullptr);
  ~CAlternativesDlg() override;

  // The chosen entry after OK; -1 until then and after Cancel.
  int Chosen() const { return chosen_; }
  QListWidget* List() const;
  QPushButton* ReplaceButton() const;

  // Offers the list (the editor gives the dialog no parent) and, when the user picks one,
  // posts its command to the view's commands. True when one was picked.
  static bool ChooseAndPost(const std::vector<std::string>& alternatives, platform::ui::CommandTable& view);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void UpdateReplace();

  const std::vector<std::string>* alternatives_;
  int chosen_ = -1;
  std::unique_ptr<Ui::AlternativesDialog> ui_;
};

}  // namespace editor
