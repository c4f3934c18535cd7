/*
 * Shows a code page 932 log in a read-only, unwrapped text box with an OK button. The constructor
 * builds the controls and keeps the log; OnInitDialog converts it and fills the box, found by its
 * control id 1024.
 */
#include "wordbook/app/log_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text.h"

namespace wordbook {

namespace ui = platform::ui;

CLogDialog::CLogDialog(std::string log, QWidget* parent) : ui::Dialog(parent), log_(std::move(log)) {
  setWindowTitle(QString::fromUtf8("インポート"));
  auto* text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  ui::SetControlId(text, 1024);
  auto* ok = new QPushButton(QString::fromUtf8("OK"), this);
  ui::SetControlId(ok, ui::IDOK);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);
  resize(520, 320);
}

bool CLogDialog::OnInitDialog() {
  QString text = ui::FromCp932(log_);
  // Each CR LF pair becomes one LF; a lone CR or LF stays.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  SetControlText(this, 1024, text);
  return true;
}

}  // namespace wordbook
