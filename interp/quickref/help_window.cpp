/*
 * Finds the HTML page for a help file and shows it in a single window that is reused while it
 * stays open; warnings go to a message box.
 */
#include "interp/quickref/help_window.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quickref {

QString HtmlHelp::PageFor(const QString& path) {
  const QFileInfo file(path);
  // Only the last suffix is replaced, so "a.b.HLP" becomes "a.b.html".
  const QString name = file.completeBaseName() + QStringLiteral(".html");
  const QString beside = file.dir().filePath(name);
  if (QFile::exists(beside)) return beside;
  const QString builtIn = QStringLiteral(":/help/") + name;
  if (QFile::exists(builtIn)) return builtIn;
  return {};
}

bool HtmlHelp::Open(const QString& path, QWidget* owner) {
  const QString page = PageFor(path);
  if (page.isEmpty()) return false;
  // The window deletes itself on closing and the QPointer then turns null, so the next call builds
  // a new one. browser_ dies with the window and may be used only after this check.
  if (!window_) {
    window_ = new QDialog(owner, Qt::Window);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(QString::fromUtf8(kProgramTitle) + QStringLiteral(" ヘルプ"));
    browser_ = new QTextBrowser(window_);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    window_->resize(520, 420);
  }
  // A resource path such as ":/help/x.html" becomes the URL "qrc:/help/x.html".
  browser_->setSource(page.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + page)
                                                        : QUrl::fromLocalFile(page));
  window_->show();
  window_->raise();
  window_->activateWindow();
  return true;
}

void QtMessageBoxes::Warn(QWidget* owner, const QString& text) {
  QMessageBox::warning(owner, QString::fromUtf8(kProgramTitle), text);
}

}  // namespace quickref
