// An editor's closing is told to the window the profile names (value HWND of the key C1) with
// the editor's registered message, and to nothing else.
#include "classic/analyzer/program/editor_closed.h"

#include <gtest/gtest.h>

#include <vector>

#include "classic/common/engine_profile.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"

namespace classic {
namespace {

namespace win = platform::win;

// Filled by the window procedure, which is a plain function and has no test object to write to;
// each case clears it first.
std::vector<win::UINT> gHeard;

win::LRESULT Listener(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  // Registered messages have numbers from 0xC000 up, so this keeps the system's own messages, such
  // as those of creating and destroying a window, out of the count.
  if (msg >= 0xC000) gHeard.push_back(msg);
  return win::DefWindowProc(h, msg, w, l);
}

void Pump() {
  win::MSG m;
  while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
}

TEST(EditorClosed, TellsTheNamedLiveWindowWithTheEditorsMessage) {
  static const bool registered = win::RegisterClass("EditorClosedListener", Listener) != 0;
  ASSERT_TRUE(registered);
  const win::HWND listener = win::CreateWindowEx("EditorClosedListener", "listener");
  const win::HWND gone = win::CreateWindowEx("EditorClosedListener", "gone");
  // Destroyed before the cases run, so its number is well formed but names no live window.
  win::DestroyWindow(gone);
  EngineProfile profile;
  const std::string own = std::to_string(win::toLong(listener));
  const struct {
    std::string hwnd;  // "" for no value
    int which;
    bool told;
  } cases[] = {
      {own, kUserWordEditor, true},
      {own, kFixedPhraseEditor, true},
      {own, kTechnicalTermEditor, true},
      {own, 4, false},
      {own, 0, false},
      {"-", kUserWordEditor, false},
      {"", kUserWordEditor, false},
      {"abc", kUserWordEditor, false},
      {std::to_string(win::toLong(gone)), kUserWordEditor, false},
  };
  for (const auto& c : cases) {
    profile.Set("", "HWND", c.hwnd);
    gHeard.clear();
    EXPECT_EQ(BroadcastEditorClosed(profile, c.which), c.told) << c.hwnd << " " << c.which;
    // The refused cases are pumped too, so that a message posted against the rules would be heard
    // and fail the test.
    Pump();
    if (c.told) {
      // Fatal on purpose: the next check reads the first element.
      ASSERT_EQ(gHeard.size(), 1u);
      EXPECT_EQ(gHeard[0], win::RegisterWindowMessage(EditorClosedMessageName(c.which)));
    } else {
      EXPECT_TRUE(gHeard.empty());
    }
  }
  EXPECT_EQ(std::string(EditorClosedMessageName(1)), platform::text::Utf8ToCp932("Tirun！ユーザ辞書の終了"));
  // Different editors must get different message numbers, or the listener could not tell which one
  // closed.
  EXPECT_NE(win::RegisterWindowMessage(EditorClosedMessageName(1)),
            win::RegisterWindowMessage(EditorClosedMessageName(3)));
  win::DestroyWindow(listener);
}

}  // namespace
}  // namespace classic
