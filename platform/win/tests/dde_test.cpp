// Conversations with another process: the browser stand-in serves a service, this process
// connects, requests and is answered, refused or kept waiting; the texts in atoms alone.
#include "platform/win/dde.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/registry/testing/program_test_home.h"
#include "platform/win/global_atoms.h"
#include "platform/win/testing/browser_standin_process.h"

using namespace platform::win;

namespace {

struct TextAtoms : ::testing::Test {
  static void SetUpTestSuite() { (void)platform::registry::testing::kProgramHomeReady; }
};

TEST_F(TextAtoms, EveryLengthComesBackWholeAndLeavesNoAtomBehind) {
  const size_t before = GlobalAtomCount();
  // One atom name holds at most 255 bytes, so 509 and 2000 cannot fit in a single atom, while 254
  // and 255 sit at that edge. An empty text must still give an atom.
  for (size_t length :
       {size_t{0}, size_t{1}, size_t{254}, size_t{255}, size_t{509}, size_t{2000}, dde::kMaxText}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    if (length > 3) text[2] = '\0';  // bytes, not C strings
    ATOM atom = dde::AddTextAtom(text);
    ASSERT_NE(atom, 0) << length;
    // The read with false must leave the atoms in place, or the next read would find nothing. The
    // read with true deletes them, which brings the count back to its start.
    EXPECT_EQ(dde::ReadTextAtom(atom, false), text) << length;
    EXPECT_EQ(dde::ReadTextAtom(atom, true), text) << length;
    EXPECT_EQ(GlobalAtomCount(), before) << length;
  }
  // One byte over the limit is refused with 0, and the count shows that no piece was left behind.
  EXPECT_EQ(dde::AddTextAtom(std::string(dde::kMaxText + 1, 'x')), 0);
  EXPECT_EQ(GlobalAtomCount(), before);
}

TEST_F(TextAtoms, AtomsOfOtherUsesAreNeitherReadNorDeleted) {
  ATOM plain = GlobalAddAtom("an atom of another program");
  // Deletion is asked for, yet the atom must survive because its name is not in the form of a DDE
  // text.
  EXPECT_EQ(dde::ReadTextAtom(plain, true), std::nullopt);
  EXPECT_EQ(GlobalAtomName(plain), "an atom of another program");
  GlobalDeleteAtom(plain);
  EXPECT_EQ(dde::ReadTextAtom(0, true), std::nullopt);

  // Refused are missing or empty pieces, a number below the global atom range (12), one beyond 16
  // bits (70000), a sign, a blank and a letter.
  for (const char* list : {"*", "*,", "*12", "*49152,", "*49152,x", "*70000", "*-1", "* 49152"})
    EXPECT_EQ(dde::ParsePieceList(list), std::nullopt) << list;
  EXPECT_EQ(dde::ParsePieceList("*49152,49153"), (std::vector<ATOM>{49152, 49153}));
  // The list has 41 entries, each valid by itself, so it is the list as a whole that is refused.
  std::string tooMany = "*49152";
  for (int i = 0; i < 40; ++i) tooMany += ",49152";
  EXPECT_EQ(dde::ParsePieceList(tooMany), std::nullopt);
}

// The base destructor kills the server, so a test that returns early from a failed ASSERT leaves
// no process running.
class StandIn : public platform::win::testing::BrowserStandIn {
 public:
  StandIn(const std::string& service, const std::string& shown)
      : BrowserStandIn(DDE_BROWSER_STANDIN, service, shown) {}
};

struct Conversations : TextAtoms {};

TEST_F(Conversations, AServiceIsFoundWithoutRegardToCaseAndAcceptsOnlyItsTopics) {
  StandIn browser("iexplore", "http://example.test/a.html");
  ASSERT_EQ(dde::FindServers("IExplore").size(), 1u);
  dde::Client client;
  ASSERT_TRUE(client.Ready());
  // A service nobody serves and a topic the server declines both give 0, the value for no
  // conversation.
  EXPECT_EQ(client.Connect("netscape", "WWW_GetWindowInfo"), 0u);
  EXPECT_EQ(client.Connect("iexplore", "WWW_Activate"), 0u);
  dde::Client::Conversation info = client.Connect("IEXPLORE", "WWW_GetWindowInfo");
  ASSERT_NE(info, 0u);
  EXPECT_EQ(client.Request(info, "0xFFFFFFFF", dde::kTextFormat, 10000),
            "\"http://example.test/a.html\",\"Stand-in page\"");
  EXPECT_EQ(client.Request(info, "0x00000001", dde::kTextFormat, 10000), std::nullopt) << "refused item";
  EXPECT_EQ(client.Request(info, "0xFFFFFFFF", 2, 10000), std::nullopt) << "a format it does not give";
  EXPECT_EQ(client.Request(info + 100, "0xFFFFFFFF", dde::kTextFormat, 10000), std::nullopt)
      << "not connected";
}

TEST_F(Conversations, LongItemsAndAnswersTravelWhole) {
  // Grows in steps of 26 to 3017 bytes, far beyond one atom name.
  std::string path = "/";
  while (path.size() < 3000) path += "segment-of-a-long-address/";
  StandIn browser("netscape", "http://example.test/");
  dde::Client client;
  dde::Client::Conversation open = client.Connect("netscape", "WWW_OpenURL");
  dde::Client::Conversation info = client.Connect("netscape", "WWW_GetWindowInfo");
  ASSERT_NE(open, 0u);
  ASSERT_NE(info, 0u);
  const std::string item = "\"http://e2j--example.test" + path + "\",,0xFFFFFFFF,0x7,,,";
  EXPECT_EQ(client.Request(open, item, dde::kTextFormat, 1000), "0xFFFFFFFF");
  EXPECT_EQ(client.Request(info, "0xFFFFFFFF", dde::kTextFormat, 10000),
            "\"http://e2j--example.test" + path + "\",\"Stand-in page\"");
  // The server writes its log before it answers, so the line is there once the requests have
  // returned.
  EXPECT_NE(browser.Log().find("WWW_OpenURL " + item + "\n"), std::string::npos);
}

TEST_F(Conversations, ASlowAnswerTimesOutAndIsNotTakenForTheNextOne) {
  StandIn browser("iexplore", "http://example.test/slow");
  dde::Client client;
  dde::Client::Conversation info = client.Connect("iexplore", "WWW_GetWindowInfo");
  ASSERT_NE(info, 0u);
  const auto start = std::chrono::steady_clock::now();
  // The server sleeps two seconds, so returning within 1500 ms proves that the 300 ms limit ended
  // the wait.
  EXPECT_EQ(client.Request(info, "slow", dde::kTextFormat, 300), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  // The late answer to "slow" arrives first; only the answer to this request counts.
  EXPECT_EQ(client.Request(info, "0xFFFFFFFF", dde::kTextFormat, 10000),
            "\"http://example.test/slow\",\"Stand-in page\"");
}

TEST_F(Conversations, AServerThatEndsEndsTheWaitAndIsNoLongerFound) {
  auto browser = std::make_unique<StandIn>("iexplore", "http://example.test/");
  dde::Client client;
  dde::Client::Conversation info = client.Connect("iexplore", "WWW_GetWindowInfo");
  ASSERT_NE(info, 0u);
  // SIGKILL gives the server no chance to close the conversation or withdraw its service; the
  // client has to notice the death itself.
  browser->Stop();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.Request(info, "0xFFFFFFFF", dde::kTextFormat, 10000), std::nullopt);
  // Half of the ten seconds allowed, so the wait ended early and did not just run out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(dde::FindServers("iexplore").empty());
  EXPECT_EQ(client.Connect("iexplore", "WWW_GetWindowInfo"), 0u);
}

}  // namespace
