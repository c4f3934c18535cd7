/*
 * Turns a Windows-style help request into an HTML page in one shared browser window. WinHelp
 * records the request, has HelpPagePath look for the page in the folders of HelpDirs, then creates
 * or reuses the window and loads the page, with a fragment for some commands. When no page is
 * found it shows a message box and answers false.
 */
#include "platform/ui/help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/ui/message_boxes.h"

#ifndef QUOREL_SOURCE_HELP_DIR
#define QUOREL_SOURCE_HELP_DIR ""
#endif

namespace platform::ui {

namespace {

// Closing the window deletes it (WA_DeleteOnClose); the QPointer then reads null and the next
// request makes a new one.
QPointer<QTextBrowser> gHelpWindow;

std::vector<HelpRequest>& Requests() {
  static std::vector<HelpRequest> r;
  return r;
}

QStringList HelpDirs() {
  QStringList dirs;
  QString own = qEnvironmentVariable("QUOREL_HELP_DIR");
  if (!own.isEmpty()) dirs << own;
  dirs << QCoreApplication::applicationDirPath() + "/../share/quorel/help";
  dirs << QString::fromUtf8(QUOREL_SOURCE_HELP_DIR);
  return dirs;
}

}  // namespace

QString HelpPagePath(const QString& helpFile) {
  // The programs write Windows paths: the name is what follows the last "\", "/" or ":".
  QString name = helpFile;
  // A missing separator gives -1, so a bare name is kept whole from 0. In "C:\a\vtinterp.hlp" the
  // last cut is at 4, leaving "vtinterp.hlp".
  qsizetype cut = std::max({name.lastIndexOf('\\'), name.lastIndexOf('/'), name.lastIndexOf(':')});
  name = name.mid(cut + 1);
  // Page files need lower-case names where the file system tells case apart. Just the last suffix
  // goes, so "A.B.HLP" looks for "a.b.html".
  QString stem = QFileInfo(name).completeBaseName().toLower();
  if (stem.isEmpty()) return {};
  for (const QString& dir : HelpDirs()) {
    if (dir.isEmpty()) continue;
    QString page = QDir(dir).filePath(stem + ".html");
    if (QFileInfo::exists(page)) return QFileInfo(page).canonicalFilePath();
  }
  return {};
}

bool WinHelp(QWidget* owner, const QString& helpFile, uint32_t command, uintptr_t data) {
  Requests().push_back({helpFile, command, data});
  if (command == HELP_QUIT) {
    if (gHelpWindow) gHelpWindow->close();
    return true;
  }
  QString page = HelpPagePath(command == HELP_HELPONHELP ? QStringLiteral("help.hlp") : helpFile);
  if (page.isEmpty()) {
    MessageBox(owner, QString::fromUtf16(kHelpFailed), QString(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!gHelpWindow) {
    gHelpWindow = new QTextBrowser;
    gHelpWindow->setAttribute(Qt::WA_DeleteOnClose);
    gHelpWindow->setOpenExternalLinks(false);
    gHelpWindow->resize(640, 520);
  }
  QUrl url = QUrl::fromLocalFile(page);
  if (command == HELP_CONTEXT && data) url.setFragment(QStringLiteral("topic%1").arg(data));
  // Here data is an address: the caller passes zero-terminated UTF-8 text that stays valid during
  // the call.
  if (command == HELP_PARTIALKEY && data)
    url.setFragment(QString::fromUtf8(reinterpret_cast<const char*>(data)));
  gHelpWindow->setSource(url);
  gHelpWindow->setWindowTitle(gHelpWindow->documentTitle());
  gHelpWindow->show();
  gHelpWindow->raise();
  return true;
}

QTextBrowser* HelpWindow() { return gHelpWindow; }
const std::vector<HelpRequest>& HelpRequests() { return Requests(); }

}  // namespace platform::ui
