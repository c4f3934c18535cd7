/*
 * Copies the caller's greeting and newLine into the form's controls on opening and back on OK;
 * Cancel leaves both fields as they were.
 */
#include "platform/ui/sample/sample_dialog.h"

#include <QCheckBox>

#include "ui_sample_dialog.h"

namespace platform::ui::sample {

SampleDialog::SampleDialog(QWidget* parent) : Dialog(parent), form_(std::make_unique<Ui::SampleDialog>()) {
  form_->setupUi(this);
  WireControls();
}

SampleDialog::~SampleDialog() = default;

bool SampleDialog::OnInitDialog() {
  SetControlText(this, IDC_GREETING, greeting);
  if (auto* box = ControlAs<QCheckBox>(IDC_NEW_LINE)) box->setChecked(newLine);
  return true;
}

void SampleDialog::OnOK() {
  QString text = ControlText(this, IDC_GREETING).trimmed();
  if (text.isEmpty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;  // an empty greeting is not taken; the dialog stays open
  }
  greeting = text;
  if (auto* box = ControlAs<QCheckBox>(IDC_NEW_LINE)) newLine = box->isChecked();
  // The fields are set before the base call, so whoever handles acceptance reads the new values.
  Dialog::OnOK();
}

}  // namespace platform::ui::sample
