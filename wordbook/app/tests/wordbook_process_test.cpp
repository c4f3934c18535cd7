// The editor with the real servers: the settings (vzsettings, in this process) name a private
// user dictionary, the editor opens it through its document and adds a word, and the next
// translation by vzcore (its own process, started by COM) uses it.
#include <gtest/gtest.h>

#include "clients/vzclient/preferences_as.h"
#include "clients/vzclient/testing/real_servers.h"
#include "clients/vzclient/velza.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "settings/vz/vz_properties_itf.h"
#include "wordbook/entry_group.h"
#include "wordbook/tests/wordbook_fixture.h"
#include "wordbook/user_dict_editor_doc.h"
#include "wordbook/velza_preferences.h"

namespace wordbook {
namespace {

using namespace platform::com;

struct NoMessages : EditorMessages {
  void Show(const std::string& text, MessageIcon) override {
    shown.push_back(platform::text::Cp932ToUtf8(text));
  }
  std::vector<std::string> shown;
};

TEST(WordbookWithTheServers, AWordAddedInTheEditorIsUsedByTheNextTranslation) {
  (void)platform::registry::testing::programTestHome();
  ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                     VZLEXICON_LIBRARY));
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  testing::TempFolder folder("wordbook-servers");
  const std::string user = folder.File("Private.VLZu");
  // The settings take only a file that is a user dictionary already.
  testing::NewUserDictionary(user);
  {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(u"ZorvVzsettings.Properties", &clsid), S_OK);
    ComPtr<vzsettings::IVZProperties> settings;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                               vzsettings::IVZProperties::iid, settings.putVoid()),
              S_OK);
    ASSERT_EQ(settings->put_UserDictionary(Bstr::FromUtf8(user).Get()), S_OK);
  }
  NoMessages messages;
  {
    CVZUserDictEditorDoc doc([] { return std::make_unique<vzclient::PreferencesAs<VelzaPreferences>>(); },
                             messages);
    ASSERT_TRUE(doc.OnNewDocument()) << (messages.shown.empty() ? "" : messages.shown[0]);
    ASSERT_EQ(doc.UserDictionaryPath(), user);
    ej::UDEntryGroupInfo_EX word;
    word.kind = 3;
    word.forms = {"zorblat", "zorblats", "", "", ""};
    word.japanese = Sjis("不思議物");
    ASSERT_TRUE(doc.Entries().Add(word));
  }
  {
    vzclient::CVelza velza;
    velza.vzInitialize();
    const char* japanese = velza.vzTranslate("The zorblat is here.");
    ASSERT_NE(japanese, nullptr);
    EXPECT_NE(platform::text::Cp932ToUtf8(japanese).find("不思議物"), std::string::npos)
        << platform::text::Cp932ToUtf8(japanese);
  }
  CoUninitialize();
}

}  // namespace
}  // namespace wordbook
