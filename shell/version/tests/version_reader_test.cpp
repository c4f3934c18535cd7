// The version reader over real module files, damaged images, and the version class.
#include "shell/version/version_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/com/apartment.h"
#include "shell/version/zorv_version.h"

using namespace shell::version;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VersionReader, ModulesReportTheirOwnRecord) {
  struct Case {
    const char* path;
    std::u16string version;
    std::u16string description;
  };
  const Case cases[] = {
      {FIXTURE_FULL, u"1, 0, 0, 1", u"英和翻訳エンジン 辞書引きモジュール"},
      {FIXTURE_NODESC, u"2, 3, 0, 0", u"--"},
      {"/nonexistent/module.so", u"--", u"--"},
      {"/etc/hostname", u"--", u"--"},  // not an ELF file
  };
  for (const Case& c : cases) {
    VersionStrings v = GetModuleVersionStrings(c.path);
    EXPECT_EQ(v.version, c.version) << c.path;
    EXPECT_EQ(v.description, c.description) << c.path;
  }
  // A module without any record: the test program itself.
  EXPECT_EQ(GetFileVersionInfoSize("/proc/self/exe"), 0u);
  EXPECT_GT(GetFileVersionInfoSize(FIXTURE_FULL), 0u);
}

TEST(VersionReader, QueriesFollowTheFirstTranslationAndIgnoreCase) {
  auto record = GetFileVersionInfo(FIXTURE_FULL);
  ASSERT_EQ(queryTranslation(record), 0x03A40411u);
  EXPECT_EQ(queryString(record, "\\stringfileinfo\\041103A4\\originalfilename"), "fixture.dll");
  EXPECT_FALSE(queryString(record, "\\StringFileInfo\\040904b0\\FileVersion"));
}

TEST(VersionReader, DamagedImagesGiveNoRecordAndNeverReadOutside) {
  std::string image = readFile(FIXTURE_FULL);
  ASSERT_FALSE(elfSection(image, ".zorv_version").empty());
  // Truncations at every interesting size, and headers pointing past the end.
  for (size_t cut : {size_t(0), size_t(10), size_t(63), size_t(64), image.size() / 2, image.size() - 1})
    (void)elfSection(std::string_view(image).substr(0, cut), ".zorv_version");
  std::string bad = image;
  bad[0x28] = '\xFF';  // e_shoff's low byte
  bad[0x2F] = '\x7F';  // and its high byte: far past the end
  EXPECT_TRUE(elfSection(bad, ".zorv_version").empty());
  std::string wrongClass = image;
  wrongClass[4] = 1;  // 32-bit
  EXPECT_TRUE(elfSection(wrongClass, ".zorv_version").empty());
  // A record whose last value has no terminator, and one that starts wrongly.
  std::vector<uint8_t> partial = {'Z', 'O', 'R', 'V', 'V', 'E', 'R', '1', 0, 'k', 0, 'v'};
  EXPECT_FALSE(queryString(partial, "k"));
  std::vector<uint8_t> foreign = {'X', 0, 'k', 0, 'v', 0};
  EXPECT_FALSE(queryString(foreign, "k"));
}

struct FixtureTag {
  static const void* anchor() { return reinterpret_cast<const void*>(&anchor); }
};

TEST(VersionClass, AnswersForItsModuleAndSupportsErrorInfoForItsInterface) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  auto v = ModuleVersionClass<FixtureTag>::create();
  Bstr title, path, version;
  ASSERT_EQ(v->GetVersion(title.Receive(), path.Receive(), version.Receive()), S_OK);
  EXPECT_EQ(title.ToUtf16(), u"--");  // the test program has no record
  EXPECT_EQ(version.ToUtf16(), u"--");
  EXPECT_EQ(path.ToUtf8(), modulePathOf(FixtureTag::anchor()));
  EXPECT_EQ(path.ToUtf8().front(), '/');
  EXPECT_EQ(v->GetVersion(nullptr, path.Receive(), version.Receive()), E_POINTER);
  EXPECT_EQ(v->InterfaceSupportsErrorInfo(IZorvVersion::iid), S_OK);
  EXPECT_EQ(v->InterfaceSupportsErrorInfo(IDispatch::iid), S_FALSE);
  // Late bound, with by-reference outs.
  ComPtr<IDispatch> d = v.as<IDispatch>();
  BSTR t = nullptr, p = nullptr, ver = nullptr;
  Variant args[3];
  args[2].vt = VT_BYREF | VT_BSTR;
  args[2].pbstrVal = &t;
  args[1].vt = VT_BYREF | VT_BSTR;
  args[1].pbstrVal = &p;
  args[0].vt = VT_BYREF | VT_BSTR;
  args[0].pbstrVal = &ver;
  DISPPARAMS dp{args, nullptr, 3, 0};
  ASSERT_EQ(d->Invoke(0x65, IID{}, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(t), u"--");
  SysFreeString(t);
  SysFreeString(p);
  SysFreeString(ver);
  CoUninitialize();
}

}  // namespace
