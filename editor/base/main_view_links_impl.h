// The main view's word links, alternatives, pop-up menus and display settings (included by
// its header).
#pragma once

#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

#include "editor/base/alternatives_dialog.h"
#include "editor/base/main_translation_view.h"
#include "editor/base/my_color_dialog.h"
#include "platform/ui/application.h"
#include "platform/ui/profile.h"
#include "platform/ui/text.h"

namespace editor {

namespace main_view_detail {

// Both builds keep the view's settings under the same section.
inline constexpr char kViewSection[] = "DAZadaView";
// Menu items keep at most this many characters of a text they take over.
inline constexpr int kMaxItemText = 256;

// A menu item's text showing `text` as it is ("&" is no access key).
inline QString ItemText(const std::string& cp932) {
  // Qt takes a single ampersand as the mark of an access key: "R&D" becomes "R&&D" here and is
  // shown as "R&D".
  return platform::ui::FromCp932(cp932).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The J-to-E alternatives may carry a label in angle brackets before the word.
inline std::string WithoutWordLabel(const std::string& word) {
  // Text without a leading bracket, or without a closing one, comes back unchanged: "<a>bank"
  // gives "bank", while "<bank" stays "<bank".
  if (word.empty() || word.front() != '<') return word;
  const size_t close = word.find('>');
  return close == std::string::npos ? word : word.substr(close + 1);
}

// Null when there is no application object; loading then keeps the current settings and saving
// does nothing.
inline platform::ui::Profile* AppProfile() {
  platform::ui::Application* app = platform::ui::Application::Instance();
  return app ? &app->GetProfile() : nullptr;
}

}  // namespace main_view_detail

// Ties each display and word command to its handler and its state. The items for alternatives
// depend on what PrepareAlternatives last stored in alternatives_ and targetWordText_.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::WireDisplayCommands() {
  platform::ui::CommandTable& t = this->Commands();
  using platform::ui::CommandUi;
  t.OnCommand(ID_SHOW_LINK, [this] { OnShowLink(); });
  t.OnUpdate(ID_SHOW_LINK, [this](CommandUi& u) { u.Enable(CanPairWords()); });
  t.OnCommand(ID_REPLACE_WORD, [this] { OnReplaceWord(); });
  t.OnUpdate(ID_REPLACE_WORD, [this](CommandUi& u) { u.Enable(CanReplaceWord()); });
  t.OnCommand(ID_ALL_CANDIDATES, [this] { OnAllCandidates(); });
  t.OnUpdate(ID_ALL_CANDIDATES, [this](CommandUi& u) { u.Enable(!this->alternatives_.empty()); });
  t.OnCommandRange(ID_ALTERNATIVE_FIRST, ID_ALTERNATIVE_LAST, [this](int id) { OnAlternative(id); });
  t.OnUpdateRange(ID_ALTERNATIVE_FIRST, ID_ALTERNATIVE_LAST, [this](CommandUi& u) {
    const size_t index = static_cast<size_t>(u.Id() - ID_ALTERNATIVE_FIRST);
    u.Enable(index < this->alternatives_.size());
    // Ends here for an item beyond the list, which is disabled by now; reading the word below
    // would run past the vector.
    if (index >= this->alternatives_.size()) return;
    std::string word = this->alternatives_[index];
    // targetWordText_ comes from the view's text, so a label must go before the comparison, or the
    // word in use would not get its check mark.
    if constexpr (kDirection == Direction::kJToE) word = main_view_detail::WithoutWordLabel(word);
    u.SetCheck(word == this->targetWordText_ ? 1 : 0);
  });
  if constexpr (kDirection == Direction::kEToJ) {
    t.OnCommand(ID_REGISTER_SOURCE_WORD, [this] { OnRegisterSourceWord(); });
    t.OnUpdate(ID_REGISTER_SOURCE_WORD, [this](CommandUi& u) { u.Enable(!this->sourceWordText_.empty()); });
  }
  const struct {
    int id;
    int mode;
  } modes[] = {{ID_DISPLAY_PAIRS, 0}, {ID_DISPLAY_TARGET, 2}, {ID_DISPLAY_SOURCE, 1}};
  for (const auto& m : modes) {
    // The mode is copied into the lambda, because `m` is gone when the command runs. The numbers
    // are those SetDisplayMode expects: 0 pairs, 1 source, 2 target.
    t.OnCommand(m.id, [this, mode = m.mode] { SetDisplayMode(mode); });
    t.OnUpdate(m.id, [this, mode = m.mode](CommandUi& u) {
      u.SetCheck(displayMode_ == mode ? 1 : 0);
      u.Enable(this->IsIdle());
    });
  }
  // Four consecutive IDs stand for the background, text, marked and word colours, in the order
  // OnChangeColour uses; the fifth ID resets them.
  for (int which = 0; which < 4; ++which) {
    t.OnCommand(kColorFirstId + which, [this, which] { OnChangeColour(which); });
    t.OnUpdate(kColorFirstId + which, [this](CommandUi& u) { u.Enable(CanChangeColours()); });
  }
  t.OnCommand(kColorFirstId + 4, [this] { OnResetColours(); });
  t.OnUpdate(kColorFirstId + 4, [this](CommandUi& u) { u.Enable(CanChangeColours() && CanResetColours()); });
  t.OnCommand(kWordWrapId, [this] { OnWordWrap(); });
  t.OnUpdate(kWordWrapId, [this](CommandUi& u) {
    u.SetCheck(wordWrap_ ? 1 : 0);
    u.Enable(CanToggleWordWrap());
  });
  t.OnCommand(ID_FONT, [this] { OnFont(); });
  t.OnUpdate(ID_FONT, [this](CommandUi& u) { u.Enable(this->IsIdle()); });
}

// Each current value serves as the fallback for its entry. The settings are applied even without a
// profile, so the view still gets its wrapping, colours and character format.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::LoadDisplaySettings() {
  platform::ui::Profile* profile = main_view_detail::AppProfile();
  if (profile) {
    using main_view_detail::kViewSection;
    auto get = [&](const char* entry, COLORREF current) {
      return static_cast<COLORREF>(profile->GetInt(kViewSection, entry, static_cast<int32_t>(current)));
    };
    this->SetBackColor(get("BackgroundColor", this->GetBackColor()));
    this->SetTextColor(get("ForegroundColor", this->GetTextColor()));
    this->SetMarkedColor(get("ActiveColor", this->GetMarkedColor()));
    this->SetWordColor(get("PairColor", this->GetWordColor()));
    wordWrap_ = profile->GetInt(kViewSection, "WordWrap", wordWrap_);
    fontManager_.Initialize(*profile);
  }
  ApplyWordWrap();
  this->ApplyColors();
  ApplyCharFormat();
}

// Writes the same entries LoadDisplaySettings reads; a name changed in one place must change in
// the other. The casts to a signed number and back keep all bits of a colour.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::SaveDisplaySettings() {
  platform::ui::Profile* profile = main_view_detail::AppProfile();
  if (!profile) return;
  using main_view_detail::kViewSection;
  profile->WriteInt(kViewSection, "BackgroundColor", static_cast<int32_t>(this->GetBackColor()));
  profile->WriteInt(kViewSection, "ForegroundColor", static_cast<int32_t>(this->GetTextColor()));
  profile->WriteInt(kViewSection, "ActiveColor", static_cast<int32_t>(this->GetMarkedColor()));
  profile->WriteInt(kViewSection, "PairColor", static_cast<int32_t>(this->GetWordColor()));
  profile->WriteInt(kViewSection, "WordWrap", wordWrap_);
  fontManager_.Terminate(*profile);
}

// Sets the status text and makes no sound; callers that want a beep add it themselves.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::SetStatusBeep(const char* utf8) {
  SetStatusText(main_view_detail::Text(utf8));
}

// ---- word links ----

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnShowLink() {
  // Outside a translated pair there is nothing to show: that, too, is answered with a beep.
  int pos = 0, end = 0;
  this->GetSel(pos, end);
  CTextRange source(this), target(this);
  // The word pair is looked for after a sentence pair has been found at the start of the
  // selection.
  if (!this->FindPairAt(pos, source, target) || !this->ShowWordPairLocked())
    platform::ui::MessageBeep(main_view_detail::kPlainBeep);
}

// The base view goes first, so that the caret already stands at the click when the word pair is
// looked up. A click that finds no pair is not answered with a beep, unlike OnShowLink.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::mousePressEvent(QMouseEvent* event) {
  EditorView::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && this->IsIdle()) this->ShowWordPairLocked();
}

// Finds the word pair at the caret, highlights it and fills sourceWordText_, targetWordText_ and
// alternatives_ for the menus. Returns 1 when there is at least one alternative and 0 otherwise;
// FillAlternativesMenu relies on a result of 1.
template <class EditorView, Direction kDirection>
int CMainTranslationView<EditorView, kDirection>::PrepareAlternatives() {
  if constexpr (kDirection == Direction::kJToE) {
    if (!this->HasMarks()) return 0;
  }
  // A pair edited since its translation no longer matches the stored word information, so the
  // marks are dropped and the user is told to translate again.
  if (!this->CheckPairIntact(this->source_, this->target_)) {
    this->ClearMarks();
    if constexpr (kDirection == Direction::kEToJ) {
      SetStatusBeep("翻訳情報が変更されています。翻訳編集を行うには翻訳しなおしてください。");
    } else {
      SetStatusBeep("翻訳情報が変更されています。この処理を行うには再度翻訳してください。");
      platform::ui::MessageBeep(main_view_detail::kPlainBeep);
    }
    return 0;
  }
  int caret = 0, end = 0;
  this->GetSelClamped(caret, end);
  CTextRange source(this), target(this);
  if (!this->FindPairAt(caret, source, target)) return 0;
  // Takes the highlighting off both sentences before the new pair is looked up, so that a former
  // word does not stay highlighted beside it.
  this->UnhighlightRange(source.Union(target));
  CTextRange sourceWord(this), targetWord(this);
  if (!this->FindWordPairAt(caret, source, target, sourceWord, targetWord)) {
    SetStatusBeep("置換できる訳語はありません。");
    return 0;
  }
  this->sourceWordText_ = sourceWord.GetText();
  this->targetWordText_ = targetWord.GetText();
  this->HighlightWords(sourceWord, targetWord);
  this->alternatives_.clear();
  // The E-to-J engine finds a word by its place in the English source, the J-to-E engine by its
  // place in the English translation: the Japanese word's offset would name another word there.
  const int offset = kDirection == Direction::kEToJ ? sourceWord.GetStart() - source.GetStart()
                                                    : targetWord.GetStart() - target.GetStart();
  // The offset counts from the start of the sentence, not of the text: a word at 120 in a sentence
  // that starts at 100 is asked for as 20.
  const int count = this->GetAlternatives(offset, this->alternatives_);
  if (count < 1 || this->alternatives_.empty()) {
    // An emptied list also disables the commands for the alternatives and for all candidates.
    this->alternatives_.clear();
    SetStatusBeep("置換できる訳語はありません。");
    return 0;
  }
  return 1;
}

// Builds the menu from the top: the source word as a header, then the alternatives up to
// kMaxAlternativeItems. A longer list gets one more item that opens all candidates.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::FillAlternativesMenu(QMenu* menu) {
  platform::ui::CommandTable& t = this->Commands();
  QAction* header = menu->addAction(main_view_detail::ItemText(this->sourceWordText_));
  header->setEnabled(false);
  if constexpr (kDirection == Direction::kEToJ) {
    CMainViewHost* host = Host();
    // Must run while the header is the menu's sole item, because the submenu takes the place of
    // the first one.
    if (host && host->Presence().userDictionaryEditor) AddRegisterWordSubmenu(menu);
  }
  if (kDirection == Direction::kJToE || !this->alternatives_.empty()) menu->addSeparator();
  const int shown = std::min<int>(kMaxAlternativeItems, static_cast<int>(this->alternatives_.size()));
  for (int i = 0; i < shown; ++i) {
    QAction* item = t.Action(ID_ALTERNATIVE_FIRST + i);
    // The action belongs to the command ID and is used again for the next word, so its text and
    // its state are both set anew each time.
    item->setText(main_view_detail::ItemText(this->alternatives_[static_cast<size_t>(i)]));
    t.Update(ID_ALTERNATIVE_FIRST + i);
    menu->addAction(item);
  }
  if (static_cast<int>(this->alternatives_.size()) > kMaxAlternativeItems) {
    menu->addSeparator();
    menu->addAction(t.Action(ID_ALL_CANDIDATES, main_view_detail::Text("すべての候補(&L)...")));
  }
  t.Attach(menu);
}

// Replaces the header by a submenu with the same text. The header's text has its ampersands
// doubled already, so it is taken over as it is.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::AddRegisterWordSubmenu(QMenu* menu) {
  const QList<QAction*> items = menu->actions();
  if (items.isEmpty()) return;
  QAction* first = items.front();
  auto* submenu = new QMenu(first->text().left(main_view_detail::kMaxItemText), menu);
  submenu->addAction(this->Commands().Action(ID_REGISTER_SOURCE_WORD,
                                             main_view_detail::Text("英単語をユーザ辞書に登録...")));
  this->Commands().Attach(submenu);
  // Inserted before the header is removed, since the header marks the position.
  menu->insertMenu(first, submenu);
  menu->removeAction(first);
  // removeAction takes an action out of the menu without deleting it. This one was made for this
  // menu alone, so it is deleted here.
  first->deleteLater();
}

// Turns the menu's ID_REPLACE_WORD item into a submenu of alternatives. On 0 the menu is unchanged
// and the caller has to deal with the item.
template <class EditorView, Direction kDirection>
int CMainTranslationView<EditorView, kDirection>::AddAlternativesSubmenu(QMenu* menu) {
  if (!CanReplaceWord() || !PrepareAlternatives()) return 0;
  QAction* item = nullptr;
  for (QAction* a : menu->actions())
    if (platform::ui::CommandIdOf(a) == ID_REPLACE_WORD) item = a;
  auto* submenu = new QMenu(item ? item->text().left(main_view_detail::kMaxItemText) : QString(), menu);
  FillAlternativesMenu(submenu);
  if (item) {
    menu->insertMenu(item, submenu);
    // The action is taken out but not deleted, because it belongs to the command and is used
    // elsewhere.
    menu->removeAction(item);
  }
  return 1;
}

// Opens the alternatives as a menu of their own, placed under the translated word instead of at
// the mouse.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnReplaceWord() {
  if (!PrepareAlternatives()) {
    // PrepareAlternatives makes no sound for E-to-J, so the beep comes from here.
    if constexpr (kDirection == Direction::kEToJ) platform::ui::MessageBeep(main_view_detail::kPlainBeep);
    return;
  }
  QMenu menu(this);
  FillAlternativesMenu(&menu);
  const int start = this->rangeTargetWord_.GetStart();
  // The caret is moved to the start of the translated word because cursorRect, used next for the
  // menu's position, follows the caret.
  this->SetSel(start, start);
  const QRect caret = this->cursorRect();
  QPoint at = this->viewport()->mapToGlobal(caret.topLeft());
  // One letter's height lower, the menu leaves the word visible; half its width to the left
  // centres it on the caret. A menu 200 wide at x 500 starts at 400.
  at.ry() += QFontMetrics(this->font()).boundingRect(QLatin1Char('A')).height();
  at.rx() -= menu.sizeHint().width() / 2;
  TrackMenu(&menu, at);
}

// The ID's distance from the first one is the index into the alternatives: ID_ALTERNATIVE_FIRST +
// 2 picks the third.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnAlternative(int id) {
  if (!this->ReplaceWithAlternative(id - ID_ALTERNATIVE_FIRST)) {
    SetStatusBeep("置換できません。");
    platform::ui::MessageBeep(main_view_detail::kPlainBeep);
  }
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnAllCandidates() {
  CAlternativesDlg::ChooseAndPost(this->alternatives_, this->Commands());
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnRegisterSourceWord() {
  CMainViewHost* host = Host();
  const std::string word = this->sourceWordText_;
  // No host and a host that refuses the word are both answered with a beep.
  if (!host || !host->RegisterWord(word)) platform::ui::MessageBeep(main_view_detail::kPlainBeep);
}

// ---- the pop-up menu ----

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::ShowContextMenu(const QPoint& screen) {
  using main_view_detail::Text;
  using platform::ui::MenuItem;
  // Affects the two copy items' texts: the source is English in one direction and Japanese in the
  // other, while the command IDs stay the same.
  const bool ej = kDirection == Direction::kEToJ;
  const std::vector<MenuItem> items = {
      {ID_EDIT_UNDO, Text("元に戻す(&U)\tCtrl+Z")},
      {0, {}},
      {ID_EDIT_CUT, Text("切り取り(&T)\tCtrl+X")},
      {ID_EDIT_COPY, Text("コピー(&C)\tCtrl+C")},
      {ID_EDIT_PASTE, Text("貼り付け(&P)\tCtrl+V")},
      {0, {}},
      {ID_EDIT_SELECT_ALL, Text("すべて選択(&A)\tCtrl+A")},
      {0, {}},
      {ID_COPY_SOURCE, Text(ej ? "英文をコピー(&E)" : "和文をコピー(&J)")},
      {ID_COPY_TARGET, Text(ej ? "和文をコピー(&J)" : "英文をコピー(&E)")},
      {0, {}},
      {ID_MARK_SENTENCES, Text("文末を設定(&M)")},
      {ID_TRANSLATE, Text("翻訳(&R)")},
      {ID_REPLACE_WORD, Text("別訳語に置換(&W)\tCtrl+R")},
      {0, {}},
      {ID_DICTIONARY_LOOKUP, Text("辞書引き(&D)...")},
      {kUserDictionaryId, Text("ユーザ辞書編集(&Y)...")},
  };
  platform::ui::CommandTable& t = this->Commands();
  // The menu is kept until TrackMenu has returned and is deleted at the end of this method, with
  // the submenus and the gray item it owns.
  std::unique_ptr<QMenu> menu(platform::ui::BuildMenu(items, t, this));
  for (QAction* a : menu->actions())
    if (const int id = platform::ui::CommandIdOf(a)) a->setEnabled(t.State(id).Enabled());
  // Comes after the loop that sets the states. When it succeeds, opening the menu has also
  // highlighted the word pair at the caret.
  if (!AddAlternativesSubmenu(menu.get())) {
    // Grayed in this menu only: the command's item elsewhere follows its own state.
    if (QAction* item = platform::ui::FindMenuItem(menu.get(), ID_REPLACE_WORD)) {
      auto* gray = new QAction(item->text(), menu.get());
      gray->setEnabled(false);
      menu->insertAction(item, gray);
      menu->removeAction(item);
    }
  }
  CMainViewHost* host = Host();
  const EditorPresence presence = host ? host->Presence() : EditorPresence{};
  if (QAction* lookup = platform::ui::FindMenuItem(menu.get(), ID_DICTIONARY_LOOKUP))
    lookup->setEnabled(true);
  // With both browsers the item becomes a submenu, with one it stays a plain item, with none it is
  // removed. The host is not null in the first case, as an empty EditorPresence has both flags
  // off.
  if (presence.dictionaryBrowser && presence.englishDictionaryBrowser) {
    host->AddBrowserItems(menu.get());
  } else if (!presence.dictionaryBrowser && !presence.englishDictionaryBrowser) {
    platform::ui::RemoveMenuItem(menu.get(), ID_DICTIONARY_LOOKUP);
  }
  if (QAction* dictionary = platform::ui::FindMenuItem(menu.get(), kUserDictionaryId))
    dictionary->setEnabled(true);
  if constexpr (kDirection == Direction::kEToJ) {
    // J-to-E keeps this item whatever the host reports.
    if (!presence.userDictionaryEditor) platform::ui::RemoveMenuItem(menu.get(), kUserDictionaryId);
  }
  TrackMenu(menu.get(), screen);
}

// A menu opened from the keyboard has no useful mouse position, so it appears below the caret.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    ShowContextMenu(event->globalPos());
  } else {
    ShowContextMenu(this->viewport()->mapToGlobal(this->cursorRect().bottomLeft()));
  }
  event->accept();
}

// ---- display ----

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::SetDisplayMode(int mode) {
  // Asking for the mode already shown does nothing. Going from source to target, or back, calls
  // EnterExtractMode again without leaving the extract mode first.
  if (mode == displayMode_) return;
  if (mode == 0)
    this->LeaveExtractMode();
  else
    this->EnterExtractMode(mode == 1 ? kExtractSource : kExtractTarget);
  displayMode_ = mode;
}

// `colour` is both the dialog's starting value and its result; on cancel it keeps its value and
// the caller must change nothing.
template <class EditorView, Direction kDirection>
bool CMainTranslationView<EditorView, kDirection>::ChooseColour(COLORREF& colour, const QString& title) {
  CMyColorDlg dialog(colour, title, this);
  if (dialog.DoModal() != platform::ui::IDOK) return false;
  colour = dialog.GetColor();
  return true;
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnChangeColour(int which) {
  static const char* const kTitles[] = {"背景の色", "通常のテキストの色", "アクティブ文の色",
                                        "対応する語の色"};
  // Must come before kTitles is indexed: the table has entries for 0 to 3.
  if (which < 0 || which > 3) return;
  COLORREF colour = which == 0   ? this->GetBackColor()
                    : which == 1 ? this->GetTextColor()
                    : which == 2 ? this->GetMarkedColor()
                                 : this->GetWordColor();
  if (!ChooseColour(colour, main_view_detail::Text(kTitles[which]))) return;
  switch (which) {
    case 0:
      this->SetBackColor(colour);
      break;
    case 1:
      this->SetTextColor(colour);
      break;
    case 2:
      this->SetMarkedColor(colour);
      break;
    default:
      this->SetWordColor(colour);
      break;
  }
  this->ClearMarks();
  // The background and text colours concern the whole text and are applied at once. The other two
  // belong to highlighting, which has just been cleared.
  if (which < 2) this->ApplyColors();
}

// True as soon as one of the four colours differs from its default, so the reset item is gray when
// there is nothing to reset.
template <class EditorView, Direction kDirection>
bool CMainTranslationView<EditorView, kDirection>::CanResetColours() const {
  return this->GetBackColor() != kDefaultBackColor || this->GetTextColor() != kDefaultTextColor ||
         this->GetMarkedColor() != kDefaultMarkedColor || this->GetWordColor() != kDefaultWordColor;
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnResetColours() {
  this->ClearMarks();
  this->SetBackColor(kDefaultBackColor);
  this->SetTextColor(kDefaultTextColor);
  this->SetMarkedColor(kDefaultMarkedColor);
  this->SetWordColor(kDefaultWordColor);
  // Applied once, after all four colours are set.
  this->ApplyColors();
}

// Any value other than 0 counts as on and becomes 0. The setting is kept as a number because the
// profile stores it as one.
template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnWordWrap() {
  wordWrap_ = wordWrap_ ? 0 : 1;
  ApplyWordWrap();
}

template <class EditorView, Direction kDirection>
void CMainTranslationView<EditorView, kDirection>::OnFont() {
  // Any result other than 1 leaves the text's format as it is.
  if (fontManager_.FontDialog(this, this->font()) == 1) ApplyCharFormat();
}

}  // namespace editor
