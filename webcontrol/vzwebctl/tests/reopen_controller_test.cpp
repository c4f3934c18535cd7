// The re-open command against a browser stand-in in its own process and a proxy that says what
// each test needs.
#include "webcontrol/vzwebctl/reopen_controller.h"

#include <gtest/gtest.h>

#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/testing/browser_standin_process.h"
#include "webproxy/prefs/pref_file.h"

namespace webctl {
namespace {

namespace com = platform::com;
namespace reg = platform::registry;
using platform::win::testing::BrowserStandIn;

// Stands in for the proxy: a test presets the state to be reported, and the probe count shows
// whether the controller got far enough to ask.
class FakeProxy final : public ProxyProbe {
 public:
  ProxyState state = ProxyState::kRunning;
  int probes = 0;
  ProxyState Probe(HRESULT* hr) override {
    // The code follows from the state: kNotRegistered gives 0x800401F3, kReadFailed gives E_FAIL,
    // and the remaining states, stopped and not created among them, are successful probes with
    // S_OK.
    ++probes;
    *hr = state == ProxyState::kNotRegistered ? com::hr(0x800401F3)
          : state == ProxyState::kReadFailed  ? com::E_FAIL
                                              : com::S_OK;
    return state;
  }
};

class Reopen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { (void)platform::registry::testing::kProgramHomeReady; }
  // Preferences live in the registry and would outlast a test, so the tree is deleted before
  // Internet Explorer is stored as the chosen browser.
  void SetUp() override {
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate");
    SetBrowser("IE");
  }
  static void SetBrowser(const char* code) {
    webgate::RARuzad2MainPrefFile().SetDWORD(webgate::pref::kDefaultBrowser, webgate::CharacterCode(code));
  }
  // The open request the browser got, empty when none.
  static std::string Opened(const BrowserStandIn& browser) {
    // Finds the first open request only. The search text is 12 characters long, so the result
    // starts at at + 12 and its length is the newline's position less at and 12; a log line
    // "WWW_OpenURL abc" yields "abc".
    const std::string log = browser.Log();
    const size_t at = log.find("WWW_OpenURL ");
    return at == std::string::npos ? "" : log.substr(at + 12, log.find('\n', at) - at - 12);
  }
  // Builds a new controller for each call, because one controller acts on a single command. It is
  // destroyed on return, which lets the next Run act, so its error text is copied out first.
  HRESULT Run(std::string_view mode) {
    ReopenController controller(proxy, dde);
    HRESULT hr = controller.Reopen(mode);
    error = controller.PendingError();
    return hr;
  }

  FakeProxy proxy;
  platform::win::dde::Client dde;
  std::string error;
};

// The mode's "e2j|" turns into "e2j--" before the host name. An address that already carries a
// mode, written either "ej|" or "e2j--", has it replaced rather than getting a second one, and
// quotes inside the address are sent with a backslash because the address itself is quoted.
TEST_F(Reopen, TheBrowsersPageOpensAgainThroughTheProxyInTheAskedMode) {
  struct Case {
    const char* shown;
    const char* mode;
    const char* opened;
  } cases[] = {
      {"http://www.example.com/news/a.html", "e2j|",
       "\"http://e2j--www.example.com/news/a.html\",,0xFFFFFFFF,0x7,,,"},
      {"http://ej|www.example.com/news/a.html", "e2j|",
       "\"http://e2j--www.example.com/news/a.html\",,0xFFFFFFFF,0x7,,,"},
      {"http://e2j--www.example.com/", "ej|", "\"http://ej--www.example.com/\",,0xFFFFFFFF,0x7,,,"},
      {"http://www.example.com/q?say=\"hi\"", "ej|",
       "\"http://ej--www.example.com/q?say=\\\"hi\\\"\",,0xFFFFFFFF,0x7,,,"},
  };
  for (const Case& c : cases) {
    BrowserStandIn browser(DDE_BROWSER_STANDIN, "iexplore", c.shown);
    ASSERT_TRUE(browser.Running());
    EXPECT_EQ(Run(c.mode), com::S_OK) << c.shown;
    EXPECT_EQ(error, "") << c.shown;
    EXPECT_EQ(Opened(browser), c.opened) << c.shown;
    EXPECT_NE(browser.Log().find("WWW_GetWindowInfo 0xFFFFFFFF\n"), std::string::npos);
  }
}

TEST_F(Reopen, TheChosenBrowserIsAskedAndNamedWhenItDoesNotAnswer) {
  struct Case {
    const char* code;  // null: no "DefaultBrowser"
    const char* service;
    const char* error;
  } cases[] = {{"IE", "iexplore", kRunInternetExplorer},
               {"NN", "netscape", kRunNetscape},
               {nullptr, "iexplore", kRunWebSettings},
               {"XX", "iexplore", kRunWebSettings}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate");
    if (c.code) SetBrowser(c.code);
    // A browser that does not answer is no failure of the command: the result stays S_OK and only
    // the pending error tells of it.
    EXPECT_EQ(Run("ej|"), com::S_OK);
    EXPECT_EQ(error, c.error);
    BrowserStandIn browser(DDE_BROWSER_STANDIN, c.service, "http://www.example.com/");
    EXPECT_EQ(Run("ej|"), com::S_OK);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Opened(browser), "\"http://ej--www.example.com/\",,0xFFFFFFFF,0x7,,,");
  }
  // A string of the right letters is no DWORD: not chosen.
  reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate");
  // The value holds the letters of a valid choice but has the wrong type, so it must give the same
  // message as a missing value.
  webgate::RARuzad2MainPrefFile().SetString(webgate::pref::kDefaultBrowser, "NN");
  EXPECT_EQ(Run("ej|"), com::S_OK);
  EXPECT_EQ(error, kRunWebSettings);
}

// The browser runs throughout and would answer, so the empty log at the end proves that the proxy
// is probed first. An unregistered proxy is reported by its result code alone, while the other
// states leave a message for the user.
TEST_F(Reopen, AProxyThatDoesNotListenStopsTheCommandBeforeTheBrowserIsAsked) {
  BrowserStandIn browser(DDE_BROWSER_STANDIN, "iexplore", "http://www.example.com/");
  struct Case {
    ProxyState state;
    HRESULT result;
    const char* error;
  } cases[] = {{ProxyState::kStopped, com::S_OK, kServerNotRunning},
               {ProxyState::kNotCreated, com::S_OK, kServerNotRunning},
               {ProxyState::kReadFailed, com::E_FAIL, kServerNotRunning},
               {ProxyState::kNotRegistered, com::hr(0x800401F3), ""}};
  for (const Case& c : cases) {
    proxy.state = c.state;
    EXPECT_EQ(Run("e2j|"), c.result) << static_cast<int>(c.state);
    EXPECT_EQ(error, c.error) << static_cast<int>(c.state);
  }
  EXPECT_EQ(browser.Log(), "");
}

// Only http pages can go through the proxy. For other schemes the command succeeds, sends no open
// request and leaves no error.
TEST_F(Reopen, PagesTheProxyCannotShowAreLeftAloneWithoutAMessage) {
  for (const char* shown : {"https://www.example.com/", "file:///home/user/a.html", "about:blank"}) {
    BrowserStandIn browser(DDE_BROWSER_STANDIN, "iexplore", shown);
    EXPECT_EQ(Run("ej|"), com::S_OK);
    EXPECT_EQ(error, "") << shown;
    EXPECT_EQ(Opened(browser), "") << shown;
  }
}

TEST_F(Reopen, OnlyTheFirstCommandOfTheProgramActsAndABadModeNone) {
  BrowserStandIn browser(DDE_BROWSER_STANDIN, "iexplore", "http://www.example.com/");
  ReopenController controller(proxy, dde);
  // The mode lacks its closing bar and is refused before the proxy is probed. The refusal does not
  // use up the controller's one command, so the next call still acts.
  EXPECT_EQ(controller.Reopen("e2j"), com::E_INVALIDARG);
  EXPECT_EQ(proxy.probes, 0);
  EXPECT_EQ(controller.Reopen("e2j|"), com::S_OK);
  // The second valid command answers S_OK but does nothing: the probe count stays at 1 and the
  // logged request keeps the first mode.
  EXPECT_EQ(controller.Reopen("ej|"), com::S_OK);
  EXPECT_EQ(proxy.probes, 1);
  EXPECT_EQ(Opened(browser), "\"http://e2j--www.example.com/\",,0xFFFFFFFF,0x7,,,");
  // Another controller of the user, while this one runs, does nothing either.
  ReopenController other(proxy, dde);
  EXPECT_EQ(other.Reopen("ej|"), com::S_OK);
  EXPECT_EQ(proxy.probes, 1);
}

}  // namespace
}  // namespace webctl
