// Pages translated by the vzwebgate program with the engine in vzcore, each in its own process,
// fetched as a browser's proxy request would fetch them: every mode, a chunked HTTP/1.1 reply,
// and headless Chromium with its proxy set to the program (every request stays on this machine:
// the program refuses every origin that is not a loopback address or 'localhost').
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/prefs/proxy_limits.h"
#include "webproxy/tests/process_fixture.h"

namespace webgate {
namespace {

using namespace webgate::testing;
namespace fs = std::filesystem;
using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

// The origin's page: a head with its title, style and script, a heading, two paragraphs, a
// fragment link, a link to another page, an image, an inline frame with a relative source and a
// form.
constexpr const char* kPage =
    "<html><head><title>A small page</title>\n"
    "<style>p.note { color: blue }</style>\n"
    "<script>if (1 < 2 && \"a|b\" != \"\") { var x = '<b>'; }</script>\n"
    "</head><body>\n"
    "<h1>Good morning</h1>\n"
    "<p>This is a pen. I have a book.</p>\n"
    "<p class=\"note\">The weather is fine today.</p>\n"
    "<a href=\"#top\">Top of the page</a>\n"
    "<a href=\"next.html\">Next page</a>\n"
    "<img src=\"pic.gif\" alt=\"picture\">\n"
    "<iframe src=\"frame.html\"></iframe>\n"
    "<form action=\"/post\" method=\"post\"><input name=\"q\"></form>\n"
    "</body></html>\n";

// The names of the start and end tags of an HTML text, in order, in small letters.
std::vector<std::string> TagsOf(const std::string& html) {
  std::vector<std::string> tags;
  static const std::regex tag("<(/?[A-Za-z][A-Za-z0-9]*)");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tags.push_back(name);
  }
  return tags;
}

// Whether `inner` occurs in `outer` in order (other tags may stand between).
bool InOrder(const std::vector<std::string>& inner, const std::vector<std::string>& outer,
             std::string* missing) {
  size_t at = 0;
  for (const std::string& t : inner) {
    while (at < outer.size() && outer[at] != t) ++at;
    if (at == outer.size()) {
      *missing = t;
      return false;
    }
    ++at;
  }
  return true;
}

bool HasJapanese(const std::string& sjis) {
  for (size_t i = 0; i + 1 < sjis.size(); ++i) {
    const auto lead = static_cast<unsigned char>(sjis[i]);
    if (lead == 0x82 || lead == 0x83 || (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA))
      return true;
  }
  return false;
}

struct Mode {
  const char* label;  // the host-label prefix a browser sends
  const char* bar;    // the '|' prefix
  bool headersAndAnchors;
  bool englishKept;  // the English text stays on the page
};
constexpr Mode kModes[] = {
    {"e2j--", "e2j|", false, false},
    {"xlatepagee2jsbs--", "XLatePageE2JSBS|", false, false},
    {"ej--", "ej|", false, true},
    {"xlatepagehna--", "XLatePageHNA|", true, true},
};

class TranslatedPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    ASSERT_EQ(RunProgram(VZWEBGATE_PROGRAM, "-RegServer"), 0);
    ASSERT_EQ(RunProgram(VZCORE_PROGRAM, "-RegServer"), 0);
    ASSERT_TRUE(com::SUCCEEDED(com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED)));
    ej::registerEngineInterfaces();
    SaveEnginePreferences(nullptr);
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate");
    port = FreePort();
    RARuzad2MainPrefFile prefs;
    prefs.SetDWORD(pref::kProxyBasedTranslationPort, port);
    prefs.SetDWORD(pref::kLocalOriginsOnly, 1);
    origin = new TestOrigin([](const std::string& request) { return Answer(request); });
    proxy = StartProgram(VZWEBGATE_PROGRAM, "-Startup");
    ASSERT_TRUE(WaitUntil([] { return Listens(port); }, 10'000));
  }
  static void TearDownTestSuite() {
    if (proxy > 0) {
      kill(proxy, SIGTERM);
      EXPECT_EQ(WaitForExit(proxy, 10'000), 0);
    }
    delete origin;
    origin = nullptr;
  }

  static std::string Answer(const std::string& request) {
    const std::string line = request.substr(0, request.find("\r\n"));
    if (line.find(" /page.html ") != std::string::npos) return TestOrigin::Reply("text/html", kPage);
    if (line.find(" /frame.html ") != std::string::npos)
      return TestOrigin::Reply("text/html", "<html><body><p>A frame.</p></body></html>");
    if (line.find(" /chunked.html ") != std::string::npos) {
      const std::string a = "<html><body><p>This is a ";
      const std::string b = "pen.</p></body></html>";
      return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nTransfer-Encoding: "
             "chunked\r\n\r\n" +
             ToHex(a.size()) + "\r\n" + a + "\r\n" + ToHex(b.size()) + "\r\n" + b + "\r\n0\r\n\r\n";
    }
    return "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nnot found";
  }
  static std::string ToHex(size_t n) {
    char text[32];
    snprintf(text, sizeof text, "%zx", n);
    return text;
  }
  static std::string OriginHost() { return "localhost:" + std::to_string(origin->Port()); }
  static std::string Fetch(const std::string& url) {
    return Exchange(port, "GET " + url + " HTTP/1.0\r\nUser-Agent: test\r\n\r\n", 120'000);
  }

  static inline uint16_t port = 0;
  static inline TestOrigin* origin = nullptr;
  static inline pid_t proxy = -1;
};

TEST_F(TranslatedPages, EveryModeKeepsThePageAndTranslatesItsText) {
  std::vector<std::string> originTags = TagsOf(kPage);
  std::erase_if(originTags, [](const std::string& t) { return t == "style" || t == "/style"; });
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.label);
    for (const std::string& prefix : {std::string(mode.label), std::string(mode.bar)}) {
      const std::string reply = Fetch("http://" + prefix + OriginHost() + "/page.html");
      const std::string head = Head(reply), body = Body(reply);
      EXPECT_TRUE(head.starts_with("HTTP/1.0 200 OK\r\n")) << head;
      EXPECT_NE(head.find("Content-Type: text/html; charset=Shift_JIS\r\n"), std::string::npos) << head;
      EXPECT_EQ(head.find("Content-Length"), std::string::npos) << head;
      std::string missing;
      EXPECT_TRUE(InOrder(originTags, TagsOf(body), &missing)) << "missing " << missing << " in " << body;
      EXPECT_TRUE(HasJapanese(body)) << prefix;
      // The script reaches the browser as the origin wrote it; the style sheet goes, as the engine
      // and the proxy's stages drop it so that the colour of the Japanese text shows.
      EXPECT_NE(body.find("<script>if (1 < 2 && \"a|b\" != \"\") { var x = '<b>'; }</script>"),
                std::string::npos)
          << body;
      EXPECT_EQ(body.find("p.note { color: blue }"), std::string::npos) << body;
      // The BASE tag points at the origin; the fragment link at this page through the proxy; the
      // frame comes through the proxy in the page's mode (host labels are read in any case).
      std::string lower = body;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_NE(body.find("<BASE href=\"http://" + OriginHost() + "/page.html\">"), std::string::npos)
          << body;
      EXPECT_NE(lower.find("href=\"http://" + std::string(mode.label) + OriginHost() + "/page.html#top\""),
                std::string::npos)
          << body;
      EXPECT_NE(lower.find("src=\"http://" + std::string(mode.label) + OriginHost() + "/frame.html\""),
                std::string::npos)
          << body;
      EXPECT_NE(body.find("<a href=\"next.html\">"), std::string::npos) << body;
      EXPECT_EQ(body.find("Good morning") != std::string::npos, mode.englishKept) << body;
      if (mode.headersAndAnchors) {
        // Paragraph text stays English; headings and links get their Japanese behind them.
        EXPECT_NE(body.find("This is a pen."), std::string::npos);
        EXPECT_NE(body.find("<FONT COLOR=\"#803030\">"), std::string::npos);
      }
    }
  }
}

TEST_F(TranslatedPages, AChunkedReplyOfAnHTTP11OriginIsTranslated) {
  const std::string reply = Fetch("http://e2j--" + OriginHost() + "/chunked.html");
  EXPECT_TRUE(Head(reply).starts_with("HTTP/1.1 200 OK\r\n")) << reply;
  EXPECT_EQ(Head(reply).find("Transfer-Encoding"), std::string::npos) << reply;
  const std::string body = Body(reply);
  EXPECT_TRUE(HasJapanese(body)) << body;
  EXPECT_EQ(body.find("\r\n0\r\n"), std::string::npos) << body;
  EXPECT_EQ(body.find("pen"), std::string::npos) << body;
}

// Runs chromium with `arguments` and gives what it writes on its standard output; empty after
// the time limit (the browser is then stopped).
std::string RunChromium(const std::vector<std::string>& arguments, int timeoutMs) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(out[0]);
    std::vector<char*> argv;
    static std::string program = "chromium";
    argv.push_back(program.data());
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setpgid(0, 0);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{out[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char block[4096];
    const ssize_t n = read(out[0], block, sizeof block);
    if (n <= 0) break;
    text.append(block, static_cast<size_t>(n));
  }
  close(out[0]);
  if (WaitForExit(child, 5'000) == -1) {
    kill(-child, SIGKILL);
    WaitForExit(child, 5'000);
  }
  return text;
}

bool HaveChromium() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

TEST_F(TranslatedPages, ChromiumShowsEveryModeThroughTheProxy) {
  if (!HaveChromium()) GTEST_SKIP() << "chromium is not installed";
  const fs::path profile = fs::temp_directory_path() / ("vzwebgate-chromium-" + std::to_string(getpid()));
  const char* shots = std::getenv("VZWEBGATE_SHOTS");  // a folder for the screenshots, when given
  auto options = [&](const std::string& what) {
    return std::vector<std::string>{"--headless",
                                    "--no-sandbox",
                                    "--disable-gpu",
                                    "--no-first-run",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-sync",
                                    "--user-data-dir=" + (profile / what).string(),
                                    "--proxy-server=http://127.0.0.1:" + std::to_string(port)};
  };
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.label);
    const std::string url = "http://" + std::string(mode.label) + OriginHost() + "/page.html";
    auto args = options(mode.label);
    args.push_back("--dump-dom");
    args.push_back(url);
    // The browser's page as its DOM, in UTF-8: the Japanese text reads right only when the
    // charset the proxy declares is that of its bytes.
    const std::string dom = RunChromium(args, 120'000);
    ASSERT_FALSE(dom.empty()) << "no page from chromium";
    EXPECT_NE(dom.find("<iframe src=\"http://" + std::string(mode.label) + OriginHost() + "/frame.html\""),
              std::string::npos)
        << dom;
    EXPECT_TRUE(HasJapanese(Utf8ToCp932(dom))) << dom;
    EXPECT_NE(dom.find("var x = '<b>';"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("\xEF\xBF\xBD"), std::string::npos) << "replacement characters: " << dom;
    if (shots) {
      auto shot = options(mode.label);
      const std::string file =
          std::string(shots) + "/52-" + std::string(mode.bar, strlen(mode.bar) - 1) + ".png";
      shot.push_back("--window-size=1000,700");
      shot.push_back("--hide-scrollbars");
      shot.push_back("--screenshot=" + file);
      shot.push_back(url);
      RunChromium(shot, 120'000);
      EXPECT_TRUE(fs::exists(file)) << file;
    }
  }
  std::error_code ignored;
  fs::remove_all(profile, ignored);
}

}  // namespace
}  // namespace webgate
