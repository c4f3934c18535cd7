/*
 * Builds a frame round one text model: the view sends the user's edits to it, the commands change
 * it directly, and its signals drive the byte count and the refusal notice. The constructor fills
 * and protects the text before it connects these signals, and defines the commands before the bars
 * that show them. Greeting, text size, toolbar state and window placement are read from the
 * profile at construction; the size is written whenever it is applied, the greeting when its
 * dialog is accepted, the rest on closing.
 */
#include "platform/ui/sample/sample_frame.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/com/activation.h"
#include "platform/ui/application.h"
#include "platform/ui/help.h"
#include "platform/ui/icons.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/property_frame.h"
#include "platform/ui/rich_text_view.h"
#include "platform/ui/sample/sample_dialog.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text.h"
#include "platform/ui/tool_bar.h"

namespace platform::ui::sample {

namespace {

constexpr COLORREF kProtectedColor = 0x00A00000;  // BGR: a dark blue

Profile& ProfileOr(Profile* profile) { return profile ? *profile : Application::Instance()->GetProfile(); }

}  // namespace

std::string SampleFrame::FirstText() {
  return ToCp932(
      QStringLiteral("この行は自由に書き換えられます。\r\n【この括弧の中は保護されています】\r\n"));
}

SampleFrame::SampleFrame(Profile* profile)
    : Frame(FrameKind::kNormal), profile_(ProfileOr(profile)), settings_(SampleSettings::create()) {
  setWindowTitle(QString::fromUtf16(kCaption));
  setWindowIcon(Icon("quorel"));
  greeting_ = FromCp932(profile_.GetString(kSettingsSection, kGreetingEntry, ""));
  if (greeting_.isEmpty()) greeting_ = QString::fromUtf16(kDefaultGreeting);

  view_ = new RichTextView(text_, this);
  setCentralWidget(view_);
  text_.SetText(FirstText());
  // The second line is protected, in its own colour, as the editors mark their locked pairs.
  const std::string& first = text_.Text();
  // The first line is 16 two-byte characters, so its CR LF is at 32 and the second line starts at
  // 34; its 17 characters end at 68, and [34, 68) leaves the line end unprotected.
  size_t second = first.find("\r\n") + 2;
  text_.SetCharFormat(static_cast<int>(second), static_cast<int>(first.find("\r\n", second)),
                      CharFormat{CFE_PROTECTED, kProtectedColor}, CFM_PROTECTED | CFM_COLOR);
  // Otherwise undo could take the protection off again, and the opening text would count as a
  // change.
  text_.EmptyUndoBuffer();
  text_.SetModified(false);
  // Refusing here does not silence the change: the model still emits Refused, which ShowRefusal
  // answers.
  text_.SetProtectedHandler([this](const ProtectedChange&) { return false; });
  connect(&text_, &RichText::Refused, this, &SampleFrame::ShowRefusal);

  settings_->textSize = profile_.GetInt(kSettingsSection, kTextSizeEntry, settings_->textSize);
  settings_->changed = [this](int32_t points) { ApplyTextSize(points); };
  ApplyTextSize(settings_->textSize);

  MakeCommands();
  MakeBars();
  resize(640, 420);
  RestorePlacement(profile_, kSettingsSection, kPlacementEntry);
}

SampleFrame::~SampleFrame() {
  // The callback captures this frame, while the reference-counted settings object may be held
  // elsewhere after the frame is gone.
  settings_->changed = nullptr;
  // The view shows the model's document: it goes before the model does.
  delete view_;
  if (pageCookie_) com::CoRevokeClassObject(pageCookie_);
}

void SampleFrame::MakeCommands() {
  CommandTable& c = Commands();
  c.Action(ID_INSERT_GREETING, "挨拶を挿入(&G)\tCtrl+G");
  c.Action(ID_CLEAR_TEXT, "すべて消去(&C)");
  c.Action(ID_GREETING_OPTIONS, "挨拶の設定(&O)...");
  c.Action(ID_PROPERTIES, "プロパティ(&P)...");
  c.Action(ID_WRAP, "ウィンドウ幅で折り返す(&W)");
  c.Action(ID_APP_ABOUT, "バージョン情報(&A)...");
  c.Action(ID_APP_EXIT, "終了(&X)");
  c.Action(ID_HELP_INDEX, "目次(&C)");

  c.OnCommand(ID_INSERT_GREETING, [this] { InsertGreeting(); });
  c.OnCommand(ID_CLEAR_TEXT, [this] { ClearText(); });
  c.OnUpdate(ID_CLEAR_TEXT, [this](CommandUi& ui) { ui.Enable(text_.Length() > 0); });
  c.OnCommand(ID_GREETING_OPTIONS, [this] { OpenGreetingOptions(); });
  c.OnCommand(ID_PROPERTIES, [this] { OpenProperties(); });
  c.OnUpdate(ID_PROPERTIES, [this](CommandUi& ui) { ui.Enable(properties_ == nullptr); });
  c.OnCommand(ID_WRAP, [this] { view_->SetWordWrap(!view_->WordWrap()); });
  c.OnUpdate(ID_WRAP, [this](CommandUi& ui) { ui.SetCheck(view_->WordWrap() ? 1 : 0); });
  c.OnCommand(ID_APP_ABOUT, [this] {
    MessageBox(this, "Quorel GUI 見本\nplatform/ui の部品をひととおり示します。",
               QString::fromUtf16(kCaption), MB_OK | MB_ICONINFORMATION);
  });
  c.OnCommand(ID_APP_EXIT, [this] { close(); });
  c.OnCommand(ID_HELP_INDEX, [this] { WinHelp(this, "ui_sample.hlp", HELP_CONTENTS); });
}

void SampleFrame::MakeBars() {
  CommandTable& c = Commands();
  editMenu_ = nullptr;
  BuildMenuBar(
      menuBar(),
      {{0, "ファイル(&F)", {{ID_PROPERTIES, ""}, {0, ""}, {ID_APP_EXIT, ""}}},
       {0, "編集(&E)", {{ID_INSERT_GREETING, ""}, {ID_CLEAR_TEXT, ""}, {0, ""}, {ID_GREETING_OPTIONS, ""}}},
       {0, "表示(&V)", {{ID_WRAP, ""}}},
       {0, "ヘルプ(&H)", {{ID_HELP_INDEX, ""}, {0, ""}, {ID_APP_ABOUT, ""}}}},
      c);
  // The menu is found by its caption, which must match the table above exactly; otherwise
  // editMenu_ stays null.
  for (QAction* a : menuBar()->actions())
    if (a->menu() && a->text() == "編集(&E)") editMenu_ = a->menu();

  tools_ = new ToolBar("標準", c, this);
  tools_->setObjectName("standard");
  tools_->SetButtons({{ID_INSERT_GREETING, "挨拶", "挨拶を挿入", "new"},
                      {ID_CLEAR_TEXT, "消去", "すべて消去", "stop"},
                      {0, {}, {}, {}},
                      {ID_PROPERTIES, "設定", "プロパティ", "settings"},
                      {ID_HELP_INDEX, "ヘルプ", "ヘルプの目次", "help"}},
                     {ID_INSERT_GREETING, ID_CLEAR_TEXT, 0, ID_PROPERTIES, ID_HELP_INDEX});
  tools_->LoadState(profile_, kSettingsSection, kToolBarEntry);
  addToolBar(tools_);

  status_ = new StatusBar(this);
  status_->SetPanes({"9999 バイト"});
  setStatusBar(status_);
  status_->SetMessage("レディ");
  auto count = [this] { status_->SetPaneText(1, QString("%1 バイト").arg(text_.Length())); };
  connect(&text_, &RichText::Changed, this, count);
  // The text was set before this connection, so the first count is made by hand.
  count();
}

void SampleFrame::InsertGreeting() {
  std::string bytes = ToCp932(greeting_) + (newLine_ ? "\r\n" : "");
  // ReplaceSel returns false when protection refuses the change, for example with the caret at
  // byte 38 of the opening text. Then inserted_ stays as it is and the message from ShowRefusal is
  // left standing.
  if (text_.ReplaceSel(bytes)) {
    ++inserted_;
    status_->SetMessage("挨拶を挿入しました。");
  }
}

void SampleFrame::ClearText() {
  // Any answer but yes leaves the text alone; after yes there is no way back, because SetText
  // keeps no undo step.
  if (MessageBox(this, QString::fromUtf16(kClearQuestion), QString::fromUtf16(kCaption),
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The protected run goes too: clearing is the program's act, not an edit of the user's.
  text_.SetText("");
  status_->SetMessage("消去しました。");
}

int SampleFrame::OpenGreetingOptions(bool modal) {
  auto* d = new SampleDialog(this);
  d->greeting = greeting_;
  d->newLine = newLine_;
  // This reads the dialog's fields, so it must run while d lives: on accepted when modeless,
  // before the delete when modal.
  auto take = [this, d] {
    greeting_ = d->greeting;
    newLine_ = d->newLine;
    profile_.WriteString(kSettingsSection, kGreetingEntry, ToCp932(greeting_));
  };
  if (!modal) {
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::accepted, this, take);
    d->Create();
    // Here IDOK means only that the dialog was opened, not that the user accepted it.
    return IDOK;
  }
  int code = d->DoModal();
  if (code == IDOK) take();
  delete d;
  return code;
}

void SampleFrame::OpenProperties(bool modal) {
  if (properties_) return;
  // The page class is registered at the first opening and kept until the destructor; a failed
  // attempt leaves 0, so the next opening tries again.
  if (!pageCookie_ && com::FAILED(RegisterSamplePage(&pageCookie_))) pageCookie_ = 0;
  auto* frame = new PropertyFrame(this, QString::fromUtf16(kPropertiesCaption));
  com::IUnknown* objects[] = {static_cast<ISampleSettings*>(settings_.get())};
  if (com::FAILED(frame->Load({objects[0]}, {kSamplePageClsid}))) {
    delete frame;
    MessageBox(this, "設定のページを開けませんでした。", QString::fromUtf16(kCaption), MB_OK | MB_ICONERROR);
    return;
  }
  properties_ = frame;
  // Modal or not, the frame ends in destroyed, which clears the pointer so that it can be opened
  // again.
  connect(frame, &QObject::destroyed, this, [this] { properties_ = nullptr; });
  if (!modal) {
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    return;
  }
  frame->exec();
  delete frame;
}

// Runs at construction and again through the settings' changed callback, writing the size to the
// profile either way. Model and view get the same font, so only the point size differs from the
// view's previous one.
void SampleFrame::ApplyTextSize(int points) {
  QFont f = view_->font();
  f.setPointSize(points);
  text_.SetFont(f);
  view_->setFont(f);
  profile_.WriteInt(kSettingsSection, kTextSizeEntry, points);
}

void SampleFrame::ShowRefusal(const ProtectedChange&) {
  ++refusals_;
  status_->SetMessage(QString::fromUtf16(kProtectedRefusal));
  MessageBeep(MB_ICONEXCLAMATION);
}

void SampleFrame::closeEvent(QCloseEvent* event) {
  // Saved before the base class handles the event, while the frame and toolbar are still as the
  // user left them.
  SavePlacement(profile_, kSettingsSection, kPlacementEntry);
  tools_->SaveState(profile_, kSettingsSection, kToolBarEntry);
  Frame::closeEvent(event);
}

}  // namespace platform::ui::sample
