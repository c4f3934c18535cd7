/*
 * Supplies the J-to-E build's share of the desk frame: its constants, its menu and tool bar
 * tables, and the handlers of its own commands. The tables describe the full set; what depends on
 * an installed companion is then removed or added. BuildOwnMenus loads the phrase collection into
 * phrases_, and the handlers wired by WireOwnCommands later index that same vector by command
 * number, so its order must not change while the menu exists.
 */
#include "editor/tzdesk/main_frame.h"

#include <filesystem>

#include "platform/com/activation.h"
#include "platform/ui/text.h"

namespace editor::tzdesk {

namespace {

QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// Filled by position, so the order must match DeskBuild. The last two entries take the numbers
// directly after ID_SPEAK_JE, which are therefore in use too.
constexpr DeskBuild kBuild{
    Direction::kJToE, "Tirun！翻訳エディタ", "tzdesk.hlp", ID_BROWSER_VTLEXVIEW_JE, ID_BROWSER_SCRIVEL_JE,
    ID_SETTINGS_JE,   ID_AMBIGUITY_JE,       ID_SPEAK_JE,  ID_SPEAK_JE + 1,         ID_SPEAK_JE + 2};

// The entry with number 0 and a null text ends the list; it must stay last, because ToolBarLabels
// hands out a bare pointer without a count.
const shell::ToolBarLabel kLabels[] = {
    {ID_FILE_OPEN, "開く"},
    {ID_FILE_SAVE_AS, "保存"},
    {ID_EDIT_CUT, "切り取り"},
    {ID_EDIT_COPY, "コピー"},
    {ID_EDIT_PASTE, "貼り付け"},
    {ID_MARK_SENTENCES, "文末設定"},
    {ID_TRANSLATE, "翻訳"},
    {ID_TRANSLATE_ALL_JE, "全文翻訳"},
    {ID_TRANSLATE_STOP, "中止"},
    {ID_SHOW_LINK, "対応語"},
    {ID_REPLACE_WORD, "別訳語"},
    {ID_DICTIONARY_LOOKUP, "辞書引き"},
    {ID_CHECK_TRANSLATION_JE, "英和翻訳"},
    {ID_SPEAK_JE, "読み上げ"},
    {ID_HELP_CONTENTS, " ヘルプ "},
    {0, nullptr},
};

}  // namespace

CMainFrame::CMainFrame(const CompanionProbe& companions, QWidget* parent)
    : CDeskFrame(kBuild, companions, parent), phrasePath_(PhraseCollectionPath()) {}

CMainFrame::~CMainFrame() = default;

// The collection lies beside the program: for /opt/desk/editor the result is /opt/desk/ followed
// by kPhraseCollectionTitle. That constant is also the menu's caption, so changing it changes the
// file looked for as well.
std::string CMainFrame::PhraseCollectionPath() {
  const std::filesystem::path program(platform::com::programPath());
  return (program.parent_path() / kPhraseCollectionTitle).string();
}

// The order of the menus matters. BuildOwnMenus reaches the translation menu as BarMenu(3),
// counting File, Edit and View as 0 to 2, and puts its own menus before the last one, which is
// Help.
std::vector<platform::ui::MenuItem> CMainFrame::MenuLayout() const {
  using platform::ui::MenuItem;
  // A separator has number 0 and no text; the top-level menus also have number 0 but carry a title
  // and children.
  const MenuItem sep{0, {}};
  // Five consecutive numbers start here: four colours, then at +4 the command that restores them.
  const int colors = CREVevaView::kColorFirstId;
  return {
      // Sending the document by mail has no mail system to go to here: the File menu has no such item.
      {0,
       T("ファイル(&F)"),
       {{ID_FILE_OPEN, T("開く(&O)...\tCtrl+O")},
        {ID_FILE_SAVE_AS, T("名前を付けて保存(&A)...")},
        sep,
        {ID_FILE_PRINT, T("印刷(&P)...\tCtrl+P")},
        {ID_FILE_PRINT_PREVIEW, T("印刷プレビュー(&V)")},
        sep,
        {ID_APP_EXIT, T("アプリケーションの終了(&X)")}}},
      {0,
       T("編集(&E)"),
       {{ID_EDIT_UNDO, T("元に戻す(&U)\tCtrl+Z")},
        sep,
        {ID_EDIT_CUT, T("切り取り(&T)\tCtrl+X")},
        {ID_EDIT_COPY, T("コピー(&C)\tCtrl+C")},
        {ID_EDIT_PASTE, T("貼り付け(&P)\tCtrl+V")},
        {ID_EDIT_CLEAR_ALL, T("すべてクリア(&L)")},
        sep,
        {ID_COPY_SOURCE, T("和文をコピー(&J)")},
        {ID_COPY_TARGET, T("英文をコピー(&E)")},
        {ID_CLEAR_SOURCE, T("和文を消去(&M)")},
        {ID_CLEAR_TARGET, T("英文を消去(&N)")},
        sep,
        {ID_EDIT_SELECT_ALL, T("すべて選択(&A)\tCtrl+A")},
        sep,
        {ID_EDIT_FIND, T("検索(&F)...\tCtrl+F")},
        {ID_EDIT_REPEAT, T("次を検索(&X)\tF3")},
        {ID_EDIT_REPLACE, T("置換(&R)...\tCtrl+H")}}},
      {0,
       T("表示(&V)"),
       {{ID_VIEW_TOOLBAR, T("ツール バー(&T)")},
        {ID_VIEW_STATUS_BAR, T("ステータス バー(&S)")},
        sep,
        {ID_DISPLAY_PAIRS, T("対訳(&P)")},
        {ID_DISPLAY_TARGET, T("英文のみ(&E)")},
        {ID_DISPLAY_SOURCE, T("和文のみ(&J)")},
        sep,
        {colors, T("背景の色(&B)...")},
        {colors + 1, T("通常のテキストの色(&N)...")},
        {colors + 2, T("アクティブ文の色(&A)...")},
        {colors + 3, T("対応する語の色(&W)...")},
        {colors + 4, T("色を元に戻す(&D)")},
        sep,
        {CREVevaView::kWordWrapId, T("折り返し(&R)")},
        {ID_FONT, T("フォント(&F)...")}}},
      {0,
       T("翻訳(&T)"),
       {{ID_MARK_SENTENCES, T("文末を設定(&M)")},
        {ID_TRANSLATE, T("翻訳(&T)\tCtrl+T")},
        {ID_TRANSLATE_ALL_JE, T("全文翻訳(&A)")},
        {ID_TRANSLATE_STOP, T("翻訳の中止(&S)")},
        sep,
        {ID_SHOW_LINK, T("対応する語を表示(&L)\tCtrl+M")},
        {ID_REPLACE_WORD, T("別訳語に置換(&R)\tCtrl+R")},
        sep,
        {ID_DICTIONARY_LOOKUP, T("選択された単語で辞書引き(&D)...\tCtrl+D")},
        {ID_CHECK_TRANSLATION_JE, T("選択されている範囲の文を英和翻訳(&K)")},
        sep,
        {ID_USER_DICTIONARY_JE, T("ユーザ辞書の編集(&U)...")},
        {ID_PHRASE_DICTIONARY_JE, T("定型句辞書の編集(&P)...")},
        {ID_SETTINGS_JE, T("翻訳の設定(&O)...")}}},
      {0,
       T("ヘルプ(&H)"),
       {{ID_HELP_CONTENTS, T("目次(&C)")}, sep, {ID_APP_ABOUT, T("バージョン情報(&A)...")}}},
  };
}

// Lists the buttons as if every companion were installed; AdjustToolBar names those to leave out.
std::vector<platform::ui::ToolButton> CMainFrame::ToolButtons() const {
  auto b = [](int id, const char* tip, const char* icon) {
    return platform::ui::ToolButton{id, {}, T(tip), QString::fromLatin1(icon), false, false};
  };
  const platform::ui::ToolButton sep{};
  return {b(ID_FILE_OPEN, "開く", "open"),
          b(ID_FILE_SAVE_AS, "名前を付けて保存", "save"),
          sep,
          b(ID_EDIT_CUT, "切り取り", "cut"),
          b(ID_EDIT_COPY, "コピー", "copy"),
          b(ID_EDIT_PASTE, "貼り付け", "paste"),
          sep,
          b(ID_MARK_SENTENCES, "文末を設定", "find"),
          b(ID_TRANSLATE, "翻訳", "translate"),
          b(ID_TRANSLATE_ALL_JE, "全文翻訳", "translate"),
          b(ID_TRANSLATE_STOP, "翻訳の中止", "stop"),
          sep,
          b(ID_SHOW_LINK, "対応する語を表示", "find"),
          b(ID_REPLACE_WORD, "別訳語に置換", "undo"),
          sep,
          b(ID_DICTIONARY_LOOKUP, "選択された単語で辞書引き (Ctrl+D)", "dictionary"),
          b(ID_CHECK_TRANSLATION_JE, "選択されている範囲の文を英和翻訳", "translate"),
          b(ID_SPEAK_JE, "選択範囲を読み上げ", "quorel"),
          sep,
          b(ID_HELP_CONTENTS, "ヘルプ", "help")};
}

const shell::ToolBarLabel* CMainFrame::ToolBarLabels() const { return kLabels; }

void CMainFrame::AdjustToolBar(shell::ToolBarAdjustment& adjustment) {
  // The shared adjustment knows the E-to-J numbers; these are the J-to-E build's.
  if (!Companions().speech) adjustment.removed.push_back(ID_SPEAK_JE);
  // BuildOwnMenus tests the same companion for the menu item, so button and item come and go
  // together.
  if (!Companions().popupTranslator) adjustment.removed.push_back(ID_CHECK_TRANSLATION_JE);
}

// Needs the menu bar and view_ to exist already, since it edits the one and takes its actions from
// the other's command table. Both new menus go in before Help, so the writing tools come first and
// the phrase collection after them.
void CMainFrame::BuildOwnMenus() {
  const CompanionPresence& now = Companions();
  if (!now.popupTranslator)
    if (QMenu* tools = BarMenu(3)) platform::ui::RemoveMenuItem(tools, ID_CHECK_TRANSLATION_JE);
  // The English-writing tools, when one of them is installed.
  if (now.ambiguityBrowser || now.englishGrammar) {
    std::vector<platform::ui::MenuItem> items;
    if (now.ambiguityBrowser) items.push_back({ID_AMBIGUITY_JE, T("例文を選択し、エディタに挿入(&I)...")});
    if (now.englishGrammar) items.push_back({ID_COMPOSITION_HELP, T("英作文ヘルプを開く(&H)...")});
    QMenu* writing = platform::ui::BuildMenu(items, view_->Commands(), this);
    writing->setTitle(T("Scrivel(&S)"));
    InsertBeforeLastMenu(writing);
  }
  // The phrase collection, when it has records.
  phrases_ = LoadPhraseCollection(phrasePath_);
  // Without records there is no menu, and each phrase command stays disabled because no index is
  // below a size of 0.
  if (phrases_.empty()) return;
  auto* collection = new QMenu(T(kPhraseCollectionTitle) + QStringLiteral("(&N)"), this);
  for (const PhraseSubmenu& group : BuildPhraseMenu(phrases_)) {
    QMenu* submenu = collection->addMenu(platform::ui::FromCp932(group.title));
    for (const PhraseMenuItem& item : group.items) {
      // The command number must be kPhraseFirstCommand plus the record's index in phrases_, since
      // OnPhrase recovers the record by subtraction alone.
      QAction* action = view_->Commands().Action(item.command);
      action->setText(platform::ui::FromCp932(item.text));
      submenu->addAction(action);
    }
    view_->Commands().Attach(submenu);
  }
  InsertBeforeLastMenu(collection);
}

void CMainFrame::WireOwnCommands() {
  using platform::ui::CommandUi;
  platform::ui::CommandTable& t = *commands_;
  t.OnCommand(ID_USER_DICTIONARY_JE, [this] { OpenUserDictionaryEditor(); });
  t.OnCommand(ID_PHRASE_DICTIONARY_JE, [this] { OpenPhraseDictionaryEditor(); });
  t.OnCommand(ID_CHECK_TRANSLATION_JE, [this] {
    if (!view_ || !CheckTranslation(1, view_->GetSelText())) Beep();
  });
  t.OnCommand(ID_COMPOSITION_HELP, [this] {
    if (!StartComponent(kEnglishGrammarProgId, 0, nullptr)) Beep();
  });
  // The whole range is wired once, however many phrases are loaded; the handlers refuse the
  // numbers that have no record.
  t.OnCommandRange(kPhraseFirstCommand, kPhraseCommandLimit - 1, [this](int id) { OnPhrase(id); });
  t.OnUpdateRange(kPhraseFirstCommand, kPhraseCommandLimit - 1, [this](CommandUi& u) {
    // With three phrases loaded, kPhraseFirstCommand + 2 gives 2 and can be enabled, while + 3
    // gives 3 and stays disabled.
    const size_t n = static_cast<size_t>(u.Id() - kPhraseFirstCommand);
    // The size and the view pointer are tested before the view is asked anything. A phrase must
    // not go into the text while a run is working on it.
    u.Enable(n < phrases_.size() && view_ && view_->IsIdle() && view_->Editable());
  });
}

// An empty selection is passed as null, not as an empty string. Only an answer of 1 counts as
// success here, whereas the composition help accepts any nonzero one. The pointer refers to the
// caller's string, a temporary in the menu command, so it is good only during the call.
bool CMainFrame::CheckTranslation(int command, const std::string& text) {
  return StartComponent(kVzpopupProgId, command, text.empty() ? nullptr : &text) == 1;
}

void CMainFrame::OnPhrase(int command) {
  // A number below the first would wrap to a huge unsigned value, so the one size test refuses
  // both ends.
  const size_t n = static_cast<size_t>(command - kPhraseFirstCommand);
  if (!view_ || n >= phrases_.size() || !view_->IsIdle()) {
    Beep();
    return;
  }
  CTextRange range(view_);
  view_->InsertText(PhraseInsertionText(phrases_[n]), kInsertAtSelection, range);
}

}  // namespace editor::tzdesk
