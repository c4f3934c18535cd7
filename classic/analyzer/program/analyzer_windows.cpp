/*
 * Builds the analyzer's main window with its menus and finds the help topic for F1. A chosen menu
 * item passes its number to the callback given to the constructor. AnalyzerHelpKey filters key
 * events, asks TopicInFront what lies foremost and opens that topic, or lets the key through when
 * there is none.
 */
#include "classic/analyzer/program/analyzer_windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "classic/analyzer/editor/windows/word_form_dialog.h"
#include "classic/analyzer/editor/windows/word_list_window.h"
#include "classic/analyzer/editor/word_list_help.h"
#include "platform/text/cp932.h"
#include "platform/ui/help.h"
#include "platform/ui/icons.h"

namespace classic {

namespace ui = platform::ui;

AnalyzerMainWindow::AnalyzerMainWindow(std::function<void(int)> command, QWidget* parent)
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("PexoWClass"));
  setWindowTitle(QStringLiteral("Tirun！辞書ツール"));
  setWindowIcon(ui::Icon(QStringLiteral("dictionary")));
  setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));
  // The numbers are the kCommand values of analyzer_requests.h and must stay equal to them, since
  // OnCommand there switches on them.
  const struct {
    const char* title;
    std::vector<std::pair<int, const char*>> items;
  } menus[] = {{"ファイル(&F)", {{105, "終了(&X)"}}},
               {"辞書(&D)",
                {{156, "ユーザー単語辞書(&U)"}, {161, "ユーザー定型文辞書(&P)"}, {157, "専門用語辞書(&T)"}}}};
  for (const auto& m : menus) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.title));
    popups_.push_back(menu);
    for (const auto& [id, text] : m.items) {
      QAction* a = menu->addAction(QString::fromUtf8(text));
      a->setData(id);
      // The lambda keeps its own copies of `command` and the number, because it runs long after
      // the constructor has returned.
      connect(a, &QAction::triggered, this, [command, id = id] { command(id); });
    }
  }
  resize(360, 120);
}

QMenu* AnalyzerMainWindow::Popup(int position) const {
  return position >= 0 && position < static_cast<int>(popups_.size()) ? popups_[position] : nullptr;
}

AnalyzerHelpKey::AnalyzerHelpKey(QString helpFile, QObject* parent)
    : QObject(parent), helpFile_(std::move(helpFile)) {}

// The order of the tests is the order of layers: an open pop-up lies over a modal dialog, and a
// dialog over the list window.
int AnalyzerHelpKey::TopicInFront() {
  // A menu of the word list window: its highlighted item (pop-ups have no topic).
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    QWidget* owner = menu->parentWidget();
    while (owner && !qobject_cast<WordListWindow*>(owner)) owner = owner->parentWidget();
    // An item that opens a submenu gives no topic, nor does a menu without a highlighted item or
    // outside a word list window.
    if (!owner || !menu->activeAction() || menu->activeAction()->menu()) return -1;
    return WordListMenuTopic(menu->activeAction()->data().toInt());
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* form = qobject_cast<WordFormDialog*>(modal)) return form->HelpTopic();
    // Dialogs of other types give their topic through this dynamic property; if it is not set, the
    // variant is invalid and there is no topic.
    const QVariant topic = modal->property("helpTopic");
    return topic.isValid() ? topic.toInt() : -1;
  }
  if (qobject_cast<WordListWindow*>(QApplication::activeWindow())) return kWordListTopic;
  return -1;
}

bool AnalyzerHelpKey::eventFilter(QObject* watched, QEvent* event) {
  // Auto-repeat is passed on, so holding F1 down opens the help once.
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
      static_cast<QKeyEvent*>(event)->isAutoRepeat())
    return QObject::eventFilter(watched, event);
  // Must be read before the menu is closed below, as it depends on the menu's highlighted item.
  const int topic = TopicInFront();
  if (topic < 0) return QObject::eventFilter(watched, event);
  QWidget* owner = QApplication::activeWindow();
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) menu->close();
  if (topic == 0)
    ui::WinHelp(owner, helpFile_, ui::HELP_HELPONHELP);
  else
    ui::WinHelp(owner, helpFile_, ui::HELP_CONTEXT, static_cast<std::uintptr_t>(topic));
  // The key is used up and does not reach the watched object.
  return true;
}

}  // namespace classic
