/*
 * Puts the translator's logic on the screen: builds the controls and menus, passes their events to
 * Translator and carries out what it asks for through TranslatorHost. Clicks and menu choices call
 * the logic directly, while posted commands, conversation texts and clipboard notices come in
 * through the handlers of the native window. Texts from the logic are Shift-JIS and are converted
 * for display. Once SetAnalyzer has named a process, a timer looks for its end. A close request
 * goes to the logic first; DestroyWindow then runs the steps of the end in a fixed order, with
 * Shutdown after the placement is stored.
 */
#include "classic/transfer/program/translator_frame.h"

// The transfer engine names a member "slots", which Qt defines as a keyword; no code here uses it.
#undef slots

#include <signal.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <chrono>

#include "classic/common/conversation_message.h"
#include "classic/common/conversation_transport.h"
#include "classic/common/engine_profile.h"
#include "classic/transfer/program/settings_dialogs.h"
#include "classic/transfer/program/translator.h"
#include "platform/desktop/desktop_codes.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/help.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"

namespace classic {

namespace ui = platform::ui;
namespace win = platform::win;

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString FromSjis(const std::string& sjis) {
  return QString::fromStdString(platform::text::Cp932ToUtf8(sjis));
}

// How long the end waits for the analyzer before it is stopped.
constexpr auto kAnalyzerEndWait = std::chrono::seconds(10);

// The client area: the button-face fill, the etched line along its top and the two label tabs.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(QWidget* frame) : QWidget(frame), frame_(frame) {}
  std::vector<std::pair<QRect, QString>> tabs;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(0, 0, width(), 0);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, 1, width(), 1);
    const bool active = frame_->isActiveWindow();
    const QPalette::ColorGroup g = active ? QPalette::Active : QPalette::Inactive;
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& [r, text] : tabs) {
      QPainterPath path;
      // The shape is 6 pixels taller than the tab and clipped to it, so the lower round corners,
      // of radius 4, fall outside and only the upper ones show.
      path.addRoundedRect(QRectF(r).adjusted(0, 0, 0, 6), 4, 4);
      p.setClipRect(r);
      p.fillPath(path, active ? pal.color(g, QPalette::Highlight) : pal.color(g, QPalette::Mid));
      p.setClipping(false);
      p.setPen(active ? pal.color(g, QPalette::HighlightedText) : pal.color(g, QPalette::Light));
      p.drawText(r, Qt::AlignCenter, text);
    }
  }

 private:
  QWidget* frame_;
};

}  // namespace

// Translator receives *this before the native window, the clipboard and the controls are there, so
// its constructor may keep the reference but must not call the host.
TranslatorFrame::TranslatorFrame(EngineProfile& profile, bool clipMode)
    : profile_(profile),
      clip_(clipMode),
      translator_(std::make_unique<Translator>(profile, *this, clipMode)) {
  setObjectName(QStringLiteral("ServerWClass"));
  setWindowTitle(Text("和英翻訳(ClipBoard)"));
  setWindowIcon(ui::Icon(QStringLiteral("translate")));
  native_ = std::make_unique<ui::NativeWindow>(this, platform::text::Utf8ToCp932("和英翻訳(ClipBoard)"));
  native_->On(kProcessMessage, [this](win::WPARAM w, win::LPARAM l) {
    // The atoms are read and deleted even when the text is ignored.
    if (auto text = ReceiveText(w, l)) translator_->OnText(*text);
    return win::LRESULT{0};
  });
  native_->On(ui::WM_COMMAND, [this](win::WPARAM w, win::LPARAM l) {
    const int id = ui::LoWord(w);
    if (id == kFocusNextCommand || id == kFocusPreviousCommand) {
      FocusStep(id == kFocusNextCommand ? 1 : -1);
    } else if (id == kAutomaticCheck) {
      // A posted command carries no check state, so the box itself is asked. A click passes its
      // new state along with the signal.
      translator_->OnAutomaticCheck(automatic_->isChecked());
    } else {
      translator_->OnCommand(id, static_cast<std::intptr_t>(l));
    }
    return win::LRESULT{0};
  });
  native_->On(platform::desktop::WM_CLIPBOARDUPDATE, [this](win::WPARAM, win::LPARAM) {
    translator_->OnClipboardChanged();
    return win::LRESULT{0};
  });
  clipboard_ = platform::desktop::OpenClipboard();
  BuildControls();
  BuildMenus();
  setAcceptDrops(!clip_);
  watch_.setInterval(200);
  connect(&watch_, &QTimer::timeout, this, [this] { WatchAnalyzer(); });
}

TranslatorFrame::~TranslatorFrame() {
  // Both tests keep the cleanup from running twice: DestroyWindow clears listening_, and a
  // successful reap sets the process id to 0, so no signal goes to a number the system may have
  // given to another process.
  if (listening_) clipboard_->RemoveListener(Handle());
  if (analyzerProcess_ > 0) {
    ::kill(analyzerProcess_, SIGTERM);
    ReapAnalyzer(true);
  }
}

void TranslatorFrame::BuildControls() {
  auto* client = new ClientArea(this);
  setCentralWidget(client);
  const QFontMetrics fm(font());
  line_ = fm.lineSpacing();
  // A unit as wide as a full-width character and a little more: the labels are Japanese, and
  // none may be cut off.
  unit_ = std::max(fm.averageCharWidth(), fm.horizontalAdvance(Text("翻")) + 2);
  const struct {
    int id;
    const char* text;
  } buttons[] = {{kTranslateButton, "翻　訳"},
                 {kWordButton, "単語訳"},
                 {kInterruptButton, "翻訳中断"},
                 {kCopyJapaneseButton, "日本文コピー"},
                 {kCopyEnglishButton, "英文コピー"}};
  QWidget* previous = nullptr;
  for (const auto& b : buttons) {
    auto* button = new QPushButton(Text(b.text), client);
    ui::SetControlId(button, b.id);
    const int id = b.id;
    connect(button, &QPushButton::clicked, this, [this, id] { translator_->OnCommand(id); });
    buttons_[b.id] = button;
    if (previous) setTabOrder(previous, button);
    previous = button;
  }
  automatic_ = new QCheckBox(Text("クリップボード文字列変更時に自動翻訳する。"), client);
  ui::SetControlId(automatic_, kAutomaticCheck);
  // clicked comes from the user alone, where toggled would also follow setChecked. CheckAutomatic
  // can therefore set the box without calling back into the logic.
  connect(automatic_, &QCheckBox::clicked, this, [this](bool on) { translator_->OnAutomaticCheck(on); });
  setTabOrder(previous, automatic_);
  sentence_ = new QLabel(client);
  english_ = new QLabel(client);
  ui::SetControlId(sentence_, kSentenceField);
  ui::SetControlId(english_, kEnglishField);
  for (QLabel* l : {sentence_, english_}) {
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setContentsMargins(2, 0, 2, 0);
  }
  english_->setWordWrap(true);
  // Files dropped on a field are a drop on the window.
  sentence_->setAcceptDrops(false);
  english_->setAcceptDrops(false);
  // The tabs have empty rectangles until Layout places them; index 0 belongs to the sentence field
  // and 1 to the English field.
  static_cast<ClientArea*>(client)->tabs = {{QRect(), Text("日本文")}, {QRect(), Text("英　文")}};
  // This is the window's own size, which Place keeps when the stored one is too small. It needs
  // line_ and unit_, and the resize may lead to Layout, so it stands after the controls are made.
  resize(32 * unit_, 24 * line_);
}

void TranslatorFrame::BuildMenus() {
  struct Item {
    int id;
    const char* text;
    const char* keys;
  };
  const struct {
    const char* title;
    std::vector<Item> items;
  } popups[] = {
      {"ファイル(&F)",
       {{kReadingSettingsCommand, "読み込み設定(&S)...", nullptr},
        {0, nullptr, nullptr},
        {kExitCommand, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳の終了(&X)", nullptr}}},
      {"編集(&E)",
       {{kCopyJapaneseCommand, "日本文コピー(&J)", nullptr},
        {kCopyEnglishCommand, "英文コピー(&E)", nullptr}}},
      {"翻訳(&T)",
       {{kTranslateCommand, "翻訳(&T)", "Ctrl+T"},
        {kWordTranslationCommand, "単語訳(&W)", nullptr},
        {kInterruptCommand, "翻訳中断(&Q)", "Ctrl+Q"},
        {0, nullptr, nullptr},
        {kAutomaticCommand, "自動翻訳(&A)", nullptr},
        {0, nullptr, nullptr},
        {kTranslationSettingsCommand, "翻訳設定(&S)...", nullptr},
        {kTranslationKeyCommand, "翻訳キー設定(&K)...", nullptr}}},
      {"辞書(&D)",
       {{kUserWordsCommand, "ユーザー単語辞書(&U)...", nullptr},
        {kFixedPhrasesCommand, "ユーザー定型文辞書(&P)...", nullptr},
        {kTechnicalTermsCommand, "専門用語辞書(&T)...", nullptr}}},
      {"ヘルプ(&H)",
       {{kHelpFinderCommand, "トピックの検索(&H)...", "F1"},
        {kHelpOnHelpCommand, "ヘルプの使い方(&U)...", nullptr}}},
  };
  for (const auto& p : popups) {
    QMenu* menu = menuBar()->addMenu(Text(p.title));
    menu->installEventFilter(this);
    // The order of this list is the order of the menu bar and must match TranslatorPopup, since
    // EnablePopup finds a popup by its position.
    popups_.push_back(menu);
    for (const Item& i : p.items) {
      if (i.id == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(Text(i.text));
      a->setData(i.id);
      if (i.keys) {
        a->setShortcut(QKeySequence(QString::fromLatin1(i.keys)));
        a->setShortcutContext(Qt::WindowShortcut);
      }
      if (i.id == kAutomaticCommand) a->setCheckable(true);
      const int id = i.id;
      connect(a, &QAction::triggered, this, [this, id] {
        // Qt has already flipped the mark of a checkable action when triggered arrives. It is put
        // back to what the state says, so that the mark follows the logic and not the click.
        if (id == kAutomaticCommand)
          items_[kAutomaticCommand]->setChecked(translator_->State() == TranslatorState::kWaiting);
        translator_->OnCommand(id);
      });
      connect(a, &QAction::hovered, this, [this, id] { translator_->OnMenuSelect(id); });
      items_[i.id] = a;
    }
    // Forgets the item of an earlier popup, so F1 pressed before an item is chosen does not show
    // that item's topic.
    connect(menu, &QMenu::aboutToShow, this, [this] { translator_->OnMenuSelect(0); });
  }
}

bool TranslatorFrame::eventFilter(QObject* watched, QEvent* event) {
  // F1 on a menu item shows that item's topic.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // The id is the one BuildMenus stored as the action's data. With no active item the last
      // remembered id stays. The popup holds the keyboard and mouse, so it is closed before help
      // opens.
      if (QAction* a = menu->activeAction()) translator_->OnMenuSelect(a->data().toInt());
      menu->close();
      translator_->OnMenuHelp();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TranslatorFrame::Layout() {
  auto* client = static_cast<ClientArea*>(centralWidget());
  const int h = line_, w = unit_, x0 = h / 5;
  // In units of w, each left is the sum of the widths before it, so the buttons touch: the third
  // starts at 10, is 6 wide, and the fourth starts at 16. A changed width moves the lefts after
  // it.
  const int lefts[] = {0, 5, 10, 16, 23};
  const int widths[] = {5, 5, 6, 7, 7};
  const int ids[] = {kTranslateButton, kWordButton, kInterruptButton, kCopyJapaneseButton,
                     kCopyEnglishButton};
  for (int i = 0; i < 5; ++i)
    buttons_[ids[i]]->setGeometry(x0 + lefts[i] * w, h / 5, widths[i] * w, h * 3 / 2);
  automatic_->setGeometry(w, 2 * h, std::max(25 * w, automatic_->sizeHint().width()), h + 4);
  const int width = std::max(client->width() - 2 * w, 2 * w);
  sentence_->setGeometry(w, 5 * h, width, h + 2 + 4);
  // With h = 16 the sentence field runs from 80 to 102 and the English field starts at 120. The 18
  // pixels between are exactly the height of the English tab, h + 2.
  const int top = 15 * h / 2;
  english_->setGeometry(w, top, width, std::max(client->height() - w - top, h));
  const int tabWidth = QFontMetrics(font()).horizontalAdvance(Text("日本文")) + w;
  client->tabs[0].first = QRect(w + w / 2, 5 * h - h - 2, tabWidth, h + 2);
  client->tabs[1].first = QRect(w + w / 2, top - h - 2, tabWidth, h + 2);
  client->update();
}

void TranslatorFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Layout();
}

void TranslatorFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    if (isMinimized())
      translator_->OnMinimised(true);
    else if (!(windowState() & Qt::WindowMaximized))
      translator_->OnMinimised(false);
  } else if (event->type() == QEvent::ActivationChange) {
    translator_->OnActivate(isActiveWindow() ? 1 : 0);
    // The tabs take their colours from the active state when they are painted, so a change of it
    // needs a repaint.
    centralWidget()->update();
  }
  QMainWindow::changeEvent(event);
}

void TranslatorFrame::closeEvent(QCloseEvent* event) {
  if (destroying_) {
    event->accept();
    return;
  }
  // Qt must not close the window by itself, as that would pass over the steps in DestroyWindow.
  // The request is refused here and the logic decides; once destroying_ is set, a close is
  // accepted.
  event->ignore();
  translator_->OnClose();
}

void TranslatorFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TranslatorFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> names;
  for (const QUrl& u : event->mimeData()->urls())
    if (u.isLocalFile()) names.push_back(u.toLocalFile().toStdString());
  event->acceptProposedAction();
  // The names are copied and handed on after this handler has returned, because the logic asks the
  // user about them and the program the files were dragged from should not wait for the answer.
  // URLs that are not local files are left out, and a drop with no other kind calls nothing.
  if (!names.empty()) QTimer::singleShot(0, this, [this, names] { translator_->OnDropFiles(names); });
}

void TranslatorFrame::FocusStep(int direction) {
  const int ids[] = {kTranslateButton,    kWordButton,        kInterruptButton,
                     kCopyJapaneseButton, kCopyEnglishButton, kAutomaticCheck};
  int at = -1;
  for (int i = 0; i < 6; ++i)
    if (ui::FindControl(this, ids[i]) == QApplication::focusWidget()) at = i;
  if (at < 0) {
    Focus(kTranslateButton);
    return;
  }
  // One round at most: in the locked state no control takes the focus.
  for (int step = 1; step <= 6; ++step) {
    // The remainder of a negative number is negative in C++, hence the added 6: one step back from
    // index 0 gives -1, then 5, the check box. Step 6 comes back to the starting control.
    QWidget* c = ui::FindControl(this, ids[((at + direction * step) % 6 + 6) % 6]);
    if (c && c->isEnabled() && c->isVisible()) {
      c->setFocus();
      return;
    }
  }
}

void TranslatorFrame::SetAnalyzer(win::HWND window, pid_t process) {
  analyzer_ = window;
  analyzerProcess_ = process;
  // Without a process there is nothing to watch, and ReapAnalyzer then reports the analyzer as
  // ended at once.
  if (process > 0) watch_.start();
}

bool TranslatorFrame::ReapAnalyzer(bool block) {
  if (analyzerProcess_ <= 0) return true;
  int status = 0;
  const pid_t r = ::waitpid(analyzerProcess_, &status, block ? 0 : WNOHANG);
  // waitpid gives 0 while the process still runs under WNOHANG. ECHILD means there is no such
  // child left to wait for, which counts as ended.
  if (r == analyzerProcess_ || (r < 0 && errno == ECHILD)) {
    analyzerProcess_ = 0;
    return true;
  }
  return false;
}

void TranslatorFrame::WatchAnalyzer() {
  if (!ReapAnalyzer(false)) return;
  // The timer stops before the logic is told. The logic may show a box, and the box's event loop
  // would let the timer fire again; with the process id now 0, the end would be reported a second
  // time.
  watch_.stop();
  translator_->OnAnalyzerEnded();
}

bool TranslatorFrame::WaitForAnalyzerEnd() {
  // With the timer stopped, an end that was asked for is not reported through WatchAnalyzer. The
  // loop looks every 20 ms until the limit, then sends SIGTERM, and SIGKILL half a second later if
  // needed. The result is false once the limit has passed, even if the process then ends on
  // SIGTERM.
  watch_.stop();
  const auto until = std::chrono::steady_clock::now() + kAnalyzerEndWait;
  while (!ReapAnalyzer(false)) {
    if (std::chrono::steady_clock::now() > until) {
      // An analyzer that does not end when told is stopped: nothing of the pair is left.
      ::kill(analyzerProcess_, SIGTERM);
      QThread::msleep(500);
      if (!ReapAnalyzer(false)) {
        ::kill(analyzerProcess_, SIGKILL);
        // Waiting without a limit is possible here because SIGKILL cannot be caught or ignored.
        ReapAnalyzer(true);
      }
      return false;
    }
    QThread::msleep(20);
  }
  return true;
}

bool TranslatorFrame::JoinClipboard() {
  // The outcome is kept, so that RemoveListener is called only after a join that succeeded.
  listening_ = clipboard_->AddListener(Handle());
  return listening_;
}

void TranslatorFrame::Place() {
  const long x = profile_.GetNumber("CWINSIZ", "X", "0"), y = profile_.GetNumber("CWINSIZ", "Y", "0");
  long wd = profile_.GetNumber("CWINSIZ", "W", "0"), ht = profile_.GetNumber("CWINSIZ", "H", "0");
  // Too small a stored size (none was stored yet) takes the window's own.
  if (wd < 20 * unit_ || ht < 12 * line_) {
    wd = width();
    ht = height();
  }
  const ui::WindowRect work = ui::WorkArea(this);
  ui::WindowRect r{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + wd),
                   static_cast<int>(y + ht)};
  // A window stored wholly beyond the right edge starts again at the corner with its size kept:
  // left 2500 against a work area ending at 1920 becomes 0, 0. Other overhangs are left to
  // ClampToWorkArea.
  if (r.left > work.right) r = {0, 0, r.Width(), r.Height()};
  r = ui::ClampToWorkArea(r, work);
  resize(r.Width(), r.Height());
  // The frame's corner goes there, so the title bar stays on the screen.
  move(r.left, r.top);
}

QPushButton* TranslatorFrame::ButtonOf(int id) const {
  // find is used because operator[] would add a null entry for an unknown id. Callers get nullptr
  // instead.
  const auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

QAction* TranslatorFrame::MenuItem(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

QMenu* TranslatorFrame::Popup(int position) const {
  return position >= 0 && position < static_cast<int>(popups_.size()) ? popups_[position] : nullptr;
}

void TranslatorFrame::SetTitle(const std::string& sjis) { setWindowTitle(FromSjis(sjis)); }

void TranslatorFrame::ShowSentence(const std::string& sjis) {
  // The member keeps the text with its line ends for SentenceText; the replacement below touches
  // just the copy for the label.
  sentenceText_ = FromSjis(sjis);
  // One line: the sentence list shows as its lines one after another.
  QString shown = sentenceText_;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  sentence_->setText(shown);
}

void TranslatorFrame::ShowEnglish(const std::string& sjis) {
  englishText_ = FromSjis(sjis);
  QString shown = englishText_;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  english_->setText(shown);
}

void TranslatorFrame::EnableItem(int id, bool enabled) {
  // The range check keeps this to 151 to 156. The two text fields, 157 and 158, are found as
  // controls too, but they fall through to the menu lookup, where no item has their id, and stay
  // as they are.
  if (QWidget* c = ui::FindControl(this, id); c && id >= kTranslateButton && id <= kAutomaticCheck) {
    c->setEnabled(enabled);
    return;
  }
  if (QAction* a = MenuItem(id)) a->setEnabled(enabled);
}

void TranslatorFrame::EnablePopup(int position, bool enabled) {
  if (QMenu* m = Popup(position)) m->menuAction()->setEnabled(enabled);
}

void TranslatorFrame::CheckAutomatic(bool on) {
  automatic_->setChecked(on);
  if (QAction* a = MenuItem(kAutomaticCommand)) a->setChecked(on);
}

void TranslatorFrame::Focus(int id) {
  if (QWidget* c = ui::FindControl(this, id)) c->setFocus();
}

int TranslatorFrame::Box(std::string_view utf8, std::uint32_t type, std::string_view captionUtf8) {
  const QString caption =
      captionUtf8.empty() ? Text("和英翻訳") : QString::fromUtf8(captionUtf8.data(), captionUtf8.size());
  // A hidden window cannot serve as the box's parent, so the box then stands alone.
  return ui::MessageBox(isVisible() ? this : nullptr, QString::fromUtf8(utf8.data(), utf8.size()), caption,
                        type);
}

std::optional<std::string> TranslatorFrame::ClipboardText() {
  auto text = clipboard_->Read(platform::desktop::CF_TEXT);
  // An empty text counts as no text, so the logic has one case to handle instead of two.
  if (!text || text->empty()) return std::nullopt;
  return text;
}

bool TranslatorFrame::SetClipboardText(const std::string& sjis) {
  return clipboard_->Write({{platform::desktop::CF_TEXT, sjis}});
}

bool TranslatorFrame::ClearClipboard() { return clipboard_->Write({}); }

void TranslatorFrame::RejoinClipboard() {
  // Leaves first, so the window is not registered twice. JoinClipboard sets listening_ anew, which
  // also records a join that fails.
  if (listening_) clipboard_->RemoveListener(Handle());
  JoinClipboard();
}

void TranslatorFrame::PostCommand(int id) {
  // The id comes back through the WM_COMMAND handler, so the caller returns before the next step
  // runs. That handler reads the low word, which holds ids up to 65535; the largest in use is
  // 10006.
  win::PostMessage(Handle(), ui::WM_COMMAND, static_cast<win::WPARAM>(id), 0);
}

bool TranslatorFrame::PostToAnalyzer(const std::string& text) {
  return analyzer_ != win::HWND_NULL && PostTranslatorText(analyzer_, text);
}

bool TranslatorFrame::PostToClient(const std::string& text) {
  return clip_ && client_ != win::HWND_NULL && PostTranslatorText(client_, text);
}

void TranslatorFrame::Beep() { ui::MessageBeep(0xFFFFFFFF); }

void TranslatorFrame::BringToFront() {
  if (clip_) return;
  // A minimised window is restored before it is raised and activated, so that the button can then
  // take the focus.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  Focus(kCopyJapaneseButton);
}

void TranslatorFrame::OpenSettingsDialog(int command) {
  auto help = [this](int topic) { Help(ui::HELP_CONTEXT, static_cast<std::uintptr_t>(topic)); };
  if (command == kTranslationSettingsCommand) {
    TranslationSettingsDialog d(profile_, help, this);
    // Only this dialog reports to the logic, and only on OK, because the logic and the analyzer
    // have to read these settings again.
    if (d.DoModal() == ui::IDOK) translator_->TranslationSettingsChanged();
  } else if (command == kReadingSettingsCommand) {
    ReadingSettingsDialog d(profile_, help, this);
    d.DoModal();
  } else if (command == kTranslationKeyCommand) {
    TranslationKeyDialog d(profile_, help, this);
    d.DoModal();
  }
}

void TranslatorFrame::Help(std::uint32_t command, std::uintptr_t topic) {
  ui::WinHelp(this, helpFile_, command, topic);
}

void TranslatorFrame::WaitCursor(bool on) {
  // Qt keeps override cursors on a stack, so each call with true needs its own call with false, or
  // the wait cursor stays.
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void TranslatorFrame::PumpOneMessage() {
  // Two sources are served in turn: the application's message pump, if an application exists, and
  // Qt's events. The limit of 5 ms keeps a steady stream of events from holding up the run that
  // called.
  if (auto* app = ui::Application::Instance()) app->Pump().Pump();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::uint32_t TranslatorFrame::NowMilliseconds() {
  using namespace std::chrono;
  // The value wraps after about 49.7 days. Unsigned subtraction still gives the right distance:
  // from 0xFFFFFFF0 to 0x10 is 32 ms. Two values should therefore be subtracted, not compared.
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TranslatorFrame::DestroyWindow() {
  if (destroying_) return;
  // Set at once and not in the timer, so a second request before the timer fires does nothing.
  destroying_ = true;
  // After the handler that asked has returned: the end waits for the analyzer and pumps.
  QTimer::singleShot(0, this, [this] {
    translator_->Engine().Interrupt();
    // A clip mode, minimised or hidden window has no placement worth keeping, so the stored one
    // stays. This comes before Shutdown, which saves the settings.
    if (!clip_ && !isMinimized() && isVisible()) {
      const QRect r = frameGeometry();
      profile_.Set("CWINSIZ", "X", std::to_string(r.x()));
      profile_.Set("CWINSIZ", "Y", std::to_string(r.y()));
      // The corner is the frame's, as move takes it, but the size is without the frame, as resize
      // takes it. Storing the frame's size would make the window grow by its borders at each
      // start.
      profile_.Set("CWINSIZ", "W", std::to_string(width()));
      profile_.Set("CWINSIZ", "H", std::to_string(height()));
    }
    // The listener goes before Shutdown, so that no new clipboard notice is asked for while the
    // logic is ending.
    if (listening_) clipboard_->RemoveListener(Handle());
    listening_ = false;
    translator_->Shutdown();
    ui::WinHelp(this, helpFile_, ui::HELP_QUIT);
    destroyed_ = true;
    hide();
    QCoreApplication::exit(0);
  });
}

}  // namespace classic
