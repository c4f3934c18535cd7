/*
 * Drives a translation run as a state machine and handles the word pairs of the result. StartRun
 * leads to kStarted, TranslateNext sends a sentence and waits in kAwaiting, OnTranslationDone
 * writes the pair and sets kInserted, and ContinueRun then asks for the next sentence until none
 * is left and EndRun returns to kIdle. Each step holds kInStep while it works, so calls arriving
 * in between do nothing. Word lookups and replacements rely on source_ and target_, the last pair
 * taken from the engine.
 */
#include "editor/base/tran_editor_view.h"

#include "platform/ui/message_boxes.h"

namespace editor {

namespace ui = platform::ui;

namespace {

constexpr uint32_t kDefaultBeep = 0;  // MB_OK
constexpr uint32_t kPlainBeep = ~0u;  // the simple beep

}  // namespace

CTranEditorView::CTranEditorView(QWidget* parent)
    : CSentEditorView(parent), rangeSourceWord_(this), rangeTargetWord_(this) {
  WireRunCommands();
}

CTranEditorView::~CTranEditorView() = default;

void CTranEditorView::WireRunCommands() {
  ui::CommandTable& t = Commands();
  // The end of a run posts it so that the frame's idle turn follows; the view needs no more.
  t.OnCommand(ID_RUN_ENDED, [] {});
  // The file and print commands are the frame's; while a run goes on they wait.
  for (int id : {ID_FILE_NEW, ID_FILE_OPEN})
    t.OnUpdate(id, [this](ui::CommandUi& u) { u.Enable(IsIdle() && !IsExtractMode()); });
  for (int id : {ID_FILE_SAVE, ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
    t.OnUpdate(id, [this](ui::CommandUi& u) { u.Enable(IsIdle()); });
  t.OnUpdate(ID_FILE_SAVE_AS, [this](ui::CommandUi& u) { u.Enable(IsIdle() && HasText()); });
}

void CTranEditorView::OnTextChanged() {
  // During a run the view's own replacements set the pair; they must not forget it.
  if (IsIdle()) CSentEditorView::OnTextChanged();
}

bool CTranEditorView::StartRun() {
  if (runState_ != kIdle) return false;
  runState_ = kInStep;
  int start = 0, end = 0;
  GetSelClamped(start, end);
  SetRunRange(start, end);
  EnableFindDialog(false);
  ReadOnlyOn();
  ClearMarks();
  translated_ = false;
  pending_.clear();
  runState_ = kStarted;
  return true;
}

void CTranEditorView::TranslateNext() {
  if (runState_ != kStarted && runState_ != kInserted) return;
  std::string sentence;
  // A sentence the engine was too busy for goes out again before a new one is fetched, so none is
  // skipped.
  if (!pending_.empty()) {
    sentence.swap(pending_);
  } else {
    sentence = NextSourceSentence();
    if (sentence.empty()) {
      EndRun();
      ui::MessageBeep(kDefaultBeep);
      return;
    }
    SelectCursor();
  }
  runState_ = kInStep;
  translated_ = false;
  source_ = sentence;
  const int r = TranslateText(sentence);
  // Must come before the switch: the kTranslateDone case calls OnTranslationDone at once, and that
  // returns in any state but kAwaiting.
  runState_ = kAwaiting;
  switch (r) {
    case kTranslateDone:
      OnTranslationDone();
      break;
    case kTranslateStarted:
      // Stays set until the next sentence is sent, so when no sentence follows, EndRun marks this
      // last pair.
      translated_ = true;
      break;
    case kTranslateBusy:
      pending_ = sentence;
      // Back to kStarted so that the next ContinueRun sends the pending sentence.
      runState_ = kStarted;
      break;
    default:  // kTranslateFailed, kTranslateAbort and anything unforeseen
      AbortRun();
      break;
  }
}

void CTranEditorView::OnTranslationDone() {
  if (runState_ != kAwaiting) return;
  runState_ = kInStep;
  source_.clear();
  target_.clear();
  if (GetTranslationResult(source_, target_)) {
    // One line end after the source and two after the translation, so a blank line separates the
    // pairs.
    ReplaceCurrentPair(source_ + "\r\n", target_ + "\r\n\r\n");
    SelectSource();
  }
  // Set even when there was no result: the text is then unchanged and the run goes on with the
  // next sentence.
  runState_ = kInserted;
}

bool CTranEditorView::ContinueRun() {
  switch (runState_) {
    case kIdle:
      return false;
    case kStarted:
    case kInserted:
      TranslateNext();
      return true;
    default:  // a step or a translation is under way
      return true;
  }
}

void CTranEditorView::EndRun() {
  if (runState_ == kIdle) return;
  runState_ = kInStep;
  if (translated_) MarkCurrentPair();
  ReadOnlyOff();
  EnableFindDialog(true);
  runState_ = kIdle;
  Commands().Post(ID_RUN_ENDED);
}

bool CTranEditorView::AbortRun() {
  if (runState_ == kIdle) return false;
  // Leaves kAwaiting before the engine is stopped, so an end-of-translation notice that arrives
  // meanwhile writes nothing.
  runState_ = kInStep;
  StopEngine();
  // Keeps EndRun from marking a pair for a translation that was cut short.
  translated_ = false;
  EndRun();
  return true;
}

// The engine counts from the start of its own texts, so pos is made relative and the answer turned
// back. With the source at 120, pos 127 asks for offset 7, and a span 5 to 9 becomes [125, 129).
// The kept word pair changes only when the lookup succeeds.
bool CTranEditorView::FindWordPairAt(int pos, const CTextRange& sourcePair, const CTextRange& targetPair,
                                     CTextRange& sourceWord, CTextRange& targetWord) {
  WordSpan s, t;
  if (sourcePair.Contains(pos)) {
    if (!GetSourceWordPair(pos - sourcePair.GetStart(), s, t)) return false;
  } else if (targetPair.Contains(pos)) {
    if (!GetTargetWordPair(pos - targetPair.GetStart(), s, t)) return false;
  } else {
    return false;
  }
  sourceWord = sourcePair.SubRange(s.start, s.end);
  targetWord = targetPair.SubRange(t.start, t.end);
  rangeSourceWord_ = sourceWord;
  rangeTargetWord_ = targetWord;
  sourceWordText_ = s.text;
  targetWordText_ = t.text;
  return true;
}

bool CTranEditorView::ShowWordPair() {
  int pos = 0, end = 0;
  GetSel(pos, end);
  CTextRange source(this), target(this);
  if (!FindPairAt(pos, source, target)) return true;
  if (!CheckPairIntact(source_, target_)) {
    ClearMarks();
    return false;
  }
  // Clears the colour from both halves first, so a word shown earlier in this pair does not stay
  // highlighted.
  UnhighlightRange(source.Union(target));
  CTextRange sourceWord(this), targetWord(this);
  if (!FindWordPairAt(pos, source, target, sourceWord, targetWord)) return false;
  HighlightWords(sourceWord, targetWord);
  return true;
}

bool CTranEditorView::ShowWordPairLocked() {
  LockUpdate();
  HideCaretNested();
  const bool shown = ShowWordPair();
  // Undone in the reverse order, with no return in between, so each lock and hide is matched.
  ShowCaretNested();
  UnlockUpdate();
  return shown;
}

bool CTranEditorView::ReplaceWithAlternative(int index) {
  if (!CheckPairIntact(source_, target_)) {
    ClearMarks();
    ui::MessageBeep(kPlainBeep);
    return false;
  }
  std::string word;
  if (!ChooseAlternative(alternatives_, index, word)) return false;
  // The earlier setting is remembered and put back, so a watch that was already off stays off.
  const bool watching = WatchProtected();
  SetWatchProtected(false);
  replacing_ = true;
  int growth = 0;
  rangeTargetWord_.Replace(word, growth);
  replacing_ = false;
  SetWatchProtected(watching);
  // A successful Replace has moved the range's end by growth, so this selects the whole new word.
  rangeTargetWord_.SelectAll();
  Text().EmptyUndoBuffer();
  // Fetches the pair again after the choice, since later CheckPairIntact calls are given these two
  // texts.
  GetTranslationResult(source_, target_);
  rangeTargetWord_.SetEmpty();
  alternatives_.clear();
  return true;
}

}  // namespace editor
