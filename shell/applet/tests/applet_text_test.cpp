// The framework's plain parts: the switch scan, the error texts of failed calls and the
// version texts of a module.
#include <gtest/gtest.h>

#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/system_messages.h"
#include "platform/text/cp932.h"
#include "shell/applet/com_error_text.h"
#include "shell/applet/module_version.h"
#include "shell/applet/server_switch.h"
#include "shell/contract/applet_interface.h"

namespace shell {
namespace {

using namespace platform::com;

// Each row is a full command line. "/RegServer/" gives none because the rest is "RegServer/" at
// the first mark and empty at the second; neither equals a name.
TEST(ServerSwitches, ASwitchCountsOnlyAsTheWholeRestOfTheLine) {
  const struct {
    const char* line;
    ServerSwitch expected;
  } cases[] = {
      {"/RegServer", ServerSwitch::kRegServer},
      {"-regserver", ServerSwitch::kRegServer},
      {"file.txt /REGSERVER", ServerSwitch::kRegServer},
      {"/UnregServer", ServerSwitch::kUnregServer},
      {"-Embedding /UnregServer", ServerSwitch::kUnregServer},
      {"/RegServer now", ServerSwitch::kNone},
      {"/RegServer/", ServerSwitch::kNone},
      {"RegServer", ServerSwitch::kNone},
      {"-Embedding", ServerSwitch::kNone},
      {"", ServerSwitch::kNone},
      // The scan goes on after a hit that does not match: "a-b/RegServer" ends with the switch.
      {"a-b/RegServer", ServerSwitch::kRegServer},
  };
  for (const auto& c : cases) EXPECT_EQ(FindServerSwitch(c.line), c.expected) << c.line;
  EXPECT_EQ(FindSwitch("/Run", {"UnregServer", "RegServer", "Run"}), 2);
  EXPECT_EQ(FindOneOf("ab-c", "-/") - "ab-c", 3);
  EXPECT_EQ(FindOneOf("abc", "-/"), nullptr);
  EXPECT_EQ(FindOneOf(nullptr, "-/"), nullptr);
  // The blank inside the last argument is joined without quotes, so the line no longer shows where
  // one argument ended and the next began.
  const char* argv[] = {"prog", "-Embedding", "x y"};
  EXPECT_EQ(JoinArguments(3, argv), "-Embedding x y");
}

// An object that sets error information on its interface, or says it sets none.
class Failing final : public ComObject<Failing, IAppletInterface, ISupportErrorInfo> {
 public:
  // The flag changes just the answer of InterfaceSupportsErrorInfo; Show leaves its error object
  // on the thread either way. That lets a test offer an error object which the formatter must not
  // use.
  explicit Failing(bool supports) : supports_(supports) {}
  HRESULT GetVersion(BSTR*, BSTR*, BSTR*) override { return E_NOTIMPL; }
  HRESULT Show() override {
    setThreadError({{}, u"ZorvVzcore.TranslationEngine", u"辞書を開けません", u"", 0});
    return E_FAIL;
  }
  HRESULT PanelCommand(LONG, BSTR) override { return E_NOTIMPL; }
  HRESULT Command(LONG, BSTR) override { return E_NOTIMPL; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
    return supports_ && riid == IAppletInterface::iid ? S_OK : S_FALSE;
  }

 private:
  bool supports_;
};

TEST(ComErrorTexts, TheErrorObjectTheResultCodeAndTheLabelEachOnALine) {
  const std::string label = "CMainFrame::OnSelectionSniffer() #1";
  auto failing = Failing::create(true);
  std::string out = "old";
  // Called for the error object it leaves behind. Its result is dropped, and the same E_FAIL is
  // handed to FormatComError by hand.
  failing->Show();
  EXPECT_EQ(
      platform::text::Cp932ToUtf8(
          FormatComError(failing->unknown(), &IAppletInterface::iid, E_FAIL, label.c_str(), out)),
      "[ZorvVzcore.TranslationEngine] 辞書を開けません\n" + SystemMessageText(E_FAIL) + "\n" + label + "\n");
  EXPECT_EQ(out.substr(0, 1), "[") << "the text is put into the caller's string";

  // The error object is the failed call's only when the object says the interface sets one.
  auto silent = Failing::create(false);
  silent->Show();
  // The number is the distance from 0x80040200: 0x80040201 gives 1, and 0x8004FFFF further down
  // gives 0xFFFF - 0x200 = 65023.
  EXPECT_EQ(FormatComError(silent->unknown(), &IAppletInterface::iid, hr(0x80040201u), "L", out),
            "IDispatch error #1\nL\n");
  ComPtr<IErrorInfo> stale;
  // GetErrorInfo takes the object off the thread as it hands it over, so Show's text cannot turn
  // up in a later call.
  GetErrorInfo(0, stale.put());  // the one Show left
  // 0x80051234 carries facility 5 and not the interface facility 4, so it is printed as a whole in
  // hex instead of as a numbered dispatch error.
  EXPECT_EQ(FormatComError(failing->unknown(), nullptr, hr(0x80051234u), "L", out),
            "Unknown error 0x80051234\nL\n")
      << "no IID: no error object is looked for";
  // A successful result adds no line of its own, which leaves the label alone; in the next check a
  // null label still yields its line, but an empty one.
  EXPECT_EQ(FormatComError(nullptr, nullptr, S_OK, "L", out), "L\n");
  EXPECT_EQ(FormatComError(nullptr, nullptr, hr(0x8004FFFFu), nullptr, out), "IDispatch error #65023\n\n");

  std::string shown;
  AppletMessagePresenter previous = SetAppletMessagePresenter([&](const std::string& text) { shown = text; });
  ReportComError(nullptr, nullptr, hr(0x80051234u), "L");
  // Must be put back before the test ends: the presenter set above refers to the local `shown`,
  // which is gone afterwards.
  SetAppletMessagePresenter(previous);
  EXPECT_EQ(shown, "Unknown error 0x80051234\nL\n") << "one box with the same text";
}

TEST(ModuleVersions, AModuleWithoutARecordGivesDashes) {
  // Starts with other texts, so the dashes prove that both strings are overwritten when the module
  // has no record.
  std::string version = "x", description = "y";
  GetModuleVersionInfo("/bin/sh", version, description);
  EXPECT_EQ(version, "--");
  EXPECT_EQ(description, "--");
  GetModuleVersionInfo(SAMPLE_APPLET, version, description);
  EXPECT_EQ(version, "1, 0, 0, 7");
  EXPECT_EQ(platform::text::Cp932ToUtf8(description), "見本アプレット");
}

}  // namespace
}  // namespace shell
