/*
 * Shows a finished code page 932 error text in a modal Qt box, trimmed of its closing line break,
 * or prints it untrimmed to standard error without a QApplication.
 */
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "clients/vzclient/com_error.h"
#include "platform/text/cp932.h"

namespace vzclient {

void ShowComErrorBox(const std::string& text) {
  const std::string utf8 = platform::text::Cp932ToUtf8(text);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "%s", utf8.c_str());
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                  QString::fromStdString(utf8).trimmed(), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace vzclient
