/*
 * Runs the translation dialog: typed text goes through one of two engines, or a phrase is picked
 * from a menu, and AppendLog puts the pair at the top of the log and may speak it. Shortcuts and
 * menu choices meet in OnCommand. The constructor builds the controls, OnInitDialog has OnCreate
 * start the log, speech and engines before it loads settings and lays out the window, and
 * OnDestroy undoes this once. The ready flags tell the other methods which engines may be used.
 * Widgets hold Unicode text, while the engines take code page 932.
 */
#include "interp/interpreter/tallups_dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QWindowStateChangeEvent>
#include <cstdio>

#include "interp/common/dib_palette.h"
#include "interp/interpreter/about_dialog.h"
#include "interp/interpreter/app_services.h"
#include "interp/interpreter/conversation_text.h"
#include "interp/interpreter/input_edit.h"
#include "interp/interpreter/phrase_book.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"
#include "platform/ui/profile.h"
#include "platform/ui/property_frame.h"
#include "shell/applet/com_error_text.h"

namespace interp {

namespace com = platform::com;
namespace ui = platform::ui;
using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

namespace {

// Dialog units of the template's font to pixels.
int Px(int units) { return units * 3 / 2; }

QIcon IconOf(int id) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(id)); }

QString FromCp932(const std::string& text) { return QString::fromStdString(Cp932ToUtf8(text)); }

// String 201: the log's text before the first entry.
const char* const kLogPlaceholder =
    "ここに翻訳結果が表示されます。\r\nA translation result is indicated in this part.";
// String 200: the input's text at the start.
const char* const kInputPlaceholder = "Please write here.";
// String 155.
const char* const kSaveLogQuestion = "ログを保存しますか？";

}  // namespace

// Only the fixed controls are made here. The log, the speech server and the engines wait for
// OnCreate, because they depend on the component probe. The window flags offer minimize and close
// but no maximize.
CTallupsDlg::CTallupsDlg(QWidget* parent) : Dialog(parent) {
  setWindowTitle(QStringLiteral("Parlan"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont font(QString::fromUtf8("ＭＳ ゴシック"), 9);
  font.setFamilies({QString::fromUtf8("ＭＳ ゴシック"), "Noto Sans CJK JP"});
  setFont(font);
  setWindowIcon(IconOf(128));
  MakeControls();
}

// Covers a dialog that was created but never went through done(). The two deletes do nothing after
// OnDestroy, which leaves both pointers null.
CTallupsDlg::~CTallupsDlg() {
  if (created_ && !destroyed_) {
    destroyed_ = true;
    OnDestroy();
  }
  delete jeEngine_;
  delete jeSettings_;
}

void CTallupsDlg::MakeControls() {
  setFixedWidth(Px(kDialogUnitsWide));
  for (const DialogControl& c : DialogControls()) {
    // Px multiplies by 3/2 in whole numbers, so 7 units become 10 pixels.
    const QRect rect(Px(c.x), Px(c.y), Px(c.width), Px(c.height));
    // The input is kept in input_ and not in buttons_, so Button(kIdInput) gives null. It asks for
    // the direction through a callback and so sees the current one each time.
    if (c.id == kIdInput) {
      input_ = new CInputEdit(this);
      input_->setGeometry(rect);
      ui::SetControlId(input_, c.id);
      input_->setToolTip(QString::fromUtf8(c.toolTip));
      input_->SetDirectionSource([this] { return GetDirection(nullptr); });
      input_->SetFocusNotice([] { Flags().inputHadFocus = true; });
      continue;
    }
    QAbstractButton* button = nullptr;
    if (c.id == kIdTranslate || c.id == kIdClose) {
      auto* push = new QPushButton(this);
      push->setDefault(c.id == kIdTranslate);
      // With auto-default off, no other push button can take over as the default, which stays with
      // Translate.
      push->setAutoDefault(false);
      button = push;
    } else {
      auto* tool = new QToolButton(this);
      tool->setAutoRaise(c.id == kIdChooseBrowser);
      button = tool;
    }
    button->setGeometry(rect);
    // Clicking a button does not move the keyboard focus, so the user's place in the input is
    // kept.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(rect.width() - 6, rect.height() - 6));
    ui::SetControlId(button, c.id);
    buttons_[c.id] = button;
    if (c.id == kIdSpeak) button->setCheckable(true);
    // Checkable and exclusive, the size buttons act as a radio group. The range test needs their
    // ids to stay next to each other, with no other control between them.
    if (c.id >= kIdSmall && c.id <= kIdLarge) {
      button->setCheckable(true);
      button->setAutoExclusive(true);
    }
    // Clicks reach OnOK, OnCancel and OnCommand by the control id (the dialog wires them).
  }
  buttons_[kIdTranslate]->setAccessibleName(QString::fromUtf8("翻訳"));
  buttons_[kIdClose]->setAccessibleName(QString::fromUtf8("終了"));
  buttons_[kIdClose]->setIconSize(buttons_[kIdClose]->size());
  static_cast<QPushButton*>(buttons_[kIdClose])->setFlat(true);
}

QAbstractButton* CTallupsDlg::Button(int id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

void CTallupsDlg::ProbeComponents() { ProbeInstalledComponents(); }

// Runs once; later calls return at created_. The probe comes first because its flags choose the
// log's font and decide whether speech is started.
void CTallupsDlg::OnCreate() {
  if (created_) return;
  created_ = true;
  ProbeComponents();
  const ProgramFlags& flags = Flags();
  const QRect logRect = LogRectangle();
  log_ = new CLogView(*this, this);
  log_->setGeometry(logRect);
  ui::SetControlId(log_, kIdLog);
  log_->InitFont(flags.scrivelBrowser ? 0 : 1);
  StartSpeech();
  log_->Text().SetText(kLogPlaceholder);

  // The E-to-J engine first; without it the J-to-E engine is not started at all.
  ejReady_ = false;
  // vzInitialize reports failure by throwing, an HRESULT as a long or something else. Either way a
  // message is shown, ejReady_ stays false and the dialog still opens, with translation switched
  // off.
  try {
    ejEngine_.vzInitialize();
    ejReady_ = true;
    jeReady_ = false;
  } catch (long hr) {
    char text[64];
    // Where long has 64 bits, a failure code is negative and would print with extra leading
    // digits. The mask keeps the low 32 bits, so E_FAIL shows as 0x80004005.
    std::snprintf(text, sizeof text, "Error! HRESULT = 0x%08lx",
                  static_cast<unsigned long>(hr) & 0xFFFFFFFFul);
    ui::MessageBox(this, QString::fromLatin1(text), QString(), ui::MB_OK);
  } catch (...) {
    ui::MessageBox(this, QStringLiteral("Error!!"), QString(), ui::MB_OK);
  }
  if (!ejReady_) return;
  jeEngine_ = new tzclient::CTirun;
  // This engine reports failure by returning 0 instead of throwing.
  if (jeEngine_->tzInitialize() == 0) {
    delete jeEngine_;
    jeEngine_ = nullptr;
    return;
  }
  jeReady_ = true;
  jeSettings_ = new tzclient::CTirunProperties;
  // Without its settings object the engine is shut down again. So jeReady_ true means that both
  // pointers are set, which OnSettings and OnDestroy rely on.
  if (jeSettings_->tzInitialize() == 0) {
    jeEngine_->tzTerminate();
    delete jeEngine_;
    jeEngine_ = nullptr;
    delete jeSettings_;
    jeSettings_ = nullptr;
    jeReady_ = false;
  }
}

// Returns without a message when the probe found no speech server. Otherwise each failure is shown
// to the user and the dialog goes on without speech.
void CTallupsDlg::StartSpeech() {
  ProgramFlags& flags = Flags();
  if (!flags.speechServer) return;
  tts::RegisterTtsInterface();
  auto fail = [this](com::HRESULT hr, const char* message) {
    std::string text;
    shell::FormatComError(nullptr, nullptr, hr, Utf8ToCp932(message).c_str(), text);
    ui::MessageBox(this, FromCp932(text), QString(), ui::MB_OK);
  };
  com::CLSID clsid{};
  com::HRESULT hr = com::CLSIDFromProgID(tts::kTtsProgIdW, &clsid);
  // An unknown program id also sets speechHidden, which State passes on to the button looks and
  // ToolTipIds uses to leave out the speech controls.
  if (com::FAILED(hr)) {
    flags.speechHidden = true;
    fail(hr, "音声エンジンが見つかりません");
    return;
  }
  flags.speechHidden = false;
  hr = com::CoCreateInstance(clsid, nullptr, com::CLSCTX_ALL, tts::ITTSCom::iid,
                             reinterpret_cast<void**>(speech_.put()));
  // A call that succeeds but hands back no object counts as a failure too, and is reported as
  // E_NOINTERFACE.
  if (com::FAILED(hr) || !speech_) {
    speech_ = nullptr;
    fail(com::FAILED(hr) ? hr : com::E_NOINTERFACE, "音声エンジンのインスタンス生成に失敗しました");
  }
}

// The order matters: OnCreate makes the log and the engines, LoadSettings fills speak_ and size_,
// the speech block may then clear speak_, and only after that do the buttons and the layout read
// these values.
bool CTallupsDlg::OnInitDialog() {
  OnCreate();
  // The dialog has its own sizes, so a start as minimized or maximized is answered with a message
  // and turned into a normal one.
  if (startShow_ != ui::SW_SHOWNORMAL) {
    ui::MessageBox(this, QString::fromUtf8("標準サイズでご使用ください"), QString(), ui::MB_OK);
    startShow_ = ui::SW_SHOWNORMAL;
  }
  MakeAccelerators();
  MakeSystemMenu();
  LoadSettings();
  // Speech: only a server object that said it can speak is used for speaking.
  const ProgramFlags& flags = Flags();
  speechReady_ = false;
  if (flags.speechServer && speech_ && !flags.speechHidden) {
    com::LONG ok = 0;
    // Two answers count here: the call must succeed and ok must be non-zero. OnDestroy calls
    // TTSTerminate only when both held.
    if (com::SUCCEEDED(speech_->TTSInitialize(&ok))) {
      speechReady_ = ok != 0;
    } else {
      speak_ = 0;
    }
  } else {
    speak_ = 0;
  }
  UpdateButtons();
  ApplySize();
  buttons_[kIdSpeak]->setChecked(speak_ != 0);
  // This is real text, not a hint, so it is selected: the first key typed replaces it.
  input_->setText(QString::fromLatin1(kInputPlaceholder));
  input_->selectAll();
  for (int id : ToolTipIds())
    if (const DialogControl* c = FindControl(id)) buttons_[id]->setToolTip(QString::fromUtf8(c->toolTip));
  input_->FocusInput();
  return true;
}

// The input is left out because the caller looks each id up in buttons_, where it has no entry. It
// got its tip in MakeControls.
std::vector<int> CTallupsDlg::ToolTipIds() const {
  std::vector<int> ids;
  for (const DialogControl& c : DialogControls()) {
    if (c.id == kIdInput) continue;
    if ((c.id == kIdSpeak || c.id == kIdSpeechSettings) && Flags().speechHidden) continue;
    ids.push_back(c.id);
  }
  return ids;
}

// Removes the shortcuts of an earlier call before making the new ones, so a second call leaves no
// key bound twice.
void CTallupsDlg::MakeAccelerators() {
  accelerators_ = AcceleratorTable(Flags().scrivelBrowser);
  for (QShortcut* s : shortcuts_) delete s;
  shortcuts_.clear();
  for (const Accelerator& a : Accelerators(accelerators_)) {
    // Function keys are stored as digits: '3' gives F1 + 2, which is F3. Other entries are the
    // letter pressed together with Ctrl.
    const QKeySequence key = a.function ? QKeySequence(Qt::Key_F1 + (a.key - '1'))
                                        : QKeySequence(Qt::CTRL | static_cast<Qt::Key>(a.key));
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    // Without this, holding a key would repeat its command, and the speak key would flip on and
    // off.
    shortcut->setAutoRepeat(false);
    const int command = a.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
    shortcuts_.push_back(shortcut);
  }
}

// Each entry carries its id as data, by which OnSysCommand finds Restore and Minimize again to
// enable one and disable the other. Text after a tab is only shown as the key; it binds nothing.
void CTallupsDlg::MakeSystemMenu() {
  systemMenu_.clear();
  auto add = [this](int id, const char* text) {
    QAction* a = systemMenu_.addAction(QString::fromUtf8(text));
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id] { OnSysCommand(id); });
    return a;
  };
  add(kScRestore, "元のサイズに戻す(&R)")->setEnabled(false);
  add(kScMinimize, "最小化(&N)");
  systemMenu_.addSeparator();
  add(kScClose, "閉じる(&C)\tAlt+F4");
  systemMenu_.addSeparator();
  add(kCmdHelp, "ヘルプの表示(&H)...\tF1");
  add(kCmdAbout, "バージョン情報(&A)...");
}

// Gathers the probe flags and the dialog's own state into one value, so ButtonLooks needs no
// access to the dialog. Call UpdateButtons again after changing any of these for the buttons to
// follow.
DialogState CTallupsDlg::State() const {
  const ProgramFlags& f = Flags();
  DialogState s;
  s.ejReady = ejReady_;
  s.jeReady = jeReady_;
  s.dictionaryBrowser = f.dictionaryBrowser;
  s.scrivelBrowser = f.scrivelBrowser;
  s.quickReference = f.quickReference;
  s.speechHidden = f.speechHidden;
  s.speechReady = speechReady_;
  s.speak = speak_ != 0;
  return s;
}

void CTallupsDlg::UpdateButtons() {
  for (const auto& [id, look] : ButtonLooks(State())) {
    QAbstractButton* b = Button(id);
    if (!b) continue;
    // Close gets a picture with its own palette, the others an icon. Lookup needs a second look at
    // browser_, which DialogState does not carry: with the Scrivel browser chosen, the icon for
    // both is replaced by the Scrivel one.
    if (id == kIdClose)
      SetButtonBitmap(id, look.icon);
    else if (id == kIdLookup && browser_ == 0 && look.icon == kIconLookupBoth)
      SetButtonIcon(id, kIconLookupScrivel);
    else
      SetButtonIcon(id, look.icon);
    b->setEnabled(look.enabled);
    b->setVisible(look.visible);
  }
}

void CTallupsDlg::SetButtonIcon(int id, int icon) {
  if (QAbstractButton* b = Button(id)) b->setIcon(IconOf(icon));
}

// When the picture cannot be loaded the button keeps the icon it had.
void CTallupsDlg::SetButtonBitmap(int id, int bitmap) {
  QAbstractButton* b = Button(id);
  if (!b) return;
  QImage image;
  LogicalPalette palette;
  if (LoadDibWithPalette(PictureResource(bitmap), image, palette))
    b->setIcon(QIcon(QPixmap::fromImage(image)));
}

// Gives 1 for Japanese to English and 0 otherwise, both as the result and through `out`, which may
// be null.
int CTallupsDlg::GetDirection(int* out) {
  const int jToE = direction_ == kJapaneseToEnglish ? 1 : 0;
  if (out) *out = jToE;
  return jToE;
}

// The interp:: is needed: inside the class the bare name means this method, which would call
// itself without end.
int CTallupsDlg::IsEnglishText(const std::string& text) { return interp::IsEnglishText(text); }

void CTallupsDlg::StripBracketNotes(std::string& text) { interp::StripBracketNotes(text); }

// Both engines must be ready, even though one run uses only one of them. If either is missing, the
// typed text stays in the input.
void CTallupsDlg::Translate() {
  if (!ejReady_ || !jeReady_) {
    input_->FocusInput();
    return;
  }
  std::string text = Utf8ToCp932(input_->text().toStdString());
  input_->clear();
  const int english = IsEnglishText(text);
  // With automatic direction on, the text itself decides: English goes to Japanese, anything else
  // to English. With it off, the last direction stays in force.
  if (autoDirection_ == 1) direction_ = english == 1 ? kEnglishToJapanese : kJapaneseToEnglish;
  if (!text.empty()) {
    // A null result still makes an entry, with an empty translation, so the source text is not
    // lost from the log. The result is copied into a string at once.
    const char* result =
        direction_ == kEnglishToJapanese ? ejEngine_.vzTranslate(text.c_str()) : jeEngine_->tzTranslate(text);
    AppendLog(direction_, text, result ? std::string(result) : std::string());
  }
  input_->FocusInput();
}

// Newest entries stand at the top. Translate and PickPhrase both end here, so a picked phrase is
// coloured and spoken just like a translation.
void CTallupsDlg::AppendLog(int direction, const std::string& source, const std::string& result) {
  const LogEntry entry = BuildLogEntry(source, result);
  ui::RichText& text = log_->Text();
  // The first entry replaces the whole log, which holds just the placeholder; later ones are
  // inserted at position 0. SaveLog reads the same flag to tell whether anything was logged.
  if (firstEntry_) {
    text.SetSel(0, text.Length());
    firstEntry_ = false;
  } else {
    text.SetSel(0, 0);
  }
  text.ReplaceSel(entry.text, false);
  ui::CharFormat format;
  log_->ClearCharFormat(format);
  log_->SetColor(format, HeadColor(direction));
  // The entry starts at 0, so its offsets are also log positions. With a head of 10 and a text of
  // 25, 0 to 10 gets the direction's colour and 10 to 25 the automatic one, set explicitly so that
  // it takes no colour from its surroundings.
  log_->ApplyCharFormat(format, 0, entry.head);
  log_->ClearCharFormat(format);
  log_->SetAutoColor(format);
  log_->ApplyCharFormat(format, entry.head, static_cast<long>(entry.text.size()));
  text.SetSel(0, 0);
  log_->ensureCursorVisible();
  log_->verticalScrollBar()->setValue(0);
  // Only Japanese-to-English results are spoken, so the voice gets the English side, without the
  // layout added for the log.
  if (speak_ == 1 && direction == kJapaneseToEnglish && speech_) {
    platform::text::Bstr spoken(platform::text::Cp932ToUtf16(result));
    speech_->TTSSpeak(spoken.Get());
  }
}

void CTallupsDlg::SetInputText(const std::string& text) {
  input_->setText(FromCp932(text));
  input_->FocusInput();
}

// The caller deletes the menu. An unknown resource gives an empty menu instead of null, so it can
// still be shown and deleted.
QMenu* CTallupsDlg::MakePhraseMenu(int resource) {
  const PhraseMenu* book = PhraseMenuOf(resource);
  auto* menu = new QMenu(QString::fromUtf8(book ? book->title : ""), this);
  if (!book) return menu;
  for (const PhraseCategory& category : book->categories) {
    QMenu* sub = menu->addMenu(QString::fromUtf8(category.name));
    for (size_t i = 0; i < category.pairs.size(); ++i) {
      if (i > 0) sub->addSeparator();
      // Each pair takes two ids. In a category starting at 200 the third pair has i = 2 and gets
      // 204 for the Japanese phrase and 205 for the English one.
      const int id = category.firstId + static_cast<int>(i) * 2;
      for (int n : {id, id + 1}) {
        // "&" would be taken for a mnemonic.
        QString label = FromCp932(PhraseText(resource, n).value_or(std::string()));
        label.replace('&', QStringLiteral("&&"));
        QAction* a = sub->addAction(label);
        a->setData(n);
      }
    }
  }
  return menu;
}

void CTallupsDlg::OpenPhraseMenu(int resource) {
  QMenu* menu = MakePhraseMenu(resource);
  QAbstractButton* button = Button(resource == kQuickReplyMenu ? kIdQuickReply : kIdQuickReference);
  activateWindow();
  const QPoint at = button->mapToGlobal(QPoint(button->width(), 0));
  QAction* chosen = menu->exec(at);
  // The id is read before the menu is deleted, since the chosen action belongs to the menu and
  // goes with it. Closing the menu without a choice gives 0, and no command runs.
  const int id = chosen ? chosen->data().toInt() : 0;
  input_->FocusInput();
  delete menu;
  if (id) OnCommand(id);
}

// Logs the chosen phrase as the source and its partner as the translation, without using the
// engines or changing direction_. An id without an item, such as one in a gap, does nothing; the
// empty check also protects the read of chosen[0].
void CTallupsDlg::PickPhrase(unsigned id, unsigned menuResource) {
  const std::optional<std::string> chosenText =
      PhraseText(static_cast<int>(menuResource), static_cast<int>(id));
  if (!chosenText || chosenText->empty()) return;
  std::string chosen = *chosenText;
  // In code page 932 a Japanese character starts with a byte of 0x80 or more and ASCII lies below,
  // so the first byte tells the side. The partner is then one id up from a Japanese phrase or one
  // down from an English one: 204 leads to 205, and 205 back to 204.
  const bool japanese = static_cast<unsigned char>(chosen[0]) >= 0x80;
  std::string partner =
      PhraseText(static_cast<int>(menuResource), static_cast<int>(japanese ? id + 1 : id - 1))
          .value_or(std::string());
  StripBracketNotes(chosen);
  StripBracketNotes(partner);
  AppendLog(japanese ? kJapaneseToEnglish : kEnglishToJapanese, chosen, partner);
}

// Shows the settings of both engines in one property frame. haveEj and haveJe record which page
// list was obtained: the frame needs both, while the release at the end covers just those that
// were fetched, also when the second call throws.
void CTallupsDlg::OnSettings(QWidget* parent, QPoint at, const char* caption) {
  if (!ejReady_ || !jeReady_) return;
  input_->SetImeMode(0);
  com::IUnknown* ejObject = nullptr;
  com::IUnknown* jeObject = nullptr;
  com::CAUUID ejPages{}, jePages{};
  bool haveEj = false, haveJe = false;
  try {
    ejEngine_.vzSpecifyPropertyPages(&ejObject, &ejPages);
    haveEj = true;
    jeSettings_->tzSpecifyPropertyPages(&jeObject, &jePages);
    haveJe = true;
  } catch (long hr) {
    std::string text;
    shell::FormatComError(nullptr, nullptr, static_cast<com::HRESULT>(hr), "CTallupsDlg::OnSettings() #1",
                          text);
    ui::MessageBox(this, FromCp932(text), QString(), ui::MB_OK);
  }
  if (haveEj && haveJe) {
    std::vector<com::CLSID> pages;
    // Only the first page of the English-to-Japanese engine is taken, but all of the other's:
    // lists of 3 and 2 make a frame of 3 pages.
    if (ejPages.cElems > 0) pages.push_back(ejPages.pElems[0]);
    for (com::ULONG i = 0; i < jePages.cElems; ++i) pages.push_back(jePages.pElems[i]);
    com::IUnknown* objects[] = {ejObject, jeObject};
    ui::NativeWindow* owner = parent ? ui::NativeWindow::Of(parent) : nullptr;
    const std::u16string title = platform::text::Cp932ToUtf16(caption ? caption : "");
    const com::HRESULT hr = ui::OleCreatePropertyFrame(
        owner ? owner->Handle() : platform::win::HWND_NULL, static_cast<com::UINT>(at.x()),
        static_cast<com::UINT>(at.y()), title.c_str(), 2, objects, static_cast<com::ULONG>(pages.size()),
        pages.data(), 0, 0, nullptr);
    if (com::FAILED(hr)) {
      std::string text;
      shell::FormatComError(nullptr, nullptr, hr, "CTallupsDlg::OnSettings() #2", text);
      ui::MessageBox(this, FromCp932(text), QString(), ui::MB_OK);
    }
  }
  // The lists may be released only now, after the frame has closed and the ids have been copied
  // into `pages`.
  if (haveEj) ejEngine_.vzReleasePropertyPages(&ejPages);
  if (haveJe) jeSettings_->tzReleasePropertyPages(&jePages);
  input_->FocusInput();
}

// Takes the new state from the button, so the button must have flipped before this runs. A click
// does that by itself; the key command does it in OnCommand. Switching off also stops speech in
// progress.
void CTallupsDlg::SpeakToggle() {
  speak_ = buttons_[kIdSpeak]->isChecked() ? 1 : 0;
  SetButtonIcon(kIdSpeak, speak_ ? kIconSpeaking : kIconSilent);
  input_->FocusInput();
  if (speak_ == 0 && speech_) speech_->TTSStop();
}

// The input's selection wins when the input was noted as focused and has one; otherwise the log's
// selection is looked up.
void CTallupsDlg::DictionaryLookup() {
  std::string text;
  if (Flags().inputHadFocus && input_->hasSelectedText())
    text = Utf8ToCp932(input_->selectedText().toStdString());
  else
    text = log_->GetSelText();
  OpenDictionaryBrowser(browser_, text);
}

void CTallupsDlg::OpenDictionaryBrowser(int which, const std::string& text) {
  interp::OpenDictionaryBrowser(which, text);
}

// The check marks show the current choice: 1 is the translation dictionary, any other value
// Scrivel. The caller deletes the menu.
QMenu* CTallupsDlg::MakeBrowserMenu() {
  auto* menu = new QMenu(QStringLiteral("SelBrowser"), this);
  QAction* translation = menu->addAction(QString::fromUtf8("翻訳辞書(&L)..."));
  translation->setData(kCmdBrowserTranslation);
  QAction* scrivel = menu->addAction(QString::fromUtf8("Scrivel辞書(&G)...."));
  scrivel->setData(kCmdBrowserScrivel);
  translation->setCheckable(true);
  scrivel->setCheckable(true);
  translation->setChecked(browser_ == 1);
  scrivel->setChecked(browser_ != 1);
  return menu;
}

// As in OpenPhraseMenu, the id outlives the menu. The command it leads to both stores the choice
// and opens the chosen browser.
void CTallupsDlg::ChooseBrowserMenu() {
  QMenu* menu = MakeBrowserMenu();
  QAbstractButton* button = Button(kIdChooseBrowser);
  QAction* chosen = menu->exec(button->mapToGlobal(QPoint(button->width(), 0)));
  const int id = chosen ? chosen->data().toInt() : 0;
  delete menu;
  input_->FocusInput();
  if (id) OnCommand(id);
}

void CTallupsDlg::ShowAbout() {
  CAboutDlg about(this);
  about.DoModal();
}

void CTallupsDlg::OnSysCommand(int id) {
  switch (id) {
    case kCmdAbout:
      ShowAbout();
      break;
    case kCmdHelp:
      ShowHelp(this);
      break;
    case kScMaximize:
      ChooseSize(3);
      break;
    case kScMinimize:
      // Exactly one of the two entries is usable at a time, so they swap here and swap back on
      // restore.
      for (QAction* a : systemMenu_.actions()) {
        if (a->data().toInt() == kScMinimize) a->setEnabled(false);
        if (a->data().toInt() == kScRestore) a->setEnabled(true);
      }
      showMinimized();
      break;
    case kScRestore:
      for (QAction* a : systemMenu_.actions()) {
        if (a->data().toInt() == kScMinimize) a->setEnabled(true);
        if (a->data().toInt() == kScRestore) a->setEnabled(false);
      }
      showNormal();
      break;
    case kScClose:
      OnCancel();
      break;
    default:
      break;
  }
}

// Phrase ids are tested before the switch, so no other command may use a number inside a book's
// range. Most actions have two ids, one for the button and one for the key or menu entry, and both
// lead to the same method.
void CTallupsDlg::OnCommand(int id) {
  if (const int book = PhraseMenuOfCommand(id))
    return PickPhrase(static_cast<unsigned>(id), static_cast<unsigned>(book));
  switch (id) {
    case kCmdTranslate:
      return Translate();
    case kCmdClose:
      return OnCancel();
    case kIdQuickReply:
    case kCmdQuickReply:
      return OpenPhraseMenu(kQuickReplyMenu);
    case kIdQuickReference:
    case kCmdQuickReference:
      return OpenPhraseMenu(kQuickReferenceMenu);
    case kIdSettings:
    case kCmdSettings:
      return OnSettings(this, QPoint(10, 10), Utf8ToCp932("翻訳").c_str());
    case kCmdSpeak:
      // The key flips the button first, also while it is disabled or hidden.
      buttons_[kIdSpeak]->setChecked(!buttons_[kIdSpeak]->isChecked());
      [[fallthrough]];
    case kIdSpeak:
      return SpeakToggle();
    case kIdSpeechSettings:
    case kCmdSpeechSettings:
      if (speech_) speech_->TTSSetProperty();
      return;
    case kIdLookup:
    case kCmdLookup:
      return DictionaryLookup();
    case kIdChooseBrowser:
    case kCmdChooseBrowser:
      return ChooseBrowserMenu();
    case kCmdBrowserTranslation:
    case kCmdBrowserScrivel:
      // Choosing a browser also looks up the current selection in it at once.
      browser_ = id == kCmdBrowserTranslation ? 1 : 0;
      SetButtonIcon(kIdLookup, browser_ ? kIconLookupBoth : kIconLookupScrivel);
      return DictionaryLookup();
    case kIdQuickRefProgram:
    case kCmdQuickRefProgram:
      // The key's shortcut works whatever state the button is in, so the command checks the button
      // itself.
      if (Button(kIdQuickRefProgram)->isEnabled()) OpenQuickReference(this);
      return;
    case kIdHelp:
    case kCmdHelpKey:
    case kCmdHelp:
      return ShowHelp(this);
    case kIdSmall:
    case kCmdSmall:
      return ChooseSize(1);
    case kIdStandard:
    case kCmdStandard:
      return ChooseSize(2);
    case kIdLarge:
    case kCmdLarge:
      return ChooseSize(3);
    case kCmdLogFont:
      return log_->OnLogCommand(kLogFont);
    default:
      return;
  }
}

// size_ is set before the rest because UpdateSizeButtons and SetClientHeight read it, the latter
// to pick the background. ApplySize does the same layout for a size already stored, and leaves the
// focus alone.
void CTallupsDlg::ChooseSize(int size) {
  size_ = size;
  UpdateSizeButtons();
  const WindowSize& s = SizeOf(size_);
  SetClientHeight(s.clientHeight);
  MoveExitButton(s.closeTop);
  MoveChildToY(log_, s.logBottom);
  input_->FocusInput();
}

void CTallupsDlg::ApplySize() {
  const WindowSize& s = SizeOf(size_);
  UpdateSizeButtons();
  SetClientHeight(s.clientHeight);
  MoveExitButton(s.closeTop);
  MoveChildToY(log_, s.logBottom);
}

// Qt does not let the checked button of an exclusive group be switched off directly; the old one
// goes off when the chosen one is checked.
void CTallupsDlg::UpdateSizeButtons() {
  for (const SizeButton& b : SizeButtons()) {
    QAbstractButton* button = Button(b.id);
    const bool chosen = SizeOf(size_).value == b.size;
    button->setChecked(chosen);
    SetButtonIcon(b.id, chosen ? b.chosenIcon : b.icon);
  }
}

// The picture is loaded again only when the size calls for another one or none is held. After a
// failed load the pixmap stays null, paintEvent draws nothing and the next call tries again.
void CTallupsDlg::SetClientHeight(int height) {
  setFixedHeight(height);
  if (background_.isNull() || backgroundId_ != SizeOf(size_).background) {
    backgroundId_ = SizeOf(size_).background;
    QImage image;
    LogicalPalette palette;
    background_ = LoadDibWithPalette(PictureResource(backgroundId_), image, palette)
                      ? QPixmap::fromImage(image)
                      : QPixmap();
  }
  update();
}

void CTallupsDlg::MoveExitButton(int top) {
  QAbstractButton* close = Button(kIdClose);
  close->move(close->x(), top);
}

// Keeps the top and moves the bottom edge: a top of 40 and a bottom of 300 give a height of 260.
void CTallupsDlg::MoveChildToY(QWidget* child, int bottom) {
  if (!child) return;
  const QRect r = child->geometry();
  child->setGeometry(r.left(), r.top(), r.width(), bottom - r.top());
}

QRect CTallupsDlg::LogRectangle() const {
  const Rect r = LogRect(size_);
  // Rect ends one past its last pixel, while a QRect made from two points includes both, hence the
  // - 1. Left 10 and right 110 become 10 to 109, still 100 wide.
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Runs before ApplySize, when the window does not yet have the height of the stored size; that is
// why the bottom edge is worked out from SizeOf and not from the window.
void CTallupsDlg::LoadSettings() {
  const ui::Profile profile(kProfileName);
  settings_ = interp::LoadSettings(profile);
  autoDirection_ = settings_.autoChange;
  speak_ = settings_.speak;
  size_ = settings_.size;
  // The stored rectangle's corner; the size comes from the dialog and its size setting.
  ui::WindowPlacement placement;
  placement.normal = settings_.rect;
  placement.normal.right = placement.normal.left + width();
  placement.normal.bottom = placement.normal.top + SizeOf(size_).clientHeight;
  // Only the position is wanted here; showing the window is left to the dialog's normal start.
  placement.showCmd = ui::SW_HIDE;
  ui::SetWindowPlacement(this, placement);
}

// Writes into the settings_ that were loaded, so fields the dialog does not touch go back
// unchanged.
void CTallupsDlg::SaveSettings() {
  ui::Profile profile(kProfileName);
  settings_.autoChange = autoDirection_;
  settings_.speak = speak_;
  settings_.size = size_;
  const ui::WindowPlacement placement = ui::GetWindowPlacement(this);
  settings_.rect = placement.normal;
  interp::SaveSettings(profile, settings_);
}

void CTallupsDlg::SaveLog() {
  // Nothing was logged yet, so the log holds only the placeholder. Emptying it makes the blank
  // test below succeed, and the user is not asked to save it.
  if (firstEntry_) log_->Text().SetText("");
  if (saveLogPrompt_ == 0 || log_->IsBlank()) return;
  if (ui::MessageBox(this, QString::fromUtf8(kSaveLogQuestion), QString(),
                     ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  ui::FileDialogRequest request;
  request.open = false;
  request.defaultExtension = QStringLiteral("txt");
  request.fileName = QStringLiteral("Log.txt");
  request.flags = ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT;
  request.filter = QString::fromUtf8("Text File(*.txt)|*.txt|すべてのファイル (*.*)|*.*||");
  const ui::FileDialogResult result = ui::CommonDialogs::Current().ChooseFile(this, request);
  if (!result.ok || result.Path().isEmpty()) return;
  const std::string path = result.Path().toStdString();
  if (!log_->SaveToFile(path)) {
    // Said aloud: a conversation the user believes saved is lost otherwise.
    ui::MessageBox(this, QString::fromUtf8("ログを保存できませんでした。\n%1").arg(result.Path()), QString(),
                   ui::MB_OK | ui::MB_ICONEXCLAMATION);
  }
}

void CTallupsDlg::OnCancel() { EndDialog(ui::IDCANCEL); }

// The clean-up runs before the dialog closes, while the log and the window position can still be
// read. destroyed_ is set first because OnDestroy may open message boxes, and a second close
// during one must not start it again.
void CTallupsDlg::done(int code) {
  if (created_ && !destroyed_) {
    destroyed_ = true;
    OnDestroy();
  }
  Dialog::done(code);
}

// The log and the settings are saved before anything is shut down. Each terminate call is guarded
// by its ready flag, so a part that never started is not ended, and the pointers are nulled for
// the destructor.
void CTallupsDlg::OnDestroy() {
  SaveLog();
  SaveSettings();
  if (speechReady_ && speech_) speech_->TTSTerminate();
  if (ejReady_) ejEngine_.vzTerminate();
  ejReady_ = false;
  if (jeReady_) {
    jeEngine_->tzTerminate();
    delete jeEngine_;
    jeEngine_ = nullptr;
    jeSettings_->tzTerminate();
    delete jeSettings_;
    jeSettings_ = nullptr;
  }
  jeReady_ = false;
  speech_ = nullptr;
}

void CTallupsDlg::keyPressEvent(QKeyEvent* event) {
  // Escape never closes the dialog.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Alt+Space opens the dialog's own system menu at its top left corner, as this is the menu that
  // holds Help and About.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
    systemMenu_.popup(mapToGlobal(QPoint(0, 0)));
    event->accept();
    return;
  }
  Dialog::keyPressEvent(event);
}

void CTallupsDlg::paintEvent(QPaintEvent* event) {
  if (!background_.isNull()) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
  }
  Dialog::paintEvent(event);
}

void CTallupsDlg::changeEvent(QEvent* event) {
  // A maximize from outside chooses the large size instead.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) &&
      !handlingMaximize_) {
    // Removing the maximized state sends another state change while this one is still being
    // handled; the flag keeps that from choosing the size again.
    handlingMaximize_ = true;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    ChooseSize(3);
    handlingMaximize_ = false;
  }
  Dialog::changeEvent(event);
}

bool CTallupsDlg::event(QEvent* event) {
  // Help and context-menu requests sent to the dialog itself are ignored.
  if (event->type() == QEvent::WhatsThis || event->type() == QEvent::ContextMenu) {
    event->accept();
    return true;
  }
  return Dialog::event(event);
}

}  // namespace interp
