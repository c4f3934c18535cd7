// CUDEditorDialog, the modal dialog in which the user registers or changes one entry group. It
// shows an EntryDialogModel (entry_dialog_model.h) and sends every change to it; the model
// decides what is shown and what is accepted.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "wordbook/editor/entry_dialog_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace wordbook {

class CUDEditorDialog : public platform::ui::Dialog {
  Q_OBJECT

 public:
  // `inflect` gives the English forms for the form button.
  CUDEditorDialog(EntryDialogModel model, EntryDialogModel::Inflector inflect, QWidget* parent = nullptr);

  // The record accepted (valid after DoModal answered IDOK).
  const ej::UDEntryGroupInfo_EX& GetEntry() const { return model_.Entry(); }
  const EntryDialogModel& Model() const { return model_; }

  // Told when an entry dialog shows and hides: the program names the dialog's window to the
  // desktop as its own.
  static void SetShownHook(std::function<void(CUDEditorDialog*, bool shown)> hook);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void Show();  // the model into the widgets
  void FillCombo(QComboBox* box, const std::vector<std::string>& items, int selected);

  EntryDialogModel model_;
  EntryDialogModel::Inflector inflect_;
  bool showing_ = false;
  QLineEdit* headword_ = nullptr;
  QComboBox* kind_ = nullptr;
  QComboBox* subKind_ = nullptr;
  QPushButton* inflectButton_ = nullptr;
  std::array<QLabel*, 4> formLabels_{};
  std::array<QLineEdit*, 4> forms_{};
  QLineEdit* japanese_ = nullptr;
  QLabel* pastLabel_ = nullptr;
  QComboBox* past_ = nullptr;
  QLabel* particleLabel_ = nullptr;
  QComboBox* particle_ = nullptr;
  std::array<QRadioButton*, 3> priority_{};
};

}  // namespace wordbook
