#include "editor/je/je_editor_view.h"

#include "clients/tzclient/tirun_frames.h"
#include "platform/ui/message_boxes.h"

namespace editor {

namespace {

constexpr uint32_t kPlainBeep = 0xFFFFFFFF;
// The engine's statuses: 1-3 a translation, -5-0 an abnormal end with a message.
constexpr short kFirstTranslated = 1, kLastTranslated = 3;
constexpr short kFirstAbnormal = -5, kLastAbnormal = 0;
// More alternatives than any word has: the list ends even if the engine's would not.
constexpr int kMaxAlternatives = 1000;

}  // namespace

CJEEditorView::CJEEditorView(QWidget* parent) : BuildLineTests(parent) {}

CJEEditorView::~CJEEditorView() = default;

tzclient::CTirunFrameWnd* CJEEditorView::Frame() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* frame = qobject_cast<tzclient::CTirunFrameWnd*>(w)) return frame;
  return nullptr;
}

int CJEEditorView::TranslateText(const std::string& text) {
  tzclient::CTirunFrameWnd* frame = Frame();
  std::string sentence = text;
  const int r = frame ? frame->AsyncTranslate(sentence) : -1;
  callFailed_ = r == -1;
  if (r == -1) {
    // The call itself failed (the engine is gone or refused it); the engine is not busy, so
    // waiting would not help.
    platform::ui::AfxMessageBox(QString::fromUtf8("翻訳エンジンを呼び出せなかったため翻訳を中断します。"),
                                platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
    return kTranslateFailed;
  }
  if (r == 0) return kTranslateBusy;
  return kTranslateStarted;
}

void CJEEditorView::StopEngine() {
  tzclient::CTirunFrameWnd* frame = Frame();
  // After a failed call the user has been told once; interrupting would only tell them again.
  if (!frame || callFailed_) return;
  frame->tzInterrupt();
}

bool CJEEditorView::GetTranslationResult(std::string& source, std::string& target) {
  source.clear();
  target.clear();
  tzclient::CTirunFrameWnd* frame = Frame();
  if (!frame) return false;
  const short e = frame->tzGetErrorID();
  if (e >= kFirstTranslated && e <= kLastTranslated) {
    frame->tzGetActiveText(source, target);
    translated_ = true;
  } else if (e >= kFirstAbnormal && e <= kLastAbnormal) {
    frame->tzGetActiveText(source, target);
    const char* message = frame->tzGetErrorMessageFromID(e);
    target = "### " + std::string(message ? message : "") + ".";
    translated_ = false;
  } else {
    platform::ui::MessageBeep(kPlainBeep);
    translated_ = false;
  }
  return !source.empty() && !target.empty();
}

namespace {

// The word at [start, end) of text, when the span lies in it.
std::string WordOf(const std::string& text, int start, int end) {
  if (start < 0 || end < start || static_cast<size_t>(end) > text.size()) return {};
  return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

}  // namespace

bool CJEEditorView::GetSourceWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) {
  tzclient::CTirunFrameWnd* frame = Frame();
  if (!frame) return false;
  int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
  if (frame->tzFindPairJtoE(offset, s1, e1, s2, e2) == 0) return false;
  // The engine gives spans only; the texts are cut from the pair it translated last.
  sourceWord = {WordOf(source_, s1, e1), s1, e1};
  targetWord = {WordOf(target_, s2, e2), s2, e2};
  return true;
}

bool CJEEditorView::GetTargetWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) {
  tzclient::CTirunFrameWnd* frame = Frame();
  if (!frame) return false;
  int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
  if (frame->tzFindPairEtoJ(offset, s1, e1, s2, e2) == 0) return false;
  targetWord = {WordOf(target_, s1, e1), s1, e1};
  sourceWord = {WordOf(source_, s2, e2), s2, e2};
  return true;
}

int CJEEditorView::GetAlternatives(int offset, std::vector<std::string>& list) {
  list.clear();
  tzclient::CTirunFrameWnd* frame = Frame();
  if (!frame) return 0;
  int start = 0, end = 0;
  if (frame->tzAlternateWord(offset, start, end) == 0) return 0;
  std::string word;
  while (static_cast<int>(list.size()) < kMaxAlternatives && frame->tzNextAlternateWord(word) != 0)
    list.push_back(word);
  return static_cast<int>(list.size());
}

bool CJEEditorView::ChooseAlternative(const std::vector<std::string>& list, int index, std::string& word) {
  tzclient::CTirunFrameWnd* frame = Frame();
  if (!frame || index < 0 || static_cast<size_t>(index) >= list.size()) return false;
  word = StripWordLabel(list[static_cast<size_t>(index)]);
  return frame->tzSetAlternateWord(word) != 0;
}

bool CJEEditorView::CheckPairIntact(const std::string& source, const std::string& target) {
  tzclient::CTirunFrameWnd* frame = Frame();
  if (!frame) return false;
  std::string s = source, t = target;
  return frame->tzCheckPostEdit(s, t) != 0;
}

std::string CJEEditorView::StripWordLabel(const std::string& item) const {
  if (item.empty() || item[0] != '<') return item;
  const size_t close = item.find('>');
  return close == std::string::npos ? item : item.substr(close + 1);
}

}  // namespace editor
