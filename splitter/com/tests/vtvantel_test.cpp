// The vtvantel library as its clients meet it: registered by its own entry point, both classes
// created by ProgID, set up in the order every client uses, then splitting and its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/test_home.h"
#include "shell/version/version_reader.h"
#include "shell/version/zorv_version.h"
#include "splitter/com/vantel_itf.h"

namespace {

using namespace platform::com;
using namespace quorel_itf;

using platform::com::testing::expectVersionAnswers;
using platform::com::testing::expectVersionRefusesAMissingOut;

bool keyExists(const std::string& path) { return platform::com::testing::classesKeyExists(path); }

// Runs the registration tool on the library, as an installer does; true when it succeeds.
bool runRegsvr(bool unregister) {
  return platform::com::testing::runRegsvr(REGSVR_PATH, VTVANTEL_PATH, unregister);
}

// The result must outlive the call that uses its Get(). A temporary written inside the call's
// argument does, since it lasts to the end of the full expression.
Bstr text(const char* utf8) { return Bstr::FromUtf8(utf8); }

// The description of the thread's error information.
std::string lastError() {
  // GetErrorInfo takes the record off the thread, so a second call for the same failure returns an
  // empty string. The caller owns the reference and releases it after reading.
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || !info) return "";
  const ErrorRecord r = readErrorInfo(info);
  info->Release();
  return Bstr(r.description).ToUtf8() + " @ " + Bstr(r.source).ToUtf8();
}

// The library is registered once for the suite, while each test gets its own apartment and its own
// pair of objects.
class Vtvantel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = platform::registry::testing::makeTestHome();
    ASSERT_FALSE(home_.empty());
    ASSERT_TRUE(runRegsvr(false));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(home_); }

  // The calling order of every client: load the rule files, add the digit pattern, link.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    CLSID clsid2, clsid1;
    ASSERT_EQ(CLSIDFromProgID(u"ZorvVtvantel2.Application", &clsid2), S_OK);
    ASSERT_EQ(createInstance(clsid2, CLSCTX_INPROC_SERVER, v2_), S_OK);
    ASSERT_EQ(v2_->VTArcInitialize(), S_OK);
    ASSERT_EQ(CLSIDFromProgID(u"ZorvVtvantel.Application", &clsid1), S_OK);
    ASSERT_EQ(createInstance(clsid1, CLSCTX_INPROC_SERVER, v1_), S_OK);
    // The pattern is digit, period, digit, so the period in "3.50" does not end a sentence.
    // Linking comes last, because a pattern added after it would have no delimiter yet.
    ASSERT_EQ(v1_->VTVNAddAbbrev(Bstr::FromCp932("\x01.\x01").Get(), 0), S_OK);
    ASSERT_EQ(v1_->VTVNSyncAbbrev(), S_OK);
  }
  void TearDown() override {
    // v2_ is still null when an assertion in SetUp stopped early. Both pointers are dropped before
    // CoUninitialize, since an object must not be released after its apartment has closed.
    if (v2_) v2_->VTArcTerminate();
    v1_ = nullptr;
    v2_ = nullptr;
    CoUninitialize();
  }

  // Collects sentences until the result is 0. Each string is attached to a Bstr, which frees it;
  // the limit of 100 rounds keeps a splitter that never reports the end from hanging the test.
  std::vector<std::string> split(IVantelInterface2* v, const char* utf8) {
    std::vector<std::string> out;
    EXPECT_EQ(v->VTSetSourceObject(text(utf8).Get()), S_OK);
    int32_t result = 1;
    for (int guard = 0; guard < 100; ++guard) {
      BSTR s = nullptr;
      EXPECT_EQ(v->VTGetDestinyObject2(&s, &result), S_OK);
      if (result == 0) break;
      out.push_back(Bstr::Attach(s).ToUtf8());
    }
    return out;
  }

  static inline std::string home_;
  ComPtr<IVantelInterface> v1_;
  ComPtr<IVantelInterface2> v2_;
};

TEST_F(Vtvantel, RegistrationWritesBothClassesAndTheComponentKeys) {
  EXPECT_TRUE(keyExists("CLSID\\{800FA022-FB55-11D1-B1CA-006097781018}\\InprocServer32"));
  EXPECT_TRUE(keyExists("CLSID\\{6ABBC434-4235-11D2-8FA5-006097780F96}\\InprocServer32"));
  EXPECT_TRUE(keyExists("ZorvVtvantel.Application.1\\CLSID"));
  EXPECT_TRUE(keyExists("ZorvVtvantel2.Application.1\\CLSID"));
  EXPECT_TRUE(keyExists("Software\\Quorel\\Component\\ZorvVtvantel2.Application"));
  EXPECT_TRUE(keyExists("Software\\Tessarine\\Component\\ZorvVtvantel2.Application"));
}

TEST_F(Vtvantel, SplitsWithTheRuleFilesBesideTheLibrary) {
  int32_t delimiters = 0;
  v1_->VTVNGetDelimiterNum(&delimiters);
  EXPECT_GT(delimiters, 10);
  // Several rules meet here: the periods of "Mr." and "3.50" do not end a sentence, the blank and
  // the line break between sentences are dropped, and the Japanese full stop ends one just as the
  // period does.
  EXPECT_EQ(split(v2_.get(), "Mr. Smith paid 3.50 dollars. He left.\r\n今日は晴れ。"),
            (std::vector<std::string>{"Mr. Smith paid 3.50 dollars.", "He left.", "今日は晴れ。"}));
}

TEST_F(Vtvantel, OffsetsLengthsAndPercentThroughTheInterface) {
  // The text is 7 bytes long. The first step covers 5 of them, two blanks, "A." and the blank
  // after it, although the returned sentence is only "A.". That gives offset 0, length 5 and 5 *
  // 100 / 7 = 71 percent.
  ASSERT_EQ(v2_->VTSetSourceObject(text("  A. B.").Get()), S_OK);
  BSTR s = nullptr;
  int32_t percent = -1, offset = -1, length = -1, result = -1;
  ASSERT_EQ(v2_->VTGetDestinyObject(&s, &percent, &offset, &length, &result), S_OK);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Bstr::Attach(s).ToUtf8(), "A.");
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(percent, 71);
  ASSERT_EQ(v2_->VTGetDestinyObject(&s, &percent, &offset, &length, &result), S_OK);
  // The second sentence is not checked; the temporary only frees it, so that the third call meets
  // the end of the text.
  Bstr::Attach(s);
  ASSERT_EQ(v2_->VTGetDestinyObject(&s, &percent, &offset, &length, &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(percent, 100);
}

TEST_F(Vtvantel, TablesAreSharedByEveryObjectOfTheProcess) {
  ComPtr<IVantelInterface> other;
  ASSERT_EQ(createInstance(CLSID_VantelInterface, CLSCTX_INPROC_SERVER, other), S_OK);
  int32_t index = -1, found = -1;
  // The delimiter is added through one object, queried through another of the same class and
  // applied by an object of the second class. It stays with the sentence it ends, hence "a|" and
  // "b".
  ASSERT_EQ(v1_->VTVNAddDelimiter(text("|").Get(), &index), S_OK);
  EXPECT_EQ(other->VTVNIsEnableDelimiter(index, &found), S_OK);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(split(v2_.get(), "a|b"), (std::vector<std::string>{"a|", "b"}));
}

TEST_F(Vtvantel, SingleTextSplitterThroughTheFirstClass) {
  // No text has been started, so E_POINTER is expected although the out pointer is valid. The
  // preset value is not a real string and must not be freed.
  BSTR s = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(v1_->VTVNGetNextSentence(&s), E_POINTER);
  EXPECT_EQ(lastError(), "CVantelInterface::VTVNGetNextSentence @ ZorvVtvantel.Application");
  // A text of blanks gives one empty but non-null string and then a null one. Callers must test
  // for null to find the end, since an empty sentence does not mark it.
  ASSERT_EQ(v1_->VTVNStartVantel(text("   ").Get()), S_OK);
  ASSERT_EQ(v1_->VTVNGetNextSentence(&s), S_OK);
  Bstr first = Bstr::Attach(s);
  EXPECT_FALSE(first.IsNull());
  EXPECT_TRUE(first.IsEmpty());
  ASSERT_EQ(v1_->VTVNGetNextSentence(&s), S_OK);
  EXPECT_EQ(s, nullptr);
  int32_t size = 0;
  // In code page 932 the two kanji take 2 bytes each and the letter 1, which makes 5; the expected
  // size is one more.
  v1_->VTVNNeedSize(text("日本a").Get(), &size);
  EXPECT_EQ(size, 6);
  ASSERT_EQ(v1_->VTVNCloseVantel(), S_OK);
  // Closing drops the working text, so the call is refused just as it was before the start.
  EXPECT_EQ(v1_->VTVNGetNextSentence(&s), E_POINTER);
}

TEST_F(Vtvantel, RefusedArgumentsCarryTheirMessages) {
  int32_t index = -1;
  // Eleven characters are too many for a delimiter and raise an exception with a message, whereas
  // an empty or null word gives plain E_INVALIDARG.
  EXPECT_EQ(v1_->VTVNAddDelimiter(text("12345678901").Get(), &index), DISP_E_EXCEPTION);
  EXPECT_EQ(lastError(),
            "CVantelInterface::VTVNAddDelimiter = 不正な引数（指定された[delimiter]データが長すぎます。） @ "
            "ZorvVtvantel.Application");
  EXPECT_EQ(v1_->VTVNAddDelimiter(text("").Get(), &index), E_INVALIDARG);
  EXPECT_EQ(v1_->VTVNAddDelimiter(nullptr, &index), E_INVALIDARG);
  // One byte more than the 30 that AbbrevTable::kMaxLength allows.
  EXPECT_EQ(v1_->VTVNAddAbbrev(text(std::string(31, 'a').c_str()).Get(), 1), DISP_E_EXCEPTION);
  EXPECT_EQ(v1_->VTVNSetEnableDelimiterFlag(100000, 1), DISP_E_EXCEPTION);
  EXPECT_EQ(lastError(),
            "CVantelInterface::VTVNSetEnableDelimiterFlag = "
            "不正な引数（指定された[index]データが示す項目は存在しません。） @ "
            "ZorvVtvantel.Application");
  EXPECT_EQ(v1_->VTVNSetEnableAbbrevFlag(-1, 1), DISP_E_EXCEPTION);
  // Asking about an index out of range is no error, unlike setting its flag: the answer is 0. The
  // preset 7 proves that the call wrote it.
  int32_t on = 7;
  EXPECT_EQ(v1_->VTVNIsEnableAbbrev(-1, &on), S_OK);
  EXPECT_EQ(on, 0);
  // With the refusals the splitting still ends.
  EXPECT_EQ(split(v2_.get(), "x. y"), (std::vector<std::string>{"x.", "y"}));
}

TEST_F(Vtvantel, UnregisterRemovesEverythingAndRegisterRestoresIt) {
  ASSERT_TRUE(runRegsvr(true));
  for (const char* key :
       {"ZorvVtvantel.Application", "ZorvVtvantel2.Application.1",
        "CLSID\\{800FA022-FB55-11D1-B1CA-006097781018}", "CLSID\\{6ABBC434-4235-11D2-8FA5-006097780F96}",
        "Software\\Quorel\\Component\\ZorvVtvantel2.Application",
        "Software\\Tessarine\\Component\\ZorvVtvantel2.Application"}) {
    EXPECT_FALSE(keyExists(key)) << key;
  }
  // Later tests create their objects by ProgID in SetUp and depend on the registration being back.
  ASSERT_TRUE(runRegsvr(false));
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"ZorvVtvantel.Application", &clsid), S_OK);
}

// Script clients call by name through IDispatch: names, dispatch ids, outs and the retval.
TEST_F(Vtvantel, LateBoundCallsByName) {
  ComPtr<IDispatch> d2 = v2_.as<IDispatch>();
  ASSERT_TRUE(d2);
  const Variant src = Variant::fromString(u"A. B.");
  EXPECT_EQ(callByName(d2.get(), u"VTSetSourceObject", DISPATCH_METHOD,
                       std::span<const VARIANT>(static_cast<const VARIANT*>(&src), 1))
                .hr,
            S_OK);
  BSTR sentence = nullptr;
  VARIANT out;
  VariantInit(&out);
  // The sentence comes back through a by-reference argument, and the string is then the test's to
  // free. The method's last parameter is not passed, because the descriptor marks it as the return
  // value; it arrives in r.result.
  out.vt = VT_BYREF | VT_BSTR;
  out.pbstrVal = &sentence;
  DispatchOutcome r =
      callByName(d2.get(), u"vtgetdestinyobject2", DISPATCH_METHOD, std::span<const VARIANT>(&out, 1));
  ASSERT_EQ(r.hr, S_OK);
  EXPECT_EQ(r.result.vt, VT_I4);
  EXPECT_EQ(r.result.lVal, 1);
  EXPECT_EQ(Bstr::Attach(sentence).ToUtf8(), "A.");

  ComPtr<IDispatch> d1 = v1_.as<IDispatch>();
  const Variant word = Variant::fromString(u"12345678901");
  int32_t index = 0;
  VARIANT indexOut;
  VariantInit(&indexOut);
  indexOut.vt = VT_BYREF | VT_I4;
  indexOut.plVal = &index;
  // VTVNAddDelimiter has no return value in its descriptor, so its index is passed as an ordinary
  // by-reference argument.
  const VARIANT args[] = {word, indexOut};  // in natural order
  r = callByName(d1.get(), u"VTVNAddDelimiter", DISPATCH_METHOD, args);
  EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
  // A late-bound failure brings its description and source in the outcome itself, so lastError()
  // is not used here.
  EXPECT_EQ(Bstr(r.description).ToUtf8(),
            "CVantelInterface::VTVNAddDelimiter = 不正な引数（指定された[delimiter]データが長すぎます。）");
  EXPECT_EQ(Bstr(r.source).ToUtf8(), "ZorvVtvantel.Application");
}

TEST_F(Vtvantel, VersionNamesTheLibraryFile) {
  BSTR title = nullptr, path = nullptr, version = nullptr;
  ASSERT_EQ(v2_->GetVersion(&title, &path, &version), S_OK);
  // All three strings belong to the caller, so the title and version are attached too, though only
  // the path is compared.
  Bstr t = Bstr::Attach(title), p = Bstr::Attach(path), v = Bstr::Attach(version);
  // Both sides are made canonical, so that a link or another spelling of the same path does not
  // count as a difference.
  EXPECT_EQ(std::filesystem::canonical(p.ToUtf8()), std::filesystem::canonical(VTVANTEL_PATH));
}

// The answer is the version record the library file carries, the same through the class's own
// interface, the suite's version interface and a late-bound call by name; the first class has
// no version interface.
TEST_F(Vtvantel, VersionIsTheRecordOfTheLibraryFile) {
  // Read from the file itself, so the objects' answers are compared with a source that does not
  // pass through them.
  const shell::version::VersionStrings onFile = shell::version::GetModuleVersionStrings(VTVANTEL_PATH);
  EXPECT_EQ(onFile.description, u"ZorvVtvantel Module");
  EXPECT_EQ(onFile.version, u"1.0.0.1");

  ComPtr<shell::version::IZorvVersion> suite = v2_.as<shell::version::IZorvVersion>();
  ASSERT_TRUE(suite);
  EXPECT_FALSE(v1_.as<shell::version::IZorvVersion>());
  expectVersionAnswers(suite.get(), v2_.as<IDispatch>().get(), onFile.description, onFile.version,
                       VTVANTEL_PATH);
}

TEST_F(Vtvantel, VersionRefusesAMissingOutAndReturnsNothing) { expectVersionRefusesAMissingOut(v2_.get()); }

}  // namespace
