/*
 * Shows the user word dictionary as a filtered, sorted list and carries out the commands on it.
 * Menu items, buttons, the return key and double clicks all end in OnCommand, which hands single
 * words to the registrar and whole files to the table in the context. The table holds the words,
 * the view decides which line is where, and Refresh brings title, checks, combo boxes and scroll
 * bar back in step with them. Work that replaces the table's content goes through Reload, which
 * rebuilds the view first. Commands that would discard unsaved edits ask through AskSave
 * beforehand.
 */
#include "classic/analyzer/editor/windows/word_list_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <filesystem>

#include "classic/analyzer/editor/windows/word_form_dialog.h"
#include "classic/analyzer/editor/windows/word_list_dialogs.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"

namespace classic {

namespace ui = platform::ui;

namespace {

QString T(const char* utf8) { return QString::fromUtf8(utf8); }
QString FromSjisQ(std::string_view sjis) { return QString::fromStdString(FromSjis(sjis)); }

constexpr const char* kCaption = "ユーザー単語辞書";
constexpr const char* kDictionaryFilter = "ﾕｰｻﾞｰ単語辞書(*.usd)|*.usd|すべてのﾌｧｲﾙ(*.*)|*.*||";
// The index is the filter number: 0 shows all words, 1 to 10 one class. The combo box and the
// command ids from 400 rely on this order.
constexpr const char* kClassNames[] = {"すべて", "名詞",   "サ変",       "動詞",   "形容詞", "形容動詞",
                                       "副詞",   "連体詞", "文頭接続詞", "接頭辞", "助数詞"};
// The menu's registration commands and the class each registers.
constexpr std::pair<int, int> kRegistrations[] = {{130, 1}, {139, 2}, {131, 3}, {132, 4}, {133, 5},
                                                  {134, 6}, {135, 7}, {136, 8}, {137, 9}, {138, 10}};

}  // namespace

// Lives as long as the process, so a window created later starts with the last search text. Close
// writes it through the returned reference.
QString& WordListWindow::LastSearch() {
  static QString text;
  return text;
}

// The view and the registrar work on the table inside context_, so the context must be in place
// before them and keep that table throughout.
WordListWindow::WordListWindow(WordListContext context, QWidget* parent)
    : QMainWindow(parent),
      context_(std::move(context)),
      view_(context_.table),
      registrar_(context_.table, *this) {
  registrar_.SetView(&view_);
  setWindowTitle(T("ユーザー単語辞書一覧"));
  // Close only hides the window, and Open shows the same object again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  QFont f = font();
  f.setPointSize(9);
  setFont(f);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  const auto button = [&](int id, const char* text) {
    auto* b = new QPushButton(T(text), central);
    ui::SetControlId(b, id);
    connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return b;
  };
  countLabel_ = new QLabel(T("単語数"), central);
  ui::SetControlId(countLabel_, 1500);
  count_ = new QLabel(central);
  ui::SetControlId(count_, 1501);
  modify_ = button(1300, "修正");
  delete_ = button(1301, "削除");
  search_button_ = button(1302, "検索");
  settings_ = button(1303, "検索設定");
  search_ = new QLineEdit(central);
  ui::SetControlId(search_, 1052);
  search_->setText(LastSearch());
  // Lets eventFilter see the arrow keys before the line edit does.
  search_->installEventFilter(this);
  connect(search_, &QLineEdit::returnPressed, this, [this] { OnCommand(1302); });
  classLabel_ = new QLabel(T("品詞"), central);
  ui::SetControlId(classLabel_, 1502);
  sortLabel_ = new QLabel(T("ソート"), central);
  ui::SetControlId(sortLabel_, 1503);
  classes_ = new QComboBox(central);
  ui::SetControlId(classes_, 1400);
  for (const char* n : kClassNames) classes_->addItem(T(n));
  classes_->setMaxVisibleItems(11);
  order_ = new QComboBox(central);
  ui::SetControlId(order_, 1401);
  order_->addItem(T("日本語"));
  order_->addItem(T("英語"));
  lines_ = new WordLinesWidget(view_, central);
  scroll_ = new QScrollBar(Qt::Vertical, central);
  ui::SetControlId(scroll_, 1600);
  // Handles user scrolling and the setValue calls of this class alike, so the view's top line
  // follows the bar in both cases.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    view_.SetTop(v);
    lines_->update();
  });
  // A selection can move the top line, so the bar is set from the view. The focus returns to the
  // search box, where the arrow keys keep moving the selection.
  connect(lines_, &WordLinesWidget::SelectionChanged, this, [this] {
    scroll_->setValue(view_.Top());
    lines_->update();
    search_->setFocus();
  });
  connect(lines_, &WordLinesWidget::Activated, this, [this] { OnCommand(159); });
  BuildMenus();

  const UserDictionarySettings& s = context_.settings;
  // Stored settings can hold any number. A method outside 0 to 3 would have no button in
  // SearchMethodDialog, and a filter above 10 no name in the combo box.
  method_ = static_cast<SearchMethod>(std::clamp(s.searchMethod, 0, 3));
  view_.SetOrder(s.sortOrder == 1 ? WordOrder::kEnglish : WordOrder::kJapanese);
  view_.SetFilter(std::clamp(s.classFilter, 0, 10));
  classes_->setCurrentIndex(view_.Filter());
  order_->setCurrentIndex(static_cast<int>(view_.Order()));
  // activated is sent only for choices made by the user, so the setCurrentIndex calls in Refresh
  // do not come back here as new commands.
  connect(classes_, &QComboBox::activated, this, [this](int i) { SetFilter(i); });
  connect(order_, &QComboBox::activated, this, [this](int i) { SetOrder(i); });
  setWindowIcon(ui::Icon(QStringLiteral("dictionary")));
  // The stored rectangle is the window's with its frame: its corner goes where the frame's
  // does, so the title bar stays on the screen, and a rectangle off the desktop is moved onto it.
  const ui::WindowRect stored{static_cast<int>(s.wordList.left), static_cast<int>(s.wordList.top),
                              static_cast<int>(s.wordList.right), static_cast<int>(s.wordList.bottom)};
  // An empty rectangle, such as all zeros, leaves size and place to Qt.
  if (stored.Width() > 0 && stored.Height() > 0) {
    const ui::WindowRect r = ui::ClampToWorkArea(stored, ui::WorkArea(this));
    resize(r.Width(), r.Height());
    move(r.left, r.top);
  }
}

WordListWindow::~WordListWindow() = default;

// Each item carries its command id into OnCommand, so a menu entry and a button for the same job
// share one case there.
void WordListWindow::BuildMenus() {
  const auto item = [this](QMenu* menu, int id, const char* text, QKeySequence keys = {}) {
    QAction* a = menu->addAction(T(text));
    a->setData(id);
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return a;
  };
  QMenu* file = menuBar()->addMenu(T("ファイル"));
  item(file, 145, "新規作成", QKeySequence(Qt::CTRL | Qt::Key_N));
  item(file, 140, "開く...", QKeySequence(Qt::CTRL | Qt::Key_O));
  item(file, 143, "上書き保存", QKeySequence(Qt::CTRL | Qt::Key_S));
  item(file, 144, "名前を付けて保存...");
  file->addSeparator();
  item(file, 141, "辞書結合...");
  file->addSeparator();
  item(file, 104, "印刷...", QKeySequence(Qt::CTRL | Qt::Key_P));
  item(file, 168, "プリンタの設定...");
  file->addSeparator();
  item(file, 150, "ユーザー単語辞書一覧の終了");
  QMenu* words = menuBar()->addMenu(T("単語"));
  QMenu* registration = words->addMenu(T("単語登録"));
  static const char* const kRegistrationItems[] = {"名詞", "サ変",   "動詞",       "形容詞", "形容動詞",
                                                   "副詞", "連体詞", "文頭接続詞", "接頭辞", "助数詞"};
  // The id comes from kRegistrations and the text from the list above, paired by index. Both must
  // keep the same order, in which 139 stands second.
  for (int i = 0; i < 10; ++i) item(registration, kRegistrations[i].first, kRegistrationItems[i]);
  item(words, 159, "単語修正...");
  item(words, 151, "単語削除...");
  words->addSeparator();
  item(words, 152, "検索");
  item(words, 158, "検索設定...");
  words->addSeparator();
  item(words, 179, "一括登録...");
  item(words, 180, "デフォルト値の設定...");
  QMenu* show = menuBar()->addMenu(T("表示"));
  QMenu* byClass = show->addMenu(T("品詞"));
  for (int i = 0; i <= 10; ++i) {
    QAction* a = item(byClass, 400 + i, kClassNames[i]);
    a->setCheckable(true);
    filterActions_.push_back(a);
  }
  QMenu* sort = show->addMenu(T("ソート"));
  for (int i = 0; i < 2; ++i) {
    QAction* a = item(sort, 420 + i, i == 0 ? "日本語" : "英語");
    a->setCheckable(true);
    orderActions_.push_back(a);
  }
}

// "-" in the settings stands for an untitled dictionary. Callers get an empty path for it and must
// not use the setting directly as a file name.
std::string WordListWindow::CurrentPath() const {
  const std::string& p = context_.settings.userDictionary;
  return p == "-" ? std::string() : p;
}

// An open window is only brought to the front, so its list and selection stay. Otherwise the list
// is rebuilt before it is shown, as the table may have changed while the window was hidden.
void WordListWindow::Open() {
  if (open_) {
    raise();
    activateWindow();
    return;
  }
  open_ = true;
  Reload();
  show();
  raise();
  activateWindow();
  search_->setFocus();
  RestoreDefaultButton();
  context_.profile.Set("COND", "USER_DIC", "ACTIVE");
}

// Returns 1 when the window is closed or was not open, and -1 when the question was cancelled or
// the save did not succeed. The question comes first, so in that case nothing has been changed
// yet.
int WordListWindow::Close(bool revert) {
  if (!open_) return 1;
  const int asked = AskSave();
  if (asked == 0) return -1;
  LastSearch() = search_->text();
  UserDictionarySettings& s = context_.settings;
  // The frame's corner and the inside's size: placed again the same way, the window comes back
  // where it was.
  const QPoint corner = frameGeometry().topLeft();
  s.wordList = {corner.y(), corner.y() + height(), corner.x(), corner.x() + width()};
  s.classFilter = view_.Filter();
  s.sortOrder = static_cast<int>(view_.Order());
  s.searchMethod = static_cast<int>(method_);
  // 2 means the user declined to save. With revert the table goes back to the saved file, or to
  // empty when untitled; without it the edits stay in memory. If the file is missing or does not
  // load, a message is shown and closing goes on.
  if (revert && asked == 2) {
    const std::string path = CurrentPath();
    std::string why;
    if (path.empty()) {
      context_.table.Clear();
    } else if (!std::filesystem::exists(path)) {
      Tell(
          "使用中のユーザー単語辞書ファイルが存在しないので、ユーザー単語辞書の中身を元に戻すことができません"
          "。");
    } else if (context_.table.Load(path, &why) != UserWordDictionary::LoadResult::kLoaded) {
      Tell(FromSjis(why));
    }
  }
  // Cleared so that a later close event passes without asking again, and the next Open does its
  // full work.
  open_ = false;
  hide();
  context_.profile.Set("COND", "USER_DIC", "DEACTIVE");
  if (context_.closed) context_.closed();
  return 1;
}

void WordListWindow::closeEvent(QCloseEvent* event) {
  // The close box closes with revert; a cancelled question keeps the window.
  if (open_ && Close(true) != 1) {
    event->ignore();
    return;
  }
  event->accept();
}

// For when the table was loaded, cleared or replaced: the view's lines must match the new content
// before Refresh reads its count and top line.
void WordListWindow::Reload() {
  view_.Rebuild();
  Refresh();
}

// Safe to call after any command that leaves the view's lines valid; it reads the state and does
// not ask the user anything.
void WordListWindow::Refresh() {
  // The first two slots exist even without a word, so they count only when held. A Count of 5 with
  // slot 0 held and slot 1 empty shows 5 - 2 + 1 = 4 words.
  int words = context_.table.Count() - 2;
  for (int slot = 0; slot < 2; ++slot) words += context_.table.Holds(slot) ? 1 : 0;
  count_->setText(QString::number(words));
  const std::string path = CurrentPath();
  setWindowTitle(T("ユーザー単語辞書一覧 - ") +
                 (path.empty() ? T("無題") : QFileInfo(QString::fromStdString(path)).fileName()));
  // Qt toggles a checkable item when it is clicked, so choosing the current filter again would
  // clear its mark. Setting every mark from the view restores it.
  for (int i = 0; i < static_cast<int>(filterActions_.size()); ++i)
    filterActions_[i]->setChecked(i == view_.Filter());
  for (int i = 0; i < 2; ++i) orderActions_[i]->setChecked(i == static_cast<int>(view_.Order()));
  classes_->setCurrentIndex(view_.Filter());
  order_->setCurrentIndex(static_cast<int>(view_.Order()));
  Layout();
}

void WordListWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!isMinimized()) Layout();
}

// The toolbar stands in proportion to the width, in 1/477ths of it; the list fills the rest.
void WordListWindow::Layout() {
  QWidget* c = centralWidget();
  const int width = c->width();
  const double unit = width * 0.002096436;
  // At a width of 1000 the unit is about 2.096, so x(72) is 150 and x(60) is 125; fractions are
  // dropped.
  const auto x = [&](int u) { return static_cast<int>(u * unit); };
  const int h = search_button_->sizeHint().height();
  const int row1 = 2;
  const int row2 = row1 + h + 2;
  countLabel_->setGeometry(x(6), row1, x(60), h);
  count_->setGeometry(x(6), row2, x(60), h);
  modify_->setGeometry(x(72), row1, x(60), h);
  delete_->setGeometry(x(72), row2, x(60), h);
  classLabel_->setGeometry(x(138), row1, x(36), h);
  search_button_->setGeometry(x(138), row2, x(60), h);
  search_->setGeometry(x(201), row2 - 1, x(180), h + 2);
  sortLabel_->setGeometry(x(318), row1, x(50), h);
  settings_->setGeometry(x(387), row2, x(84), h);
  classes_->setGeometry(x(177), row1, x(135), h);
  order_->setGeometry(x(371), row1, x(100), h);
  const int top = row2 + h + 4;
  const int bar = scroll_->sizeHint().width();
  // The 3 pixels are the border lines drawn at the top of the list. With 440 pixels left below the
  // toolbar and lines of 20, (440 - 3) / 20 gives 21 full lines. The count must be set before
  // ScrollBarShown is asked.
  view_.SetVisible(std::max(1, (c->height() - top - 3) / lines_->LineHeight()));
  const bool shown = view_.ScrollBarShown();
  scroll_->setVisible(shown);
  lines_->setGeometry(0, top, width - (shown ? bar : 0), c->height() - top);
  scroll_->setGeometry(width - bar, top, bar, c->height() - top);
  if (shown) {
    // The last top line is the one that fills the list to its end: 100 words with 21 visible give
    // a range of 0 to 79. The range precedes the value because a scroll bar forces its value into
    // the current range.
    scroll_->setRange(0, view_.Count() - view_.Visible());
    scroll_->setPageStep(view_.Visible());
    scroll_->setValue(view_.Top());
  }
  lines_->update();
}

// Up and down in the search box move the selection of the list, so the user can type and browse
// without changing focus. Returning true keeps these keys from the line edit; with an empty list
// they pass through.
bool WordListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == search_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && view_.Count() > 0) {
      view_.Select(view_.Selection() + (key == Qt::Key_Up ? -1 : 1));
      scroll_->setValue(view_.Top());
      lines_->update();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Ends the modify, delete, search and settings commands, so that searching is again the next thing
// the keyboard does, whichever button was pressed.
void WordListWindow::RestoreDefaultButton() {
  for (QPushButton* b : {modify_, delete_, settings_}) b->setDefault(false);
  search_button_->setDefault(true);
  search_->setFocus();
}

// Registration ids are looked up first in the table that also gives their class. The filter and
// order ids are ranges whose offset is the value itself: 403 selects filter 3, 421 English order.
void WordListWindow::OnCommand(int id) {
  for (const auto& [command, wordClass] : kRegistrations) {
    if (command == id) {
      registrar_.Register(wordClass);
      Refresh();
      return;
    }
  }
  if (id >= 400 && id <= 410) return SetFilter(id - 400);
  if (id == 420 || id == 421) return SetOrder(id - 420);
  switch (id) {
    case 145:
      return NewTable();
    case 140:
      return OpenFile();
    case 143:
      Save(0);
      // An untitled dictionary gets its name in the save, so the title has to be drawn again.
      return Refresh();
    case 144:
      if (Save(1) == 1 && context_.writeSettings) context_.writeSettings();
      return Refresh();
    case 141:
      return Merge();
    case 150:
      Close(true);
      return;
    case 159:
    case 1300:
      // An empty list has no selected word to hand over; the buttons stay enabled, so the check is
      // needed here.
      if (view_.Count() > 0) registrar_.Modify(view_.Selection());
      Refresh();
      return RestoreDefaultButton();
    case 151:
    case 1301:
      if (view_.Count() > 0) registrar_.Delete(view_.Selection());
      Refresh();
      return RestoreDefaultButton();
    case 152:
    case 1302:
      Search();
      return RestoreDefaultButton();
    case 158:
    case 1303:
      SearchSettings();
      return RestoreDefaultButton();
    case 179:
      return ImportCsv();
    case 180:
      return SetNounDefaults();
    case 104:
      return Print(false);
    case 168:
      return Print(true);
    default:
      return;
  }
}

void WordListWindow::SetFilter(int filter) {
  view_.SetFilter(filter);
  Refresh();
}

void WordListWindow::SetOrder(int order) {
  view_.SetOrder(order == 1 ? WordOrder::kEnglish : WordOrder::kJapanese);
  Refresh();
}

// The text is converted because the search works on Shift-JIS. A negative line means no match: the
// selection stays and only a beep tells the user.
void WordListWindow::Search() {
  const int line = SearchWords(view_, ToSjis(search_->text().toStdString()), method_);
  if (line < 0) {
    ui::MessageBeep(ui::MB_OK);
    return;
  }
  view_.Select(line);
  Refresh();
}

void WordListWindow::SearchSettings() {
  SearchMethodDialog dialog(method_, this);
  if (dialog.DoModal() == ui::IDOK) method_ = dialog.Method();
}

// True only for the button that agrees. No, cancel and closing the box all count as refusal.
bool WordListWindow::Ask(const std::string& utf8, Question kind) {
  std::uint32_t type = ui::MB_YESNO | ui::MB_ICONQUESTION;
  int yes = ui::IDYES;
  if (kind == Question::kOkCancel) {
    type = ui::MB_OKCANCEL | ui::MB_ICONINFORMATION;
    yes = ui::IDOK;
  } else if (kind == Question::kOkCancelDefaultCancel) {
    // The second button is the default here, so pressing Enter at once cancels.
    type = ui::MB_OKCANCEL | ui::MB_DEFBUTTON2 | ui::MB_ICONEXCLAMATION;
    yes = ui::IDOK;
  }
  return ui::MessageBox(this, QString::fromStdString(utf8), T(kCaption), type) == yes;
}

void WordListWindow::Tell(const std::string& utf8, bool warning) {
  ui::MessageBox(this, QString::fromStdString(utf8), T(kCaption),
                 ui::MB_OK | (warning ? ui::MB_ICONEXCLAMATION : ui::MB_ICONINFORMATION));
}

// The dialog works on the caller's form and session by reference, so both must live until DoModal
// returns. False means the user did not end it with OK.
bool WordListWindow::EditForm(WordEntry& form, RegistrationSession& session) {
  std::unique_ptr<WordFormDialog> dialog(WordFormDialog::Make(form, session, &registrar_, this));
  return dialog->DoModal() == ui::IDOK;
}

// Returns 1 when there is nothing to save or the save succeeded, 2 when the user gives the edits
// up, and 0 when the command must not go on.
int WordListWindow::AskSave() {
  if (!context_.table.Dirty()) return 1;
  switch (ui::MessageBox(this, T("ユーザー単語辞書が変更されています。\n変更内容をファイルに保存しますか？"),
                         T(kCaption), ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::IDYES:
      // A cancelled file dialog (0) and a failed write (-1) both become 0, so that edits meant to
      // be kept are not thrown away by the caller.
      return Save(0) == 1 ? 1 : 0;
    case ui::IDNO:
      return 2;
    default:
      return 0;
  }
}

// Mode 1 always asks for a name; mode 0 asks only when the dictionary is untitled. Returns 1 when
// saved, 0 when the file dialog was cancelled and -1 after a failed write, which the user has then
// been told about.
int WordListWindow::Save(int mode) {
  std::string path = CurrentPath();
  if (mode == 1 || path.empty()) {
    ui::FileDialogRequest request;
    request.open = false;
    request.fileName = QString::fromStdString(path);
    request.filter = T(kDictionaryFilter);
    request.defaultExtension = "usd";
    request.flags = ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT;
    const auto result = ui::CommonDialogs::Current().ChooseFile(this, request);
    if (!result.ok) return 0;
    path = ui::WithDefaultExtension(result.Path(), "usd").toStdString();
  }
  std::string why;
  if (!context_.table.Save(path, &why)) {
    Tell(FromSjis(why), true);
    return -1;
  }
  // Set only after the write succeeded, so a failed save under a new name leaves the old file
  // current.
  context_.settings.userDictionary = path;
  return 1;
}

// Both answers of AskSave other than 0 go on: the edits are saved or given up by then. The path
// becomes "-", so the next save asks for a name and cannot overwrite the previous file.
void WordListWindow::NewTable() {
  if (AskSave() == 0) return;
  context_.table.Clear();
  context_.settings.userDictionary = "-";
  if (context_.writeSettings) context_.writeSettings();
  Reload();
}

void WordListWindow::OpenFile() {
  if (AskSave() == 0) return;
  ui::FileDialogRequest request;
  request.filter = T(kDictionaryFilter);
  request.defaultExtension = "usd";
  request.flags = ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST;
  const auto result = ui::CommonDialogs::Current().ChooseFile(this, request);
  // Cancelling here changes nothing, even if the user has just declined to save: the edits are
  // still in the table.
  if (!result.ok) return;
  const std::string path = result.Path().toStdString();
  std::string why;
  if (context_.table.Load(path, &why) != UserWordDictionary::LoadResult::kLoaded) {
    Tell(FromSjis(why), true);
    // The file did not load, so its path is not kept; the window goes on as untitled.
    context_.settings.userDictionary = "-";
  } else {
    context_.settings.userDictionary = path;
  }
  if (context_.writeSettings) context_.writeSettings();
  Reload();
}

// The lines.

WordLinesWidget::WordLinesWidget(WordListView& view, QWidget* parent) : QWidget(parent), view_(view) {
  ui::SetControlId(this, 1601);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  // While the button is down, Drag runs every 20 ms, which also sets the pace of scrolling past
  // the edges.
  drag_.setInterval(20);
  connect(&drag_, &QTimer::timeout, this, [this] { Drag(); });
}

// Painting, mouse hits and the visible count in Layout all divide by this height, so they agree on
// where a line is.
int WordLinesWidget::LineHeight() const {
  const QFontMetrics m(font());
  // A font without leading gets 12 pixels in its place: a height of 14 gives 14 + 12 + 2 = 28,
  // while a leading of 3 gives 19.
  const int leading = m.leading() < 1 ? 12 : m.leading();
  return m.height() + leading + 2;
}

// Returns headword, class and English in this order, which the list and the printout both index as
// 0, 1 and 2. The headword is stored in EUC and takes one conversion more than the others.
QStringList WordLinesWidget::Columns(const UserWord& word) {
  QString english = FromSjisQ(word.english);
  // For such verbs the rest of the English is inside the record, which has to be decoded. With
  // "take" as the English and "off" as the modifier the column reads "take ～ off".
  if ((word.wordClass == kVerb || word.wordClass == kSahenVerb) && word.extraEnglish) {
    const WordEntry e = DecodeRecord(word.wordClass, word.headword, word.english, word.record);
    english = english + T(" ～ ") + FromSjisQ(e.modifier);
  }
  return {FromSjisQ(EucToSjis(word.headword)), FromSjisQ(ClassTitle(word.wordClass)), english};
}

// Draws three one-pixel border lines at the top and the visible words below them, which is why
// each row position, here and in the mouse code, is shifted by 3.
void WordLinesWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.setPen(pal.color(QPalette::Shadow));
  p.drawLine(0, 0, width(), 0);
  p.setPen(pal.color(QPalette::Light));
  p.drawLine(0, 1, width(), 1);
  p.setPen(pal.color(QPalette::WindowText));
  p.drawLine(0, 2, width(), 2);
  const int lh = LineHeight();
  // The class column starts a third of the way in, at 210 for a width of 600. The English follows
  // after room for a five-character class name and 20 pixels.
  const int classX = width() / 3 + 10;
  const int englishX = classX + QFontMetrics(font()).horizontalAdvance(T("文頭接続詞")) + 10 + 10;
  for (int i = 0; i < view_.Visible() && view_.Top() + i < view_.Count(); ++i) {
    const int line = view_.Top() + i;
    const QRect r(0, 3 + i * lh, width(), lh);
    const bool selected = line == view_.Selection();
    if (selected) p.fillRect(r, pal.color(QPalette::Highlight));
    p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QStringList c = Columns(view_.Word(line));
    p.drawText(QRect(2, r.top(), classX - 4, lh), Qt::AlignVCenter | Qt::AlignLeft, c[0]);
    p.drawText(QRect(classX, r.top(), englishX - classX, lh), Qt::AlignVCenter | Qt::AlignLeft, c[1]);
    p.drawText(QRect(englishX, r.top(), width() - englishX, lh), Qt::AlignVCenter | Qt::AlignLeft, c[2]);
  }
}

void WordLinesWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Integer division rounds toward zero, so a press on the border lines (y of 0 to 2) counts as
  // the top line.
  const int line = view_.Top() + (event->position().toPoint().y() - 3) / LineHeight();
  // A press below the last word keeps the selection, but dragging still starts, so moving up onto
  // a word selects it.
  if (line >= 0 && line < view_.Count()) view_.Select(line);
  drag_.start();
  emit SelectionChanged();
}

void WordLinesWidget::mouseReleaseEvent(QMouseEvent*) { drag_.stop(); }

// The first press of the double click has already selected its line, so a differing line means the
// click was below the last word. The count check covers an empty list.
void WordLinesWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const int line = view_.Top() + (event->position().toPoint().y() - 3) / LineHeight();
  if (line == view_.Selection() && line < view_.Count()) emit Activated();
}

// While the button is held, the selection follows the cursor and scrolls past the edges.
void WordLinesWidget::Drag() {
  // The state of the button is asked on each tick, so the timer stops even if the release event
  // goes to another widget.
  if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
    drag_.stop();
    return;
  }
  // The cursor is read in global coordinates because during a drag it may be outside the widget,
  // where y is negative or beyond the height.
  const int y = mapFromGlobal(QCursor::pos()).y();
  // Above or below the list each tick moves the selection by one line. Inside, the line under the
  // cursor is taken, and the blank space after the last word changes nothing.
  if (y < 3)
    view_.Select(view_.Selection() - 1);
  else if (y >= height())
    view_.Select(view_.Selection() + 1);
  else if (const int line = view_.Top() + (y - 3) / LineHeight(); line < view_.Count())
    view_.Select(line);
  // The window's handler moves the scroll bar to the view's top line and repaints; without it the
  // change would not show.
  emit SelectionChanged();
}

}  // namespace classic
