// The editor's start-up: which dictionaries it takes from the settings and what it says when it
// cannot start.
#include "wordbook/user_dict_editor_doc.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "wordbook/tests/wordbook_fixture.h"

namespace wordbook {
namespace {

using namespace testing;

// Runs the document's start-up with fake settings and a recorder in place of message boxes.
// Settings builds the maker that the document calls to get its preferences object; the object must
// be initialised before it gives its list. The outcome is read from the document's paths and entry
// cache, from the recorded messages, and from a flag in the fixture that outlives the preferences
// object.
struct Shown {
  std::string text;  // UTF-8
  MessageIcon icon;
  friend bool operator==(const Shown&, const Shown&) = default;
};

class RecordedMessages : public EditorMessages {
 public:
  // Messages arrive in the program's code page and are kept as UTF-8, so that tests can compare
  // them with plain literals.
  void Show(const std::string& text, MessageIcon icon) override { shown.push_back({Utf8(text), icon}); }
  std::vector<Shown> shown;
};

// Settings that name a fixed list, or fail where told to.
class FakePreferences : public VelzaPreferences {
 public:
  FakePreferences(std::vector<std::string> paths, long initFailure, bool* terminated)
      : paths_(std::move(paths)), initFailure_(initFailure), terminated_(terminated) {}
  // 0 succeeds, 1 throws a standard exception, and any other value is itself thrown as a long, the
  // way an HRESULT is reported.
  void vzInitializePreferences() override {
    if (initFailure_ == 1) throw std::runtime_error("no COM");
    if (initFailure_ != 0) throw initFailure_;
    initialized_ = true;
  }
  std::vector<std::string> vzGetDictionaries() override {
    // Asking for the list before initialising fails, so a document that swapped the two calls
    // could not start.
    if (!initialized_) throw static_cast<long>(0x80004002);
    return paths_;
  }
  void vzTerminatePreferences() override { *terminated_ = true; }

 private:
  std::vector<std::string> paths_;
  long initFailure_;
  bool* terminated_;
  bool initialized_ = false;
};

class EditorDoc : public ::testing::Test {
 protected:
  CVZUserDictEditorDoc::PreferencesMaker Settings(std::vector<std::string> paths, long initFailure = 0) {
    // Paths and failure code are copied because the maker runs after Settings has returned. The
    // flag is reached through this, so the maker must not outlive the fixture.
    return [=, this] { return std::make_unique<FakePreferences>(paths, initFailure, &terminated_); };
  }

  TempFolder folder_{"wordbook-doc"};
  RecordedMessages messages_;
  bool terminated_ = false;
};

TEST_F(EditorDoc, TheLastDictionaryOfEachKindInTheSettingsIsTaken) {
  const std::string first = folder_.File("First.VLZu");
  const std::string second = folder_.File("Second.vlzU");
  const std::string system = folder_.File("System.VLZs");
  // The extension is matched without regard to case, so Second.vlzU replaces First.VLZu and
  // System.VLZs replaces Old.vlzs. Law.VLZo and the name without an extension are passed over.
  CVZUserDictEditorDoc doc(Settings({first, folder_.File("Law.VLZo"), second, folder_.File("Old.vlzs"),
                                     system, folder_.File("noext")}),
                           messages_);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(terminated_);
  EXPECT_EQ(doc.UserDictionaryPath(), second);
  EXPECT_EQ(doc.SystemDictionaryPath(), system);
  EXPECT_TRUE(doc.Entries().IsOpen());
  EXPECT_EQ(doc.Entries().Path(), second);
  // No file existed under this path, so start-up itself made the empty dictionary.
  EXPECT_EQ(doc.Entries().Count(), 0u);
}

TEST_F(EditorDoc, EachFailedStartSaysWhyAndOpensNoDictionary) {
  const std::string user = folder_.File("User.VLZu");
  const std::string system = folder_.File("System.VLZs");
  const std::string unreachable = folder_.File("missing/User.VLZu");
  struct Case {
    const char* what;
    CVZUserDictEditorDoc::PreferencesMaker maker;
    Shown message;
  };
  // With no dictionaries at all the message is about the user dictionary, so that one is checked
  // first. A thrown long is shown in hexadecimal; another exception gives the text without a
  // number.
  const std::vector<Case> cases = {
      {"no user dictionary", Settings({system}), {"ユーザ辞書が見つからない", MessageIcon::Exclamation}},
      {"no system dictionary", Settings({user}), {"システム辞書が見つからない", MessageIcon::None}},
      {"no dictionaries at all", Settings({}), {"ユーザ辞書が見つからない", MessageIcon::Exclamation}},
      {"settings client fails",
       []() -> std::unique_ptr<VelzaPreferences> { throw static_cast<long>(0x800401F0); },
       {"new CVelzaPref Error! HRESULT = 0x800401f0", MessageIcon::None}},
      {"settings client fails otherwise",
       []() -> std::unique_ptr<VelzaPreferences> { throw std::bad_alloc(); },
       {"new CVelzaPref Error!!", MessageIcon::None}},
      {"settings object cannot be made",
       Settings({user, system}, static_cast<long>(0x80040154)),
       {"vzInitializePreferences() Error! HRESULT = 0x80040154", MessageIcon::None}},
      {"settings object fails otherwise",
       Settings({user, system}, 1),
       {"vzInitializePreferences() Error!!", MessageIcon::None}},
      {"user dictionary cannot be opened",
       Settings({unreachable, system}),
       {"英和翻訳ユーザ辞書[" + unreachable + "]のオープンに失敗しました。", MessageIcon::Exclamation}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder is shared by all cases; without this the next comparison would also see earlier
    // messages.
    messages_.shown.clear();
    CVZUserDictEditorDoc doc(c.maker, messages_);
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_EQ(messages_.shown, std::vector<Shown>{c.message});
    EXPECT_FALSE(doc.Entries().IsOpen());
  }
}

}  // namespace
}  // namespace wordbook
