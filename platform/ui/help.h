// Help. The programs name help files as their designs do ("zorvkeys.hlp", a folder in front);
// each program's help here is an HTML page of ours with the same stem, "zorvkeys.html", looked
// up in $QUOREL_HELP_DIR, then the installed share/quorel/help beside the program, then the
// source tree's help folder. A found page opens in the help window (one per program, a
// QTextBrowser); a missing one shows the standard message kHelpFailed. Every request is kept
// for tests.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QTextBrowser;
class QWidget;

namespace platform::ui {

inline constexpr uint32_t HELP_CONTEXT = 0x1;
inline constexpr uint32_t HELP_QUIT = 0x2;
inline constexpr uint32_t HELP_CONTENTS = 0x3;
inline constexpr uint32_t HELP_HELPONHELP = 0x4;
inline constexpr uint32_t HELP_FORCEFILE = 0x9;
inline constexpr uint32_t HELP_FINDER = 0xB;
inline constexpr uint32_t HELP_PARTIALKEY = 0x105;

// The message of a help request that cannot be served.
inline constexpr char16_t kHelpFailed[] = u"ヘルプを起動できませんでした。";

struct HelpRequest {
  QString file;
  uint32_t command;
  uintptr_t data;
};

// The page of a help file name ("C:\a\vtinterp.hlp" -> ".../vtinterp.html"), or empty.
QString HelpPagePath(const QString& helpFile);
// Opens (HELP_QUIT: closes) help; false, after the message, when there is no page. HELP_CONTEXT
// and HELP_PARTIALKEY go to the anchor "topic<data>" or the text `data` points to when the page
// has one. HELP_HELPONHELP opens the page of the help window itself ("help.html").
bool WinHelp(QWidget* owner, const QString& helpFile, uint32_t command, uintptr_t data = 0);
// The help window, once made; null before.
QTextBrowser* HelpWindow();
const std::vector<HelpRequest>& HelpRequests();

}  // namespace platform::ui
