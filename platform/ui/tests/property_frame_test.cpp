// The property frame over pages that COM creates: a change marks the page and enables Apply,
// Apply reaches every object, a failing Apply keeps the frame open on that page, and help goes to
// the page.
#include "platform/ui/property_frame.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/com/activation.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/ui/application.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/property_page.h"

namespace ui = platform::ui;
namespace com = platform::com;

namespace {

// Puts a small settings object behind a property page and edits it through the property frame,
// both directly and through the modal call a program makes. The page loads its value from the
// first object, shows it in a spin box, turns dirty on an edit and writes to every object on
// Apply. The frame creates the page through COM from a class factory registered for each test, so
// a static pointer lets the tests reach the page.
struct ITestSettings : com::IUnknown {
  static constexpr com::IID iid = com::guid("{6E1B7C3A-1D2E-4F50-9A61-7B8C9D0E1F21}");
  virtual com::HRESULT get_Politeness(int32_t* value) = 0;
  virtual com::HRESULT put_Politeness(int32_t value) = 0;
};

class Settings final : public com::ComObject<Settings, ITestSettings> {
 public:
  com::HRESULT get_Politeness(int32_t* value) override {
    *value = politeness;
    return com::S_OK;
  }
  com::HRESULT put_Politeness(int32_t value) override {
    // The refusal comes before anything is stored, so a failed call leaves both the value and the
    // write count as they were.
    if (refuse) return com::E_FAIL;
    politeness = value;
    ++writes;
    return com::S_OK;
  }
  int32_t politeness = 1;
  int writes = 0;
  bool refuse = false;
};

constexpr com::CLSID kPageClsid = com::guid("{6E1B7C3A-1D2E-4F50-9A61-7B8C9D0E1F22}");

class PolitenessPage final : public com::ComObject<PolitenessPage, ui::PropertyPageImpl> {
 public:
  // Does not own the page: it is the one constructed most recently and may be used only while the
  // frame still holds it.
  static PolitenessPage* last;
  PolitenessPage() { last = this; }
  // Objects are written in order and the first failure ends the loop, so those before it keep the
  // new value. The dirty mark is cleared only after all have been gone through, which lets a later
  // Apply try again. An object without the interface is skipped.
  com::HRESULT Apply() override {
    if (!Dirty()) return com::S_OK;
    for (const auto& o : Objects()) {
      com::ComPtr<ITestSettings> s;
      if (com::SUCCEEDED(o->QueryInterface(ITestSettings::iid, s.putVoid())))
        if (com::FAILED(s->put_Politeness(value))) return com::E_FAIL;
    }
    SetDirty(false);
    return com::S_OK;
  }
  QSpinBox* spin = nullptr;

 protected:
  QWidget* CreatePage(QWidget* parent) override {
    auto* page = new QWidget(parent);
    spin = new QSpinBox(page);
    spin->setRange(0, 2);
    // Set before the signal is connected, so showing the loaded value does not count as an edit.
    spin->setValue(value);
    // The page widget is the connection's context, so the connection ends when that widget is
    // destroyed.
    QObject::connect(spin, &QSpinBox::valueChanged, page, [this](int v) {
      if (v == value) return;
      value = v;
      SetDirty();
    });
    (new QVBoxLayout(page))->addWidget(spin);
    return page;
  }
  QString Title() const override { return "翻訳"; }
  QString HelpFile() const override { return "Je_tab1.hlp"; }
  // Reads the first object only, though Apply writes to all of them. The result goes into value
  // and not into the spin box, which does not exist until CreatePage builds it.
  com::HRESULT OnObjectsSet() override {
    com::ComPtr<ITestSettings> s;
    if (com::FAILED(Objects()[0]->QueryInterface(ITestSettings::iid, s.putVoid()))) return com::E_NOINTERFACE;
    return s->get_Politeness(&value);
  }

 private:
  int32_t value = 0;
};
PolitenessPage* PolitenessPage::last = nullptr;

class PropertyFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ui::Application::Instance()->InitializeCom());
    auto factory = com::ClassFactory<PolitenessPage>::create();
    // Registers the factory in this process, so the page's class id can be created from here; the
    // cookie is what TearDown needs to withdraw it.
    ASSERT_EQ(com::CoRegisterClassObject(kPageClsid, factory.get(), com::CLSCTX_INPROC_SERVER,
                                         com::REGCLS_MULTIPLEUSE, &cookie_),
              com::S_OK);
  }
  void TearDown() override { com::CoRevokeClassObject(cookie_); }
  com::DWORD cookie_ = 0;
};

TEST_F(PropertyFrameTest, APagesApplyReachesEveryObjectAndAFailureKeepsTheFrameOpen) {
  auto a = Settings::create(), b = Settings::create();
  ui::PropertyFrame frame(nullptr, "翻訳の設定");
  ASSERT_EQ(frame.Load({a.get(), b.get()}, {kPageClsid}), com::S_OK);
  ASSERT_EQ(frame.PageCount(), 1);
  EXPECT_EQ(frame.Tabs()->tabText(0), "翻訳");
  PolitenessPage* page = PolitenessPage::last;
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->spin, nullptr) << "the first page is active at once";
  EXPECT_EQ(page->spin->value(), 1) << "loaded from the first object";
  EXPECT_FALSE(frame.ApplyButton()->isEnabled());

  page->spin->setValue(2);
  EXPECT_TRUE(frame.ApplyButton()->isEnabled());
  EXPECT_EQ(page->IsPageDirty(), com::S_OK);
  frame.ApplyButton()->click();
  EXPECT_EQ(a->politeness, 2);
  EXPECT_EQ(b->politeness, 2);
  EXPECT_FALSE(frame.ApplyButton()->isEnabled());
  EXPECT_EQ(page->IsPageDirty(), com::S_FALSE);
  // Qt's click() does nothing on a disabled button, so the write count stays at 1.
  frame.ApplyButton()->click();
  EXPECT_EQ(a->writes, 1) << "a clean page writes nothing";

  page->spin->setValue(0);
  // Apply now writes 0 to a and then fails at b. The page is still dirty, so the second Apply
  // writes to both again and b gets its 0.
  b->refuse = true;
  EXPECT_FALSE(frame.ApplyAll());
  EXPECT_EQ(page->IsPageDirty(), com::S_OK) << "a failed Apply leaves the page dirty";
  b->refuse = false;
  EXPECT_TRUE(frame.ApplyAll());
  EXPECT_EQ(b->politeness, 0);

  // Help goes to the page, which opens its help file (there is none here: the message).
  ui::ScriptedMessageBoxes boxes;
  EXPECT_TRUE(frame.HelpButton()->isEnabled());
  frame.HelpButton()->click();
  ASSERT_FALSE(ui::HelpRequests().empty());
  EXPECT_EQ(ui::HelpRequests().back().file, "Je_tab1.hlp");
  EXPECT_EQ(ui::HelpRequests().back().command, ui::HELP_FORCEFILE);
}

TEST_F(PropertyFrameTest, TheProgramsCallShowsTheFrameModallyAndAPageThatCannotBeMadeFails) {
  auto settings = Settings::create();
  com::IUnknown* objects[] = {settings.get()};
  // OleCreatePropertyFrame blocks until its frame closes, so the edit and the OK click are
  // scheduled first and run inside the modal loop.
  QTimer::singleShot(100, [] {
    auto* frame = qobject_cast<ui::PropertyFrame*>(QApplication::activeModalWidget());
    if (!frame) {
      ADD_FAILURE() << "no property frame";
      // Closes whatever other modal window is open, so that the blocked call can return and the
      // test fails without hanging.
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    EXPECT_EQ(frame->windowTitle(), "設定");
    PolitenessPage::last->spin->setValue(0);
    for (QPushButton* b : frame->findChildren<QPushButton*>())
      if (b->text() == "OK") b->click();
  });
  EXPECT_EQ(ui::OleCreatePropertyFrame(platform::win::HWND_NULL, 10, 10, u"設定", 1, objects, 1, &kPageClsid,
                                       0, 0, nullptr),
            com::S_OK);
  // The value started at 1 and only OK was clicked, so OK must apply pending changes before it
  // closes the frame.
  EXPECT_EQ(settings->politeness, 0);
  // No factory is registered under this id. Nothing is scheduled to close a frame either, so the
  // call has to fail without showing one.
  constexpr com::CLSID kNoPage = com::guid("{6E1B7C3A-1D2E-4F50-9A61-7B8C9D0E1F2F}");
  EXPECT_TRUE(com::FAILED(ui::OleCreatePropertyFrame(platform::win::HWND_NULL, 0, 0, u"x", 1, objects, 1,
                                                     &kNoPage, 0, 0, nullptr)));
}

}  // namespace
