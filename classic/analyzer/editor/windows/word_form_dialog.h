// The registration dialogs of the user word editor, one per word class: each shows a word's
// form, explains the control under the mouse in its "説明" box, and on OK hands the form to the
// registrar, staying open while the registrar finds something to say.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <map>
#include <vector>

#include "classic/analyzer/editor/windows/explanation_texts.h"
#include "classic/analyzer/editor/word_registrar.h"
#include "platform/ui/dialog.h"

namespace classic {

class WordFormDialog : public platform::ui::Dialog {
  Q_OBJECT

 public:
  /// `registrar` is null for the noun defaults, whose OK takes the form as it is.
  WordFormDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar, QWidget* parent);

  /// The dialog of a form's class (the noun dialog in defaults mode for `session.state.defaults`).
  static WordFormDialog* Make(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                              QWidget* parent);

  /// The explanation the box shows for a control id ("" clears it).
  QString ExplanationOf(int control) const;
  /// Shows the explanation of the control under the mouse (the timer does this every 100 ms).
  void ExplainControlUnderMouse();
  void Explain(int control);
  QString ShownExplanation() const { return explanation_->text(); }
  /// The help topic F1 opens: by the word class and what the dialog shows now.
  virtual int HelpTopic() const;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  /// The form's fields into the controls, and back.
  virtual void Fill() = 0;
  virtual void Read() = 0;

  // Builders of the controls (labels UTF-8, limits in Shift-JIS bytes).
  QLineEdit* AddEdit(QWidget* parent, int id, int limit, bool japanese);
  QGroupBox* AddGroup(int id, const char* title);
  QButtonGroup* AddRadios(QGroupBox* group, int firstId, std::initializer_list<const char*> names,
                          int columns = 1);
  QWidget* Row(std::initializer_list<QWidget*> widgets);
  /// The explanation box, OK and cancel, below everything else.
  void Finish();
  void SetExplanations(const std::vector<Explanation>& texts, const char* variant = "");
  void Suppress(int control) { explanations_.erase(control); }
  static int Checked(const QButtonGroup* group);
  static void Check(QButtonGroup* group, int index);
  static std::string Sjis(const QLineEdit* edit);
  static void SetSjis(QLineEdit* edit, const std::string& sjis);
  /// The 子音/母音 buttons follow the first letter of the English.
  void FollowFirstSound(QLineEdit* english, QButtonGroup* sound);
  /// The main-word list follows the words of the English; selections that still exist stay.
  void FollowEnglishWords(QLineEdit* english, QListWidget* list);

  WordEntry& form_;
  RegistrationSession& session_;
  WordRegistrar* registrar_;
  QWidget* body_;
  QGridLayout* grid_;

 private:
  std::map<int, QString> explanations_;
  QGroupBox* explanationBox_ = nullptr;
  QLabel* explanation_ = nullptr;
  QTimer timer_;
  int lastControl_ = -1;
};

}  // namespace classic

namespace classic {

// The dialogs of each class, made by WordFormDialog::Make.
WordFormDialog* MakeNounDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                               QWidget* parent);
WordFormDialog* MakeVerbDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                               QWidget* parent);
WordFormDialog* MakeOtherDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                                QWidget* parent);

}  // namespace classic
