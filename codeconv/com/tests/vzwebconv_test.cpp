// The vzwebconv library as its clients meet it: registered by its own entry point, created by
// ProgID through the registry, called through IKanjiCodeConvert, unregistered.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "codeconv/com/kanji_code_convert_itf.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/test_home.h"
#include "shell/version/version_reader.h"
#include "shell/version/zorv_version.h"

namespace {

using namespace platform::com;
using namespace quorel_itf;

using platform::com::testing::expectVersionAnswers;
using platform::com::testing::expectVersionRefusesAMissingOut;

// Looks a key up by its path below the classes root, which is why the tests pass paths without a
// root name.
bool KeyExists(const std::string& path) { return platform::com::testing::classesKeyExists(path); }

// Runs the registration tool on the library, as an installer does; true when it succeeds.
bool RunRegsvr(bool unregister) {
  return platform::com::testing::runRegsvr(REGSVR_PATH, VZWEBCONV_PATH, unregister);
}

// Registers the library once for the whole suite, and gives each test its own apartment and a
// newly created object. Fresh objects matter because a converter keeps its input limit and pending
// bytes between calls.
class Vzwebconv : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = platform::registry::testing::makeTestHome();
    // A failure here ends the set-up before the registration tool is run.
    ASSERT_FALSE(home_.empty());
    ASSERT_TRUE(RunRegsvr(false));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(home_); }

  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // Goes from ProgID to class id to object, as a client would, so a broken registration shows up
    // before any conversion is tried.
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(u"ZorvVzwebconv.Version", &clsid), S_OK);
    ASSERT_EQ(clsid, CLSID_KanjiCodeConvert);
    ASSERT_EQ(createInstance(clsid, CLSCTX_INPROC_SERVER, conv_), S_OK);
    ASSERT_EQ(conv_->Initialize(), S_OK);
  }
  void TearDown() override {
    // conv_ is null when SetUp stopped early or when a test released it. The reference is dropped
    // before the apartment is left.
    if (conv_) conv_->Terminate();
    conv_ = nullptr;
    CoUninitialize();
  }

  // Points at the caller's bytes without copying them, so they must outlive the call. The cast
  // only satisfies the field's type; string literals passed this way are inputs and must not be
  // written to.
  static VARIANT bytes(const char* s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = kByteStringVt;
    v.byref = const_cast<char*>(s);
    return v;
  }
  // The same VARIANT shape serves as an output, provided that b is writable and large enough for
  // the result and its NUL.
  static VARIANT buffer(char* b) { return bytes(b); }

  static inline std::string home_;
  ComPtr<IKanjiCodeConvert> conv_;
};

// Covers the three ways to find the service: by class id, by either ProgID, and by the two
// component keys.
TEST_F(Vzwebconv, RegistrationWritesClassProgIdsAndComponentKeys) {
  const std::string clsidKey = "CLSID\\{8E1E147F-2B6E-11D2-8D10-0020AF12A0B0}";
  EXPECT_TRUE(KeyExists(clsidKey + "\\InprocServer32"));
  EXPECT_TRUE(KeyExists("ZorvVzwebconv.Version\\CLSID"));
  EXPECT_TRUE(KeyExists("ZorvVzwebconv.Version.1\\CLSID"));
  EXPECT_TRUE(KeyExists("Software\\Quorel\\Component\\ZorvVzwebconv.Version"));
  EXPECT_TRUE(KeyExists("Software\\Tessarine\\Component\\ZorvVzwebconv.Version"));
}

TEST_F(Vzwebconv, ConvertsThroughTheInterface) {
  char out[64] = {};
  VARIANT o = buffer(out);
  int16_t code = 0;
  // B4 C1 and BB FA are two EUC-JP characters, so detection answers 4.
  EXPECT_EQ(conv_->GetStringType(bytes("\xB4\xC1\xBB\xFA"), &code), S_OK);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(conv_->ToSjis(bytes("a\xB4\xC1\xBB"), &o), S_OK);  // the lead 0xBB waits
  EXPECT_STREQ(out, "a\x8A\xBF");
  // FA completes the BB held from the previous call, giving 8E 9A before the z. The two calls must
  // stay together and in this order, on one object.
  EXPECT_EQ(conv_->ToSjis2(4, bytes("\xFAz"), &o), S_OK);
  EXPECT_STREQ(out, "\x8E\x9Az");
  // The Shift-JIS pair 8A BF becomes 34 41, the letters 4A, between the escape into kanji and the
  // escape back to ASCII.
  EXPECT_EQ(conv_->ToJis2(2, bytes("x\x8A\xBF"), &o), S_OK);
  EXPECT_STREQ(out, "x\x1B$B4A\x1B(B");
  EXPECT_EQ(conv_->Kana1To2(bytes("\xB6\xDE"), &o), S_OK);
  EXPECT_STREQ(out, "\x83\x4B");
  int32_t n = -1;
  // The literal holds two kanji, 4A and ;z, between its escapes; the expected score is 4.
  EXPECT_EQ(conv_->GetJisCount(bytes("\x1B$B4A;z\x1B(B"), &n), S_OK);
  EXPECT_EQ(n, 4);
}

// Runs several refusals against one buffer and compares it once after them all, so a write by any
// of them would show.
TEST_F(Vzwebconv, RefusalsLeaveTheOutputUntouched) {
  char out[16] = "untouched";
  VARIANT o = buffer(out);
  VARIANT wrong = bytes("abc");
  // The pointer remains valid and only the type is wrong, which proves that the type is what gets
  // checked.
  wrong.vt = VT_BSTR;
  EXPECT_EQ(conv_->ToSjis(wrong, &o), S_FALSE);
  EXPECT_EQ(conv_->ToEuc(bytes(""), &o), S_FALSE);
  VARIANT wrongOut = buffer(out);
  // VT_UI1 without VT_BYREF is a single byte held by value, not a buffer.
  wrongOut.vt = VT_UI1;
  EXPECT_EQ(conv_->ToJis(bytes("abc"), &wrongOut), S_FALSE);
  // The limit is inclusive: nine bytes are refused and eight are converted below.
  EXPECT_EQ(conv_->SetInputSize(8), S_OK);
  EXPECT_EQ(conv_->ToSjis(bytes("123456789"), &o), S_FALSE);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(conv_->ToSjis(bytes("12345678"), &o), S_OK);
  EXPECT_STREQ(out, "12345678");
  int32_t size = 0;
  // Code 1 stands for no encoding, and the size required for it is 0.
  EXPECT_EQ(conv_->RequireBufferSize(1, 10, &size), S_OK);
  EXPECT_EQ(size, 0);
}

// Threading model Both: one object called from several threads at once gives every caller its
// own right answer.
TEST_F(Vzwebconv, OneObjectServesSeveralThreads) {
  // Four threads make 300 passes each over one object. Even ids convert from JIS, odd ids widen
  // kana and detect a code, so different methods overlap.
  IKanjiCodeConvert* conv = conv_.get();
  // Mismatches are counted atomically in the workers and asserted once after the join.
  std::atomic<int> wrong{0};
  auto work = [&](int id) {
    // Each thread has its own output buffer, since the object's lock covers a call but not the
    // caller's reading of the result afterwards.
    char out[64];
    for (int i = 0; i < 300; ++i) {
      VARIANT o = buffer(out);
      int16_t code = 0;
      if (id % 2 == 0) {
        // complete JIS pieces leave no state behind for the next caller
        if (conv->ToEuc2(3, bytes("\x1B$B4A;z\x1B(B."), &o) != S_OK ||
            std::string(out) != "\xB4\xC1\xBB\xFA.")
          ++wrong;
      } else {
        // CA DF is a half-width kana with its semi-voiced mark, which merge into 83 70.
        if (conv->Kana1To2(bytes("\xCA\xDF"), &o) != S_OK || std::string(out) != "\x83\x70") ++wrong;
        if (conv->GetStringType(bytes("\x8A\xBF\x8E\x9A"), &code) != S_OK || code != 2) ++wrong;
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t);
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(Vzwebconv, VersionNamesTheLibraryFile) {
  BSTR title = nullptr, path = nullptr, version = nullptr;
  ASSERT_EQ(conv_->GetVersion(&title, &path, &version), S_OK);
  // Attach takes the returned strings over, so they are freed even when an expectation below
  // fails.
  Bstr t = Bstr::Attach(title), p = Bstr::Attach(path), v = Bstr::Attach(version);
  // Both paths are made canonical, so a symbolic link or a relative build path does not cause a
  // mismatch.
  EXPECT_EQ(std::filesystem::canonical(p.ToUtf8()), std::filesystem::canonical(VZWEBCONV_PATH));
  EXPECT_FALSE(t.IsEmpty());
  EXPECT_FALSE(v.IsEmpty());
}

// The answer is the version record the library file carries, the same through the class's own
// interface, the suite's version interface and a late-bound call by name.
TEST_F(Vzwebconv, VersionIsTheRecordOfTheLibraryFile) {
  // Read from the file directly, giving an expected value that does not depend on the object under
  // test.
  const shell::version::VersionStrings onFile = shell::version::GetModuleVersionStrings(VZWEBCONV_PATH);
  EXPECT_EQ(onFile.description, u"ZorvVzwebconv Module");
  EXPECT_EQ(onFile.version, u"1.0.0.1");

  ComPtr<shell::version::IZorvVersion> suite = conv_.as<shell::version::IZorvVersion>();
  ASSERT_TRUE(suite);
  expectVersionAnswers(suite.get(), conv_.as<IDispatch>().get(), onFile.description, onFile.version,
                       VZWEBCONV_PATH);
}

TEST_F(Vzwebconv, VersionRefusesAMissingOutAndReturnsNothing) {
  expectVersionRefusesAMissingOut(conv_.get());
}

TEST_F(Vzwebconv, UnregisterRemovesEverythingAndRegisterRestoresIt) {
  // Releases the object first, so the test holds nothing from the library while it is
  // unregistered.
  conv_ = nullptr;
  ASSERT_TRUE(RunRegsvr(true));
  for (const char* key :
       {"ZorvVzwebconv.Version", "ZorvVzwebconv.Version.1", "CLSID\\{8E1E147F-2B6E-11D2-8D10-0020AF12A0B0}",
        "Software\\Quorel\\Component\\ZorvVzwebconv.Version",
        "Software\\Tessarine\\Component\\ZorvVzwebconv.Version"}) {
    EXPECT_FALSE(KeyExists(key)) << key;
  }
  CLSID clsid;
  EXPECT_NE(CLSIDFromProgID(u"ZorvVzwebconv.Version", &clsid), S_OK);
  // Registration is shared by the suite, so it must be restored here or the SetUp of a later test
  // would fail.
  ASSERT_TRUE(RunRegsvr(false));
  EXPECT_EQ(CLSIDFromProgID(u"ZorvVzwebconv.Version", &clsid), S_OK);
}

}  // namespace
