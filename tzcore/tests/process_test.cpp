// tzcore in its own process, as a J-to-E front end sees it: COM starts the registered server,
// which loads the engine library from its own folder and translates through it; the server's
// asynchronous job posts the client's message to the client's window in this process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"
#include "settings/tz/tz_preference_store.h"
#include "shell/version/zorv_version.h"
#include "tzcore/contract/tz_classes.h"
#include "tzcore/contract/tz_interfaces.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace {

using namespace platform::com;
using namespace tzcore;
namespace win = platform::win;
namespace fs = std::filesystem;
namespace tzt = tzcore::testing;

std::string Utf8(const Bstr& b) { return b.ToUtf8(); }

template <class I>
ComPtr<I> Create(const char16_t* progId, HRESULT* hr = nullptr) {
  CLSID clsid{};
  ComPtr<I> p;
  HRESULT r = CLSIDFromProgID(progId, &clsid);
  if (SUCCEEDED(r)) r = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, I::iid, p.putVoid());
  if (hr) *hr = r;
  return p;
}

std::string LastErrorDescription() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return "";
  return Bstr(readErrorInfo(info.get()).description).ToUtf8();
}

// The tzcore processes this process started (COM launches them as its children) that still run.
std::vector<pid_t> RunningServers() {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Any process may end while it is read: its file then fails with ESRCH, which the stream
    // raises.
    std::string stat;
    try {
      std::ifstream in(entry.path() / "stat");
      stat.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::exception&) {
      continue;
    }
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || stat.find("(tzcore)") == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    int ppid = 0;
    rest >> state >> ppid;
    if (ppid == getpid() && state != 'Z' && state != 'X') found.push_back(std::stoi(name));
  }
  return found;
}

// A copy of the program in a folder of its own with `library` as its engine file ("": none).
std::string ProgramCopy(const std::string& name, const std::string& library) {
  const std::string folder = platform::registry::testing::programTestHome() + "/" + name;
  fs::create_directories(folder);
  fs::copy_file(tzt::tzcoreProgram(), folder + "/tzcore", fs::copy_options::overwrite_existing);
  if (!library.empty()) std::ofstream(folder + "/libwmengine.so") << library;
  return folder + "/tzcore";
}

// Runs the program as COM would, its standard error to `log`: the exit status.
int RunAsServer(const std::string& program, const std::string& log) {
  pid_t child = fork();
  if (child == 0) {
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    execl(program.c_str(), program.c_str(), "-Embedding", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Defined first: these run before any good server is started, since a running server answers
// every activation whatever the registry says.
TEST(TzcoreFaults, AnEngineLibraryThatCannotServeEndsTheServerWithItsLoadStatus) {
  (void)platform::registry::testing::programTestHome();
  const struct {
    const char* what;
    const char* library;
  } cases[] = {{"missing", ""}, {"damaged", "this is no library"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string program = ProgramCopy(c.what, c.library);
    const std::string log = program + ".log";
    EXPECT_EQ(RunAsServer(program, log), 6);
    const std::string said = FileText(log);
    EXPECT_NE(said.find("load status 6"), std::string::npos) << said;
    EXPECT_NE(said.find("libwmengine.so"), std::string::npos) << said;
  }
  // A client's activation of such a server fails, and says how the server ended.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  registerTzcoreInterfaces();
  ASSERT_TRUE(tzt::registerTzcore(ProgramCopy("missing", "")));
  HRESULT hr = S_OK;
  auto engine = Create<ITZTranslationEngine>(kEngineProgId, &hr);
  EXPECT_FALSE(engine);
  EXPECT_EQ(hr, CO_E_SERVER_EXEC_FAILURE);
  EXPECT_NE(LastErrorDescription().find("6"), std::string::npos) << LastErrorDescription();
  CoUninitialize();
}

class TzcoreProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string home = platform::registry::testing::programTestHome();
    if (!tzt::engineDataBuilt()) return;
    ASSERT_TRUE(tzt::usePrivateDictionaries(home + "/dictionaries"));
    ASSERT_TRUE(tzt::registerTzcore());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    registerTzcoreInterfaces();
    HRESULT hr = S_OK;
    engine_ = new ComPtr<ITZTranslationEngine>(Create<ITZTranslationEngine>(kEngineProgId, &hr));
    ASSERT_EQ(hr, S_OK) << LastErrorDescription();
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
    CoUninitialize();
  }
  void SetUp() override {
    if (!tzt::engineDataBuilt()) GTEST_SKIP() << "the engine's grammar or morphology dictionary is not built";
    ASSERT_TRUE(engine_ && *engine_);
  }
  static ITZTranslationEngine* Engine() { return engine_->get(); }

  // Translates and returns the English (UTF-8); *hr gets the result.
  static std::string Translate(const char* japanese, HRESULT* hr = nullptr) {
    Bstr out;
    HRESULT r = Engine()->Translate(Bstr::FromUtf8(japanese).Get(), out.Receive());
    if (hr) *hr = r;
    return Utf8(out);
  }

  static ComPtr<ITZTranslationEngine>* engine_;
};
ComPtr<ITZTranslationEngine>* TzcoreProcess::engine_ = nullptr;

TEST_F(TzcoreProcess, AJapaneseSentenceComesBackInEnglishWithItsStatus) {
  HRESULT hr = E_FAIL;
  EXPECT_EQ(Translate("私は本を読む。", &hr), "I read a book.");
  EXPECT_EQ(hr, S_OK);
  int16_t id = -9;
  ASSERT_EQ(Engine()->GetErrorID(&id), S_OK);
  EXPECT_EQ(id, 1);
  Bstr src, dst, msg;
  ASSERT_EQ(Engine()->GetActiveText(src.Receive(), dst.Receive()), S_OK);
  EXPECT_EQ(Utf8(src), "私は本を読む。");
  EXPECT_EQ(Utf8(dst), "I read a book.");
  ASSERT_EQ(Engine()->GetErrorMessage(msg.Receive()), S_OK);
  EXPECT_EQ(Utf8(msg), "正常に終了しました。");
  EXPECT_EQ(Engine()->CheckPostEdit(src.Get(), dst.Get()), S_OK);
  EXPECT_EQ(Engine()->CheckPostEdit(src.Get(), Bstr::FromUtf8("I read books.").Get()), S_FALSE);

  // Half-width text is made full-width before the engine sees it.
  Bstr word;
  EXPECT_EQ(Engine()->TranslateWord(Bstr::FromUtf8("ﾎﾝ").Get(), word.Receive()), S_OK);
  ASSERT_EQ(Engine()->GetActiveText(src.Receive(), dst.Receive()), S_OK);
  EXPECT_EQ(Utf8(src), "ホン");

  // Over the limit: a status below 0 is a result, not an error.
  std::string tooLong;
  for (int i = 0; i < 121; ++i) tooLong += "本";
  EXPECT_EQ(Translate(tooLong.c_str(), &hr), "翻訳不可能.");
  EXPECT_EQ(hr, S_FALSE);
  ASSERT_EQ(Engine()->GetErrorID(&id), S_OK);
  EXPECT_EQ(id, -4);
  ASSERT_EQ(Engine()->GetErrorMessage(msg.Receive()), S_OK);
  EXPECT_EQ(Utf8(msg), "日本語が長すぎます。（１２０文字以下）");
  for (int16_t unknown : {4, -6}) {
    ASSERT_EQ(Engine()->GetErrorMessageFromID(unknown, msg.Receive()), S_OK);
    EXPECT_EQ(Utf8(msg), "???");
  }
}

TEST_F(TzcoreProcess, ATranslationThatMeetsARunningOneIsRefusedAsBusy) {
  // One client thread translates a long text while another keeps asking: the server serves the
  // second while the engine works (the engine pumps its thread's messages), and refuses it.
  std::string text;
  for (int i = 0; i < 17; ++i) text += "彼は学生です。";
  std::atomic<bool> sawBusy{false};
  // Whether a call meets the running one is up to the scheduler, and a long text takes only a
  // few milliseconds: the first thread translates it again and again while the other asks.
  for (int attempt = 0; attempt < 30 && !sawBusy; ++attempt) {
    std::atomic<bool> done{false};
    std::thread first([&] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      for (int i = 0; i < 50 && !sawBusy; ++i) Translate(text.c_str());
      done = true;
      CoUninitialize();
    });
    while (!done && !sawBusy) {
      Bstr out = Bstr::FromUtf8("untouched");
      BSTR before = out.Get();
      HRESULT hr = Engine()->Translate(Bstr::FromUtf8("本").Get(), &before);
      if (hr == S_FALSE) {
        int16_t id = 0;
        Engine()->GetErrorID(&id);
        sawBusy = true;
        // The running translation may have ended in between and set its own status.
        EXPECT_TRUE(id == -5 || id == 1) << id;
      } else if (before != out.Get()) {
        SysFreeString(before);
      }
    }
    first.join();
  }
  EXPECT_TRUE(sawBusy) << "no call arrived while the long translation ran";
  Bstr msg;
  ASSERT_EQ(Engine()->GetErrorMessageFromID(-5, msg.Receive()), S_OK);
  EXPECT_EQ(Utf8(msg), "翻訳中のため翻訳できません。");
}

// A window of this process's thread, and the client's registered message.
struct ClientWindow {
  win::HWND hwnd;
  win::UINT message;
  static inline int received = 0;
  ClientWindow() {
    static const bool registered = win::RegisterClass("TzcoreTestClient", &Proc) != 0;
    (void)registered;
    hwnd = win::CreateWindowEx("TzcoreTestClient", "client");
    message = win::RegisterWindowMessage("TzcoreTest_AsyncTranslate");
    received = 0;
  }
  ~ClientWindow() { win::DestroyWindow(hwnd); }
  static win::LRESULT Proc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
    if (m == win::RegisterWindowMessage("TzcoreTest_AsyncTranslate")) {
      EXPECT_EQ(w, 0u);
      EXPECT_EQ(l, 0);
      ++received;
      return 0;
    }
    return win::DefWindowProc(h, m, w, l);
  }
  // Serves this thread's messages for `ms`.
  void Pump(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      win::MSG m;
      while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
      win::MsgWaitForMultipleObjects(0, nullptr, 0, 10, win::QS_ALLINPUT);
    }
  }
  LONG Handle() const { return static_cast<LONG>(win::toLong(hwnd)); }
};

TEST_F(TzcoreProcess, AnAsynchronousTranslationPostsTheClientsMessageOnce) {
  ClientWindow client;
  const std::string text = "彼は学生です。";
  EXPECT_EQ(Engine()->TranslateAsync(Bstr::FromUtf8(text).Get(), client.Handle(), client.message), S_OK);
  for (int i = 0; i < 300 && ClientWindow::received == 0; ++i) client.Pump(20);
  client.Pump(200);
  EXPECT_EQ(ClientWindow::received, 1);
  Bstr src, dst;
  ASSERT_EQ(Engine()->GetActiveText(src.Receive(), dst.Receive()), S_OK);
  EXPECT_EQ(Utf8(src), text);
  EXPECT_EQ(Utf8(dst), "He is a student.");

  // Through the class itself, with the caller's own object and window.
  auto async = Create<ITZAsyncTranslation>(kAsyncProgId);
  ASSERT_TRUE(async);
  ASSERT_EQ(async->InitializeAsyncTranslation(), S_OK);
  ClientWindow::received = 0;
  EXPECT_EQ(async->AsyncTranslate(Bstr::FromUtf8("私は本を読む。").Get(), client.Handle(), client.message),
            S_OK);
  for (int i = 0; i < 300 && ClientWindow::received == 0; ++i) client.Pump(20);
  EXPECT_EQ(ClientWindow::received, 1);
  ASSERT_EQ(Engine()->GetActiveText(src.Receive(), dst.Receive()), S_OK);
  EXPECT_EQ(Utf8(dst), "I read a book.");
  EXPECT_EQ(async->AsyncTranslate(Bstr::FromUtf8("").Get(), client.Handle(), client.message), S_FALSE);
}

TEST_F(TzcoreProcess, TheServerPostsOnlyRegisteredMessagesToTheCallersOwnWindows) {
  ClientWindow client;
  // A window of another process.
  int toOwner[2], fromOwner[2];
  ASSERT_EQ(pipe(toOwner), 0);
  ASSERT_EQ(pipe(fromOwner), 0);
  pid_t owner = fork();
  if (owner == 0) {
    dup2(toOwner[0], 0);
    dup2(fromOwner[1], 1);
    close(toOwner[1]);
    close(fromOwner[0]);
    execl(WINDOW_OWNER_PROGRAM, WINDOW_OWNER_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toOwner[0]);
  close(fromOwner[1]);
  FILE* answer = fdopen(fromOwner[0], "r");
  unsigned foreign = 0;
  ASSERT_EQ(std::fscanf(answer, "%u", &foreign), 1);

  const struct {
    const char* what;
    LONG window;
    LONG message;
  } refused[] = {
      {"no window", 0, static_cast<LONG>(client.message)},
      {"no message", client.Handle(), 0},
      {"a system message", client.Handle(), static_cast<LONG>(win::WM_CLOSE)},
      {"an application message", client.Handle(), static_cast<LONG>(win::WM_APP + 1)},
      {"another program's window", static_cast<LONG>(foreign), static_cast<LONG>(client.message)},
      {"a window that is gone", 0x7ffffff0, static_cast<LONG>(client.message)},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Engine()->TranslateAsync(Bstr::FromUtf8("本").Get(), c.window, c.message), DISP_E_EXCEPTION);
    EXPECT_EQ(LastErrorDescription(), "CTranslationEngine::TranslateAsync()");
  }
  close(toOwner[1]);
  fclose(answer);
  waitpid(owner, nullptr, 0);
  client.Pump(100);
  EXPECT_EQ(ClientWindow::received, 0) << "nothing was queued";
}

TEST_F(TzcoreProcess, ALookupPagesThroughTheDictionariesEntries) {
  HRESULT hr = E_FAIL;
  auto dictionaries = Create<ITZTranslationDictionaries>(kDictionariesProgId, &hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_EQ(dictionaries->FindDictionaryEntry(Bstr::FromUtf8("本").Get(), 1), S_OK);
  int entries = 0;
  bool found = false;
  Bstr headword, dictionary, pos, english;
  while (entries < 100 && dictionaries->NextDictionaryEntry(headword.Receive(), dictionary.Receive(),
                                                            pos.Receive(), english.Receive()) == S_OK) {
    ++entries;
    EXPECT_EQ(Utf8(dictionary), "基本辞書");
    if (Utf8(headword) == "本" && !english.IsEmpty()) found = true;
  }
  EXPECT_GT(entries, 0);
  EXPECT_TRUE(found);
  EXPECT_EQ(dictionaries->NextDictionaryEntry(headword.Receive(), dictionary.Receive(), pos.Receive(),
                                              english.Receive()),
            S_FALSE);

  // The specialist dictionaries: set, read back, released.
  EXPECT_EQ(dictionaries->SetSenmonDictionary(1, Bstr::FromUtf8("/nowhere/senmon.dic").Get()), S_OK);
  Bstr path;
  ASSERT_EQ(dictionaries->GetSenmonDictionaryPath(1, path.Receive()), S_OK);
  EXPECT_EQ(Utf8(path), "/nowhere/senmon.dic");
  EXPECT_EQ(dictionaries->ResetSenmonDictionary(1), S_OK);
  EXPECT_EQ(dictionaries->GetSenmonDictionaryPath(1, path.Receive()), S_FALSE);
  EXPECT_EQ(dictionaries->SetSenmonDictionary(3, Bstr::FromUtf8("/x").Get()), DISP_E_EXCEPTION);
  EXPECT_EQ(LastErrorDescription(), "CTranslationDictionaries::SetSenmonDictionary()");
  Translate("私は本を読む。");  // the engine starts again without them
}

TEST_F(TzcoreProcess, AlternativesAndWordPairsComeBackForATranslatedSentence) {
  ASSERT_EQ(Translate("私は本を読む。"), "I read a book.");
  // "book" starts at byte 9 of the English and 本 is the third Japanese character (byte 4).
  int16_t est = -1, eed = -1, jst = -1, jed = -1;
  ASSERT_EQ(Engine()->PairWordEtoJ(10, &est, &eed, &jst, &jed), S_OK);
  EXPECT_EQ(est, 9);
  EXPECT_EQ(eed, 13);
  EXPECT_EQ(jst, 4);
  EXPECT_EQ(jed, 6);
  ASSERT_EQ(Engine()->PairWordJtoE(5, &jst, &jed, &est, &eed), S_OK);
  EXPECT_EQ(jst, 4);
  EXPECT_EQ(est, 9);

  HRESULT found = Engine()->AlternateWord(10, &est, &eed);
  ASSERT_EQ(found, S_OK) << "the alternatives dictionary has other renderings of 本";
  EXPECT_EQ(est, 9);
  EXPECT_EQ(eed, 13);
  std::vector<std::string> words;
  Bstr word;
  while (words.size() < 50 && Engine()->NextAlternateWord(word.Receive()) == S_OK)
    words.push_back(Utf8(word));
  ASSERT_FALSE(words.empty());
  ASSERT_EQ(Engine()->SetAlternateWord(Bstr::FromUtf8(words[0]).Get()), S_OK);
  Bstr src, dst;
  ASSERT_EQ(Engine()->GetActiveText(src.Receive(), dst.Receive()), S_OK);
  EXPECT_EQ(Utf8(dst), "I read a " + words[0] + ".");

  // A span found in one translation is not put into another's text.
  ASSERT_EQ(Engine()->AlternateWord(10, &est, &eed), S_OK);
  Translate("彼は学生です。");
  EXPECT_EQ(Engine()->SetAlternateWord(Bstr::FromUtf8("volume").Get()), DISP_E_EXCEPTION);
  ASSERT_EQ(Engine()->GetActiveText(src.Receive(), dst.Receive()), S_OK);
  EXPECT_EQ(Utf8(dst), "He is a student.");
}

TEST_F(TzcoreProcess, SettingsReachTheEngineBeforeTheNextCall) {
  HRESULT hr = E_FAIL;
  auto prefs = Create<ITZTranslationPreferences>(kPreferencesProgId, &hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_EQ(prefs->SetPreferences(1, 0, 0), S_OK);
  int16_t v[7] = {-1, -1, -1, -1, -1, -1, -1};
  ASSERT_EQ(prefs->GetPreferencesEx(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), S_OK);
  EXPECT_EQ(std::vector<int16_t>(v, v + 7), (std::vector<int16_t>{1, 0, 0, 0, 1, 0, 111}));
  EXPECT_EQ(prefs->SetPreferencesEx(0, 0, 0, 0, 1, 0, 30000), DISP_E_EXCEPTION)
      << "a time the engine refuses";
  EXPECT_EQ(LastErrorDescription(), "CTranslationPreferences::SetPreferencesEx()");

  // The settings library in this process saves a default subject ("They"); the server applies it
  // at the next translation, once, and lowers the flag.
  tzsettings::TranslationPreference saved;
  saved.syugo = 1;
  saved.kansi = 1;
  saved.ukemi = 0;
  ASSERT_TRUE(tzsettings::WriteTranslationPreferences(saved));
  ASSERT_TRUE(tzsettings::IsTranslationPreferenceUpdated());
  ASSERT_EQ(prefs->SetPreferences(0, 0, 0), S_OK);
  Translate("本を読む。");
  EXPECT_FALSE(tzsettings::IsTranslationPreferenceUpdated());
  int16_t syugo = -1, kansi = -1, ukemi = -1;
  ASSERT_EQ(prefs->GetPreferences(&syugo, &kansi, &ukemi), S_OK);
  EXPECT_EQ(syugo, 1);
  EXPECT_EQ(kansi, 1);
  EXPECT_EQ(ukemi, 0);
  ASSERT_EQ(prefs->SetPreferences(0, 0, 1), S_OK);
}

TEST_F(TzcoreProcess, TheVersionNamesTheProgramAndTheServerEndsAtTheLastRelease) {
  auto version = Create<shell::version::IZorvVersion>(kVersionProgId);
  ASSERT_TRUE(version);
  Bstr title, path, number;
  ASSERT_EQ(version->GetVersion(title.Receive(), path.Receive(), number.Receive()), S_OK);
  EXPECT_EQ(Utf8(title), "和英翻訳エンジン エンジンモジュール");
  EXPECT_EQ(Utf8(number), "1, 0, 0, 1");
  EXPECT_EQ(Utf8(path), tzt::tzcoreProgram());

  ASSERT_EQ(RunningServers().size(), 1u);
  version = nullptr;
  *engine_ = nullptr;
  for (int i = 0; i < 250 && !RunningServers().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(RunningServers().empty()) << "the server still runs after its last object went";
  // A new client starts a new server.
  HRESULT hr = E_FAIL;
  *engine_ = Create<ITZTranslationEngine>(kEngineProgId, &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Translate("彼は学生です。"), "He is a student.");
}

}  // namespace
