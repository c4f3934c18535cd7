// The translator's three settings dialogs: translation settings, reading settings and the
// translation key. Each opens where it was last closed, F1 and its help button show its topic,
// and OK writes the engine profile.
#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <string>

#include "classic/transfer/program/translator_settings.h"
#include "platform/ui/dialog.h"

namespace classic {

class EngineProfile;

class TranslatorSettingsDialog : public platform::ui::Dialog {
  Q_OBJECT

 public:
  // The help of the dialogs: the translator's help file and a topic.
  using HelpFunction = std::function<void(int topic)>;

  TranslatorSettingsDialog(const EngineProfile& profile, const char* positionSection, int topic,
                           HelpFunction help, QWidget* parent);
  void ShowHelp();

 protected:
  bool OnInitDialog() override;
  void done(int code) override;
  void AddButtons(QBoxLayout* side);

  const EngineProfile& profile_;

 private:
  const char* section_;
  int topic_;
  HelpFunction help_;
};

// "翻訳設定" (HonyakuSetBox).
class TranslationSettingsDialog final : public TranslatorSettingsDialog {
  Q_OBJECT

 public:
  TranslationSettingsDialog(const EngineProfile& profile, HelpFunction help, QWidget* parent = nullptr);
  TranslationDialogValues Values() const;
  void SetValues(const TranslationDialogValues& v);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  QComboBox* subject_;
  QComboBox* article_;
  QButtonGroup* passive_;
  QButtonGroup* userWords_;
  QButtonGroup* markUser_;
  QButtonGroup* markFixed_;
  QLineEdit* time_;
  QCheckBox* beep_;
  QCheckBox* popUp_;
};

// "読み込み設定" (YomikomiSetBox).
class ReadingSettingsDialog final : public TranslatorSettingsDialog {
  Q_OBJECT

 public:
  ReadingSettingsDialog(const EngineProfile& profile, HelpFunction help, QWidget* parent = nullptr);
  ReadingDialogValues Values() const;
  void SetValues(const ReadingDialogValues& v);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  QCheckBox* boxes_[8];
  QButtonGroup* target_;
};

// "翻訳キー設定" (KeytransSetBox).
class TranslationKeyDialog final : public TranslatorSettingsDialog {
  Q_OBJECT

 public:
  TranslationKeyDialog(const EngineProfile& profile, HelpFunction help, QWidget* parent = nullptr);
  int Key() const;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  QButtonGroup* keys_;
};

}  // namespace classic
