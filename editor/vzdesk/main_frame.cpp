/*
 * Supplies what the shared desk window needs to become the E-to-J editor: the build record given
 * to the base constructor, the menu tree, the buttons and their labels. Menu items and buttons
 * with the same id stand for the same command. The user dictionary item depends on a companion
 * program, so BuildOwnMenus removes it when that is absent, and WireOwnCommands ties its id to
 * RegisterWord.
 */
#include "editor/vzdesk/main_frame.h"

namespace editor {

namespace {

QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// The fields are filled by position, so their order matters. The speech commands take three ids in
// a row: 32842, 32843 and 32844.
constexpr DeskBuild kBuild{
    Direction::kEToJ, "Velza！翻訳エディタ", "vzdesk.hlp", ID_BROWSER_VTLEXVIEW_EJ, ID_BROWSER_SCRIVEL_EJ,
    ID_SETTINGS_EJ,   ID_AMBIGUITY_EJ,       ID_SPEAK_EJ,  ID_SPEAK_EJ + 1,         ID_SPEAK_EJ + 2};

// ToolBarLabels returns this as a bare pointer with no length, so the closing entry with id 0 and
// a null text has to stay last.
const shell::ToolBarLabel kLabels[] = {
    {ID_FILE_OPEN, "開く"},           {ID_FILE_SAVE_AS, "保存"},
    {ID_EDIT_CUT, "切り取り"},        {ID_EDIT_COPY, "コピー"},
    {ID_EDIT_PASTE, "貼り付け"},      {ID_MARK_SENTENCES, "文末設定"},
    {ID_TRANSLATE, "翻訳"},           {ID_TRANSLATE_ALL, "全文翻訳"},
    {ID_TRANSLATE_STOP, "中止"},      {ID_SHOW_LINK, "対応語"},
    {ID_REPLACE_WORD, "別訳語"},      {ID_DICTIONARY_LOOKUP, "辞書引き"},
    {ID_USER_DICTIONARY, "単語登録"}, {ID_SPEAK_EJ, "読み上げ"},
    {ID_HELP_CONTENTS, " ヘルプ "},   {0, nullptr},
};

}  // namespace

CMainFrame::CMainFrame(const CompanionProbe& companions, QWidget* parent)
    : CDeskFrame(kBuild, companions, parent) {}

CMainFrame::~CMainFrame() = default;

const DeskBuild& CMainFrame::Build() { return kBuild; }

std::vector<platform::ui::MenuItem> CMainFrame::MenuLayout() const {
  using platform::ui::MenuItem;
  // Id 0 with no text makes a separator. The top-level menus have id 0 as well, but with a title
  // and items.
  const MenuItem sep{0, {}};
  // The five colour items use consecutive ids, from colors to colors + 4.
  const int colors = CDAZadaView::kColorFirstId;
  // BuildOwnMenus finds the translation menu by its place, index 3 counted from 0, so a menu added
  // or moved before it changes which one is trimmed.
  return {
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
        {ID_COPY_SOURCE, T("英文をコピー(&E)")},
        {ID_COPY_TARGET, T("和文をコピー(&J)")},
        {ID_CLEAR_SOURCE, T("英文を消去(&N)")},
        {ID_CLEAR_TARGET, T("和文を消去(&M)")},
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
        {ID_DISPLAY_TARGET, T("和文のみ(&J)")},
        {ID_DISPLAY_SOURCE, T("英文のみ(&E)")},
        sep,
        {colors, T("背景の色(&B)...")},
        {colors + 1, T("通常のテキストの色(&N)...")},
        {colors + 2, T("アクティブ文の色(&A)...")},
        {colors + 3, T("対応する語の色(&W)...")},
        {colors + 4, T("色を元に戻す(&D)")},
        sep,
        {CDAZadaView::kWordWrapId, T("折り返し(&R)")},
        {ID_FONT, T("フォント(&F)...")}}},
      {0,
       T("翻訳(&T)"),
       {{ID_MARK_SENTENCES, T("文末を設定(&M)")},
        {ID_TRANSLATE, T("翻訳(&T)\tCtrl+T")},
        {ID_TRANSLATE_ALL, T("全文翻訳(&A)")},
        {ID_TRANSLATE_STOP, T("翻訳の中止(&S)")},
        sep,
        {ID_SHOW_LINK, T("対応する語を表示(&L)\tCtrl+M")},
        {ID_REPLACE_WORD, T("別訳語に置換(&R)\tCtrl+R")},
        sep,
        {ID_DICTIONARY_LOOKUP, T("選択された単語で辞書引き(&D)...\tCtrl+D")},
        {ID_USER_DICTIONARY, T("ユーザ辞書に登録(&U)...")},
        sep,
        {ID_SETTINGS_EJ, T("翻訳の設定(&O)...")}}},
      {0,
       T("ヘルプ(&H)"),
       {{ID_HELP_CONTENTS, T("目次(&C)")}, sep, {ID_APP_ABOUT, T("バージョン情報(&A)...")}}},
  };
}

std::vector<platform::ui::ToolButton> CMainFrame::ToolButtons() const {
  // The button's text is left empty here and only its tip is set; the short captions stand in
  // kLabels under the same ids.
  auto b = [](int id, const char* tip, const char* icon, bool dropDown = false) {
    return platform::ui::ToolButton{id, {}, T(tip), QString::fromLatin1(icon), false, dropDown};
  };
  // A button with default values is a separator.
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
          b(ID_TRANSLATE_ALL, "全文翻訳", "translate"),
          b(ID_TRANSLATE_STOP, "翻訳の中止", "stop"),
          sep,
          b(ID_SHOW_LINK, "対応する語を表示", "find"),
          b(ID_REPLACE_WORD, "別訳語に置換", "undo"),
          sep,
          b(ID_DICTIONARY_LOOKUP, "選択された単語で辞書引き (Ctrl+D)", "dictionary"),
          b(ID_USER_DICTIONARY, "ユーザ辞書に登録", "new"),
          b(ID_SPEAK_EJ, "選択範囲を読み上げ", "quorel"),
          sep,
          b(ID_HELP_CONTENTS, "ヘルプ", "help")};
}

const shell::ToolBarLabel* CMainFrame::ToolBarLabels() const { return kLabels; }

void CMainFrame::BuildOwnMenus() {
  // The item is in the layout whatever is installed and is taken out here when the editor for it
  // was not found.
  if (!Companions().userDictionaryEditor)
    if (QMenu* tools = BarMenu(3)) platform::ui::RemoveMenuItem(tools, ID_USER_DICTIONARY);
}

void CMainFrame::WireOwnCommands() {
  commands_->OnCommand(ID_USER_DICTIONARY, [this] {
    // The selected text is the word. A beep tells the user that there was no view or that the
    // dictionary editor did not start.
    if (!view_ || !RegisterWord(view_->GetSelText())) Beep();
  });
}

bool CMainFrame::RegisterWord(const std::string& word) {
  // An empty word is passed as null, so the editor starts with no word given. Only a result of 1
  // counts as started; a component that is not installed gives 0.
  return StartComponent(kVzwordbookProgId, 0, word.empty() ? nullptr : &word) == 1;
}

}  // namespace editor
