#include "editor/ej/ej_editor_view.h"

#include "clients/vzclient/velza_frame.h"

namespace editor {

CEJEditorView::CEJEditorView(QWidget* parent) : BuildLineTests(parent) {}

CEJEditorView::~CEJEditorView() = default;

vzclient::CVelzaFrame* CEJEditorView::Frame() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* frame = qobject_cast<vzclient::CVelzaFrame*>(w)) return frame;
  return nullptr;
}

int CEJEditorView::TranslateText(const std::string& text) {
  vzclient::CVelzaFrame* frame = Frame();
  if (!frame) return kTranslateFailed;
  try {
    frame->vzTranslateEx(text.c_str());
  } catch (long) {
    // The client has told the user. Taking the frame's texts now would put the previous pair
    // in the place of this sentence, so the run stops and the text stays as it is.
    return kTranslateFailed;
  }
  return kTranslateStarted;
}

void CEJEditorView::StopEngine() {
  vzclient::CVelzaFrame* frame = Frame();
  if (!frame) return;
  try {
    frame->vzStopTranslation();
  } catch (long) {
    // The client has told the user; the run ends all the same.
  }
}

bool CEJEditorView::GetTranslationResult(std::string& source, std::string& target) {
  vzclient::CVelzaFrame* frame = Frame();
  if (!frame) return false;
  // Both answers live in the client's one result buffer: each is copied before the next call.
  const char* e = frame->vzGetTranslatedE();
  source = e ? e : "";
  const char* j = frame->vzGetTranslatedJ();
  target = j ? j : "";
  if (LacksSentenceEnd(target)) target += "\x81\x42";  // 。
  return !source.empty() && !target.empty();
}

namespace {

bool WordAt(const char* word, long start, long end, CTranEditorView::WordSpan& span) {
  if (!word || !*word) return false;
  span = {word, static_cast<int>(start), static_cast<int>(end)};
  return true;
}

}  // namespace

bool CEJEditorView::GetSourceWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) {
  vzclient::CVelzaFrame* frame = Frame();
  if (!frame || offset < 0) return false;
  long s1 = 0, e1 = 0, s2 = 0, e2 = 0;
  const char* word = frame->vzGetWordE(static_cast<unsigned>(offset), s1, e1);
  if (!WordAt(word, s1, e1, sourceWord)) return false;
  word = frame->vzGetWordEtoJ(static_cast<unsigned>(offset), s2, e2);
  return WordAt(word, s2, e2, targetWord);
}

bool CEJEditorView::GetTargetWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) {
  vzclient::CVelzaFrame* frame = Frame();
  if (!frame || offset < 0) return false;
  long s1 = 0, e1 = 0, s2 = 0, e2 = 0;
  const char* word = frame->vzGetWordJ(static_cast<unsigned>(offset), s1, e1);
  if (!WordAt(word, s1, e1, targetWord)) return false;
  word = frame->vzGetWordJtoE(static_cast<unsigned>(offset), s2, e2);
  return WordAt(word, s2, e2, sourceWord);
}

int CEJEditorView::GetAlternatives(int offset, std::vector<std::string>& list) {
  vzclient::CVelzaFrame* frame = Frame();
  if (!frame || offset < 0) return -1;
  try {
    return frame->vzGetReplaceList(static_cast<unsigned>(offset), list);
  } catch (long) {
    return -1;
  }
}

bool CEJEditorView::ChooseAlternative(const std::vector<std::string>&, int index, std::string& word) {
  vzclient::CVelzaFrame* frame = Frame();
  return frame && frame->vzReplaceAltWord(index, word) != 0;
}

}  // namespace editor
