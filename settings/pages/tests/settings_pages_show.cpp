// settings_pages_show: the four settings pages in our property frame, for pictures
// (`--scenario vz-translate | vz-dictionary | tz-translate | tz-dictionary`). It registers the
// servers in its own QUOREL_HOME first, and fills in one dictionary of each direction so that
// the dictionary pages show a name. `--self-test` opens both frames and checks their pages.
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "clients/vzclient/testing/real_servers.h"
#include "platform/com/activation.h"
#include "platform/com/safearray.h"
#include "platform/com/variant.h"
#include "platform/ui/application.h"
#include "platform/ui/property_frame.h"
#include "settings/tz/tz_properties_itf.h"
#include "settings/vz/vz_properties_itf.h"

namespace ui = platform::ui;
namespace com = platform::com;

namespace {

// Holds one settings object per direction for the whole run and one frame at a time, which Show
// replaces.
class ShowApp : public ui::Application {
 public:
  using Application::Application;

 protected:
  // The order matters: the servers must be registered before their objects can be created, and the
  // dictionaries filled in before a frame shows them.
  bool InitInstance() override {
    if (!InitializeCom() || !Register()) return false;
    com::CoCreateInstance(vzsettings::CLSID_VZProperties, nullptr, com::CLSCTX_INPROC_SERVER,
                          vzsettings::IVZProperties::iid, vz_.putVoid());
    com::CoCreateInstance(tzsettings::CLSID_TZProperties, nullptr, com::CLSCTX_INPROC_SERVER,
                          tzsettings::ITZProperties::iid, tz_.putVoid());
    // The results of the two creations are not looked at; a pointer left null tells of the
    // failure.
    if (!vz_ || !tz_) return false;
    FillIn();
    AddScenario("vz-translate", [this] { Show(true, 0); });
    AddScenario("vz-dictionary", [this] { Show(true, 1); });
    AddScenario("tz-translate", [this] { Show(false, 0); });
    AddScenario("tz-dictionary", [this] { Show(false, 1); });
    // The zero timer puts the self-test off until the event loop runs, where exit() can end the
    // loop with the test's result.
    if (CommandLine().selfTest) QTimer::singleShot(0, this, [this] { exit(SelfTest() ? 0 : 1); });
    return true;
  }

  // The frame goes first, since its pages were loaded with the settings objects.
  int ExitInstance(int code) override {
    frame_.reset();
    vz_.reset();
    tz_.reset();
    return code;
  }

 private:
  static bool Register() {
    using vzclient::testing::RunProgram;
    return vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                  VZLEXICON_LIBRARY) &&
           RunProgram({REGSVR_PROGRAM, TZSETTINGS_LIBRARY}) == 0;
  }

  // One technical dictionary for the E-to-J page, one specialist dictionary for the J-to-E one.
  void FillIn() {
    // Without QUOREL_HOME the sample dictionary lands in /tmp.
    const char* home = std::getenv("QUOREL_HOME");
    const std::string law = std::string(home ? home : "/tmp") + "/Law.VLZo";
    // Makes the file, so that the path put into the list names one that exists.
    std::ofstream(law) << "x";
    com::Variant list;
    vz_->get_DictionariesArray(&list);
    com::LONG lower = 0, upper = -1;
    com::SafeArrayGetLBound(list.parray, 1, &lower);
    com::SafeArrayGetUBound(list.parray, 1, &upper);
    // One slot more than the list has: bounds 0 and 1 hold two paths, and 1 - 0 + 2 gives three
    // slots.
    com::SAFEARRAY* paths =
        com::SafeArrayCreateVector(com::VT_BSTR, 0, static_cast<com::ULONG>(upper - lower + 2));
    com::LONG at = 0;
    // `at` counts the slots written and runs one ahead of `i` once the new path is in. For a list
    // of A and B the result is A, Law.VLZo, B.
    for (com::LONG i = lower; i <= upper; ++i, ++at) {
      platform::text::Bstr b;
      com::SafeArrayGetElement(list.parray, &i, b.Receive());
      if (i == upper) {  // the technical one goes before the system dictionary
        auto t = platform::text::Bstr::FromUtf8(law);
        com::SafeArrayPutElement(paths, &at, t.Get());
        ++at;
      }
      // SafeArrayPutElement stores a copy of the string, so the Bstr may free its own at the end
      // of the round.
      com::SafeArrayPutElement(paths, &at, b.Get());
    }
    // A plain VARIANT does not free what it holds, so the array is destroyed by hand after the
    // call.
    com::VARIANT v{};
    v.vt = com::VT_ARRAY | com::VT_BSTR;
    v.parray = paths;
    vz_->put_DictionariesArray(v);
    com::SafeArrayDestroy(paths);
    auto sdc = platform::text::Bstr::FromUtf8("/usr/share/quorel/dic/kagaku.sdc");
    // Loaded before the one path is replaced, so that the save starts from the stored dictionary
    // settings.
    tz_->LoadDictProperties();
    tz_->put_SD1Path(sdc.Get());
    tz_->SaveDictProperties();
  }

  // Shows the pages of one direction with tab `page` in front, and drops the frame shown before.
  // True only when the frame loaded and has exactly two pages.
  bool Show(bool ej, int page) {
    frame_ = std::make_unique<ui::PropertyFrame>(nullptr, QString::fromUtf8(ej ? "英和翻訳" : "和英翻訳"));
    // The cast gives both branches one type; the other pointer then converts to it.
    com::IUnknown* object = ej ? static_cast<com::IUnknown*>(vz_.get()) : tz_.get();
    const std::vector<com::CLSID> pages =
        ej ? std::vector<com::CLSID>{vzsettings::CLSID_VZTranslationPage, vzsettings::CLSID_VZDictionaryPage}
           : std::vector<com::CLSID>{tzsettings::CLSID_TZTranslatePreferencePage,
                                     tzsettings::CLSID_TZDictionarySelectionPage};
    if (frame_->Load({object}, pages) != com::S_OK) return false;
    frame_->Tabs()->setCurrentIndex(page);
    frame_->move(40, 40);
    frame_->show();
    return frame_->PageCount() == 2;
  }

  // The J-to-E frame is tried only if the E-to-J one came up. The last frame is closed here,
  // before the program is told to exit.
  bool SelfTest() {
    const bool ok = Show(true, 1) && Show(false, 1);
    if (!ok)
      std::fprintf(stderr, "settings_pages_show self-test: a frame did not come up with its two pages\n");
    frame_.reset();
    return ok;
  }

  com::ComPtr<vzsettings::IVZProperties> vz_;
  com::ComPtr<tzsettings::ITZProperties> tz_;
  std::unique_ptr<ui::PropertyFrame> frame_;
};

}  // namespace

int main(int argc, char** argv) {
  ShowApp app(argc, argv, "settings_pages_show");
  return app.Run();
}
