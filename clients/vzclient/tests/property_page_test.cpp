// The settings' property frame, over fake settings and fake pages made by the test's class
// table: which pages it shows, over which object, where and under which window.
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>

#include "clients/vzclient/tests/client_fixture.h"
#include "clients/vzclient/velza_frame.h"
#include "clients/vzclient/velza_pref.h"
#include "platform/text/cp932.h"

namespace vzclient::testing {
namespace {

using PropertyPage = ClientTest;

// Calls vzShowPropertyPage on a CVelzaPref or CVelzaFrame and checks the frame that opens, or the
// error thrown in its place. The fake page classes come from FakePages, the settings object from
// vzInitializePreferences, so both must be in place before a frame can show. The call returns when
// the frame has closed, so a PropertyFrameCloser is set up first; it records the title, tabs,
// owner and position that the tests read afterwards. ThrownBy turns a thrown long into a value,
// with 0 for no throw, and lets other exception types through.
template <class F>
long ThrownBy(F&& f) {
  try {
    f();
  } catch (long hr) {
    return hr;
  }
  return 0;
}

const std::string kCaption = platform::text::Utf8ToCp932("英和翻訳");

TEST_F(PropertyPage, ShowsTheFirstPageOnlyUnlessEveryPageIsAsked) {
  FakePages pages;
  CVelzaPref pref;
  pref.vzInitializePreferences();
  {
    PropertyFrameCloser closer;
    pref.vzShowPropertyPage(nullptr, QPoint(30, 40), kCaption.c_str(), false);
    EXPECT_EQ(closer.frames, 1);
    EXPECT_EQ(closer.title, QString::fromUtf8("英和翻訳"));
    EXPECT_EQ(closer.tabs, std::vector<QString>{QString::fromUtf8("翻訳")});
    // No owner: the position is the screen's.
    EXPECT_EQ(closer.owner, nullptr);
    EXPECT_EQ(closer.topLeft, QPoint(30, 40));
  }
  // One page was made, over the settings object alone.
  ASSERT_EQ(pages.made.size(), 1u);
  ASSERT_EQ(pages.made[0]->ObjectCount(), 0u);  // the frame let go of it when it closed
  {
    PropertyFrameCloser closer;
    pref.vzShowPropertyPage(nullptr, QPoint(0, 0), kCaption.c_str(), true);
    EXPECT_EQ(closer.tabs, (std::vector<QString>{QString::fromUtf8("翻訳"), QString::fromUtf8("辞書")}));
  }
  // Pages are made anew for each frame: one for the first call and two for the second give 3.
  EXPECT_EQ(pages.made.size(), 3u);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PropertyPage, ThePagesHoldTheSettingsObjectWhileTheFrameIsUp) {
  FakePages pages;
  CVelzaPref pref;
  pref.vzInitializePreferences();
  ComPtr<IUnknown> settings;
  // COM promises a stable pointer per object for IUnknown alone, so both sides are queried for it
  // before they are compared.
  servers->settings->QueryInterface(IUnknown::iid, settings.putVoid());
  bool sawSettings = false;
  PropertyFrameCloser closer;
  // The zero timer is queued before the blocking call and fires inside the frame's own event loop,
  // while the pages still hold their object. A failed ASSERT leaves just the lambda; sawSettings
  // then stays false and fails the test below.
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(pages.made.size(), 1u);
    ASSERT_EQ(pages.made[0]->ObjectCount(), 1u);
    ComPtr<IUnknown> given;
    pages.made[0]->Object(0)->QueryInterface(IUnknown::iid, given.putVoid());
    sawSettings = given.get() == settings.get();
  });
  pref.vzShowPropertyPage(nullptr, QPoint(0, 0), kCaption.c_str(), false);
  EXPECT_TRUE(sawSettings);
}

TEST_F(PropertyPage, IsOwnedByTheFrameWindowAndPlacedInItsCoordinates) {
  FakePages pages;
  CVelzaFrame frame;
  frame.move(100, 100);
  frame.resize(400, 300);
  frame.show();
  frame.vzInitializePreferences();
  PropertyFrameCloser closer;
  frame.vzShowPropertyPage(&frame, QPoint(0, 0), kCaption.c_str(), false);
  EXPECT_EQ(closer.frames, 1);
  EXPECT_EQ(closer.owner, &frame);
  // With an owner the point counts from the owner's client area, not from the screen as in the
  // first test.
  EXPECT_EQ(closer.topLeft, frame.mapToGlobal(QPoint(0, 0)));
}

TEST_F(PropertyPage, PagesThatCannotBeMadeShowOneBoxAndThrow) {
  // No page classes served: the frame cannot make the first page.
  CVelzaPref pref;
  pref.vzInitializePreferences();
  PropertyFrameCloser closer;
  long hr = ThrownBy([&] { pref.vzShowPropertyPage(nullptr, QPoint(0, 0), kCaption.c_str(), true); });
  EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
  EXPECT_EQ(closer.frames, 0);
  // The failure is both shown and thrown, and the single label proves that no outer level shows it
  // a second time.
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelzaPref::vzShowPropertyPage() #1"});
  EXPECT_EQ(boxes.texts[0], "Class not registered\nCVelzaPref::vzShowPropertyPage() #1\n");
}

TEST_F(PropertyPage, AFailedPageListIsReportedWhereItFailsAndThrown) {
  FakePages pages;
  CVelzaPref pref;
  // Before the settings object is made.
  EXPECT_EQ(ThrownBy([&] { pref.vzShowPropertyPage(nullptr, QPoint(0, 0), kCaption.c_str(), true); }),
            E_NOINTERFACE);
  pref.vzInitializePreferences();
  // The settings object now exists but refuses to list its pages, so the failure comes before any
  // page is made.
  servers->settings->pagesResult = E_OUTOFMEMORY;
  PropertyFrameCloser closer;
  EXPECT_EQ(ThrownBy([&] { pref.vzShowPropertyPage(nullptr, QPoint(0, 0), kCaption.c_str(), true); }),
            E_OUTOFMEMORY);
  EXPECT_EQ(closer.frames, 0);
  EXPECT_TRUE(pages.made.empty());
  // One box per call, in call order: #1 for the missing settings object, #3 for the refused list.
  // vzShowPropertyPage adds none of its own.
  EXPECT_EQ(boxes.Labels(), (std::vector<std::string>{"CVelzaPref::vzSpecifyPropertyPages() #1",
                                                      "CVelzaPref::vzSpecifyPropertyPages() #3"}));
}

}  // namespace
}  // namespace vzclient::testing
