// Finding and replacing text in the editor's view: what to look for and how, the search over
// code page 932 text (whole characters only; letters compared without case unless asked), and
// the modeless find and replace dialogs the view opens for its Find and Replace commands.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace editor {

struct FindState {
  std::string what;  // empty: nothing searched yet
  std::string with;
  bool matchCase = false;
  bool wholeWord = false;
  bool down = true;
};

// The first match of state.what in text at or after `from` (down), or ending at or before
// `from` (up); -1 when there is none. Matches start and end on character boundaries.
int FindInText(std::string_view text, const FindState& state, int from, bool down);
// Whether `candidate` is exactly a match of state.what under its rules.
bool IsMatch(std::string_view candidate, const FindState& state);

class FindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  FindReplaceDialog(FindState& state, bool findOnly, QWidget* parent);
  ~FindReplaceDialog() override;

  bool IsFindOnly() const { return findOnly_; }
  // Takes the state's texts and options into the controls, and back.
  void FromState();
  void ToState();

  QLineEdit* WhatEdit() const { return what_; }
  QLineEdit* WithEdit() const { return with_; }
  QPushButton* FindNextButton() const { return findNext_; }

 signals:
  void FindNext();
  void ReplaceCurrent();
  void ReplaceAll();

 private:
  void UpdateButtons();

  FindState& state_;
  bool findOnly_;
  QLineEdit* what_ = nullptr;
  QLineEdit* with_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QRadioButton* up_ = nullptr;
  QRadioButton* down_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* replace_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
};

}  // namespace editor
