// The preferences object: its pairs and counts, Clone and Merge, and its byte-exact stream image.
#include "engine/server/preferences/translation_preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/server/contract/engine_classes.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/win/global_memory.h"

namespace {

using namespace platform::com;
using ej::TranslationPreferences;

using Bytes = std::vector<uint8_t>;

// Starts COM and registers the preferences class for each test, because Clone makes its copy
// through CoCreateInstance and would not find the class otherwise.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ComPtr<IClassFactory> f = ej::makePreferencesClassObject();
    ASSERT_EQ(CoRegisterClassObject(ej::CLSID_TranslationPreferences, f.get(), CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
    prefs_ = TranslationPreferences::create();
  }
  void TearDown() override {
    // Released before CoUninitialize, since the object must not outlive the COM session of the
    // test.
    prefs_ = nullptr;
    CoRevokeClassObject(cookie_);
    CoUninitialize();
  }

  static HRESULT set(ej::ITranslationPreferences* p, const char16_t* tag, const char16_t* value) {
    Bstr t(tag), v(value);
    return p->SetPreference(t.Get(), v.Get());
  }
  HRESULT set(const char16_t* tag, const char16_t* value) { return set(prefs_.get(), tag, value); }
  // Folds a failed lookup into a marker text, so one comparison tells an absent tag from an empty
  // value.
  static std::u16string get(ej::ITranslationPreferences* p, const char16_t* tag) {
    Bstr t(tag), v;
    if (FAILED(p->GetPreference(t.Get(), v.Receive()))) return u"<absent>";
    return v.ToUtf16();
  }
  static int changes(ej::ITranslationPreferences* p) {
    // Starts at -1 so that a call that fails to write the count cannot pass for a count of zero.
    INT n = -1;
    p->GetChangeCount(&n);
    return n;
  }
  static std::vector<std::u16string> tags(ej::ITranslationPreferences* p) {
    std::vector<std::u16string> out;
    // There is no call for the number of pairs, so the index runs until the object refuses it.
    for (INT i = 0;; ++i) {
      Bstr t;
      if (FAILED(p->GetIthPreferenceTag(i, t.Receive()))) break;
      out.push_back(t.ToUtf16());
    }
    return out;
  }

  // Returns the exact bytes Save wrote. It passes false for clearDirty, so calling it does not
  // disturb the changed flag.
  Bytes save() {
    ComPtr<IStream> s;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, true, s.put()), S_OK);
    EXPECT_EQ(prefs_->Save(s.get(), false), S_OK);
    HGLOBAL block = nullptr;
    GetHGlobalFromStream(s.get(), &block);
    const auto* p = static_cast<const uint8_t*>(platform::win::GlobalLock(block));
    // Copied out here because the block belongs to the stream and is freed with it when this
    // method returns.
    Bytes out(p, p + platform::win::GlobalSize(block));
    platform::win::GlobalUnlock(block);
    return out;
  }
  HRESULT load(const Bytes& image) {
    ComPtr<IStream> s;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, true, s.put()), S_OK);
    ULONG put = 0;
    if (!image.empty()) s->Write(image.data(), static_cast<ULONG>(image.size()), &put);
    // Writing left the position at the end; Load reads from the current position, so it has to go
    // back to the start.
    s->Seek(0, STREAM_SEEK_SET, nullptr);
    return prefs_->Load(s.get());
  }

  DWORD cookie_ = 0;
  ComPtr<TranslationPreferences> prefs_;
};

// Four bytes, lowest first: 102401 is 0x19001 and becomes 01 90 01 00.
Bytes le(uint32_t n) { return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)}; }
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A text as the image holds it, its byte count and then the bytes without a terminator: "HTML"
// takes 4 + 4 = 8 bytes.
Bytes text(const std::string& s) {
  return cat({le(static_cast<uint32_t>(s.size())), Bytes(s.begin(), s.end())});
}

TEST_F(Preferences, PairsCountsAndTheChangedFlag) {
  // IsDirty answers through its result code: S_FALSE is unchanged, S_OK is changed.
  EXPECT_EQ(prefs_->IsDirty(), S_FALSE);
  EXPECT_EQ(get(prefs_.get(), u"HTML"), u"<absent>");
  ASSERT_EQ(set(u"HTML", u"0"), S_OK);
  ASSERT_EQ(set(u"HTML", u"1"), S_OK);  // a replacement still counts one change
  EXPECT_EQ(get(prefs_.get(), u"HTML"), u"1");
  EXPECT_EQ(changes(prefs_.get()), 2);
  EXPECT_EQ(prefs_->IsDirty(), S_OK);

  // Tags are case-sensitive; a BSTR counts up to its first NUL; an empty value is kept as empty.
  ASSERT_EQ(set(u"html", u""), S_OK);
  // The length 10 is given so that the string keeps its inner NUL; the pair is then found under
  // "Speed" alone.
  Bstr withNul(std::u16string(u"Speed\0tail", 10)), value(u"Best");
  ASSERT_EQ(prefs_->SetPreference(withNul.Get(), value.Get()), S_OK);
  EXPECT_EQ(get(prefs_.get(), u"Speed"), u"Best");
  Bstr empty;
  ASSERT_EQ(prefs_->GetPreference(Bstr(u"html").Get(), empty.Receive()), S_OK);
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty.IsEmpty());

  // Clearing moves neither the count nor the flag.
  ASSERT_EQ(prefs_->IncrementChangeCount(), S_OK);
  // The count is 5 here: two for HTML, one each for html and Speed, and one from
  // IncrementChangeCount.
  const int before = changes(prefs_.get());
  EXPECT_EQ(prefs_->ClearPreference(Bstr(u"html").Get()), S_OK);
  // The tag went with the first call, and clearing an absent tag is an error.
  EXPECT_EQ(prefs_->ClearPreference(Bstr(u"html").Get()), E_INVALIDARG);
  EXPECT_EQ(prefs_->ClearAllPreferences(), S_OK);
  EXPECT_EQ(changes(prefs_.get()), before);
  EXPECT_EQ(prefs_->IsDirty(), S_OK);
  EXPECT_TRUE(tags(prefs_.get()).empty());
}

// Tags sort by byte value, so capitals come before small letters, and "ab" comes before the longer
// "abc".
TEST_F(Preferences, TagsAreInByteOrderAndTheIndexIsChecked) {
  for (const char16_t* tag : {u"SGML", u"abc", u"Politeness", u"ab", u"HTML"})
    ASSERT_EQ(set(tag, u"x"), S_OK);
  EXPECT_EQ(tags(prefs_.get()),
            (std::vector<std::u16string>{u"HTML", u"Politeness", u"SGML", u"ab", u"abc"}));
  // Five tags have the indexes 0 to 4, so -1 and 5 are the nearest bad ones on either side.
  for (INT bad : {-1, 5}) {
    // Starts as a non-null marker, to prove that the refused call itself sets the result to null.
    BSTR out = reinterpret_cast<BSTR>(0x1);
    EXPECT_EQ(prefs_->GetIthPreferenceTag(bad, &out), E_INVALIDARG) << bad;
    EXPECT_EQ(out, nullptr) << bad;
  }
}

TEST_F(Preferences, CloneCountsOneChangePerPairAndMergeOverwritesEqualTags) {
  ASSERT_EQ(set(u"A", u"1"), S_OK);
  ASSERT_EQ(set(u"B", u"2"), S_OK);
  ASSERT_EQ(set(u"C", u"3"), S_OK);
  ComPtr<IUnknown> copyUnknown;
  ASSERT_EQ(prefs_->Clone(copyUnknown.put()), S_OK);
  auto copy = copyUnknown.as<ej::ITranslationPreferences>();
  ASSERT_TRUE(copy);
  // The copy is filled through SetPreference, so its count is its number of pairs and it starts
  // out changed.
  EXPECT_EQ(changes(copy.get()), 3);
  EXPECT_EQ(copy.as<IPersistStream>()->IsDirty(), S_OK);
  EXPECT_EQ(tags(copy.get()), tags(prefs_.get()));

  auto target = TranslationPreferences::create();
  ASSERT_EQ(set(target.get(), u"B", u"old"), S_OK);
  ASSERT_EQ(set(target.get(), u"Z", u"kept"), S_OK);
  ASSERT_EQ(target->MergeInPreferences(copy.get()), S_OK);
  EXPECT_EQ(get(target.get(), u"B"), u"2");
  EXPECT_EQ(get(target.get(), u"Z"), u"kept");
  // Two changes of its own and one for each of the three merged pairs, including B, which was only
  // replaced.
  EXPECT_EQ(changes(target.get()), 2 + 3);
  EXPECT_EQ(target->MergeInPreferences(nullptr), E_INVALIDARG);
  // A live COM object without the preferences interface must be refused in the same way as null.
  ComPtr<IStream> notPrefs;
  CreateStreamOnHGlobal(nullptr, true, notPrefs.put());
  EXPECT_EQ(target->MergeInPreferences(notPrefs.get()), E_INVALIDARG);
}

// Pins the stored format: a pair count, then tag and value for each pair, as length-prefixed texts
// in tag order.
TEST_F(Preferences, SavesTheByteExactImage) {
  EXPECT_EQ(save(), le(0));
  ASSERT_EQ(set(u"HTML", u"0"), S_OK);
  // 17 bytes: the count, 4 + 4 for the tag, and 4 + 1 for the value.
  EXPECT_EQ(save(), (Bytes{1, 0, 0, 0, 4, 0, 0, 0, 'H', 'T', 'M', 'L', 1, 0, 0, 0, '0'}));
  // The empty tag sorts before HTML, so it comes first in the image although it was set later.
  ASSERT_EQ(set(u"", u""), S_OK);
  ASSERT_EQ(set(u"Politeness", u"です"), S_OK);  // code page 932 bytes, not UTF-16
  EXPECT_EQ(save(), cat({le(3), text(""), text(""), text("HTML"), text("0"), text("Politeness"),
                         text("\x82\xc5\x82\xb7")}));
  EXPECT_EQ(prefs_->IsDirty(), S_OK);  // Save without clearDirty
  ComPtr<IStream> s;
  CreateStreamOnHGlobal(nullptr, true, s.put());
  ASSERT_EQ(prefs_->Save(s.get(), true), S_OK);
  EXPECT_EQ(prefs_->IsDirty(), S_FALSE);
  EXPECT_EQ(prefs_->Save(static_cast<IStream*>(nullptr), true), STG_E_INVALIDPOINTER);
  uint64_t max = 0;
  EXPECT_EQ(prefs_->GetSizeMax(&max), S_OK);
  EXPECT_EQ(max, 10240u);
  EXPECT_EQ(prefs_->GetSizeMax(nullptr), STG_E_INVALIDPOINTER);
}

// Runs each image against one object, so a case also shows that nothing of the one before it
// survives.
TEST_F(Preferences, LoadsImagesAndRefusesDamagedOnes) {
  const Bytes htmlPair = cat({text("HTML"), text("0")});
  // tagsAfter holds for failures too: the pairs read whole before the damage stay in the object.
  struct Case {
    const char* name;
    Bytes image;
    HRESULT result;
    std::vector<std::u16string> tagsAfter;
  };
  // Exactly the longest length accepted; the next case asks for one byte more.
  const std::string big(102400, 'v');
  const Case cases[] = {
      {"empty image", le(0), S_OK, {}},
      {"one pair", cat({le(1), htmlPair}), S_OK, {u"HTML"}},
      {"trailing bytes ignored", cat({le(1), htmlPair, Bytes{9, 9, 9}}), S_OK, {u"HTML"}},
      {"empty tag and value", cat({le(1), le(0), le(0)}), S_OK, {u""}},
      {"longest value", cat({le(1), text("T"), text(big)}), S_OK, {u"T"}},
      {"value one too long", cat({le(2), htmlPair, text("T"), le(102401)}), STG_E_READFAULT, {u"HTML"}},
      {"ends inside a value",
       cat({le(2), htmlPair, text("T"), le(5), Bytes{'a', 'b'}}),
       STG_E_READFAULT,
       {u"HTML"}},
      {"ends inside a length", cat({le(1), Bytes{4, 0}}), STG_E_READFAULT, {}},
      {"short count", Bytes{1, 0}, STG_E_READFAULT, {}},
      {"nothing at all", Bytes{}, STG_E_READFAULT, {}},
      {"count larger than the pairs", cat({le(0xFFFFFFFF), htmlPair}), STG_E_READFAULT, {u"HTML"}},
  };
  for (const Case& c : cases) {
    // Stale appears in no image, so finding it after a load would mean that the old pairs were
    // kept.
    ASSERT_EQ(set(u"Stale", u"x"), S_OK);  // a load replaces the pairs wholesale
    const int before = changes(prefs_.get());
    EXPECT_EQ(load(c.image), c.result) << c.name;
    EXPECT_EQ(tags(prefs_.get()), c.tagsAfter) << c.name;
    // A load, good or bad, does not count as a change.
    EXPECT_EQ(changes(prefs_.get()), before) << c.name;
  }

  // Of two equal tags the first stays.
  ASSERT_EQ(load(cat({le(2), text("HTML"), text("first"), text("HTML"), text("second")})), S_OK);
  EXPECT_EQ(get(prefs_.get(), u"HTML"), u"first");
  // The null stream is refused, but the pairs are cleared first, as the next check shows.
  EXPECT_EQ(prefs_->Load(static_cast<IStream*>(nullptr)), STG_E_INVALIDPOINTER);
  EXPECT_TRUE(tags(prefs_.get()).empty());
}

TEST_F(Preferences, StorageFormKeepsTheImageInContents) {
  ASSERT_EQ(set(u"HTML", u"0"), S_OK);
  ComPtr<IStorage> storage;
  ASSERT_EQ(StgCreateMemoryStorage(storage.put()), S_OK);
  // The new storage has no CONTENTS stream, so the load fails on opening it, before the pairs are
  // touched.
  EXPECT_EQ(prefs_->Load(storage.get()), STG_E_FILENOTFOUND);
  ASSERT_EQ(set(u"HTML", u"0"), S_OK);
  ASSERT_EQ(prefs_->InitNew(storage.get()), S_OK);
  EXPECT_EQ(prefs_->IsDirty(), S_FALSE);
  EXPECT_EQ(tags(prefs_.get()).size(), 1u);  // InitNew leaves the pairs
  ASSERT_EQ(set(u"SGML", u"1"), S_OK);
  ASSERT_EQ(prefs_->Save(storage.get(), false), S_OK);
  // The storage form clears the flag after a good save even though false was passed.
  EXPECT_EQ(prefs_->IsDirty(), S_FALSE);

  auto other = TranslationPreferences::create();
  ASSERT_EQ(other->Load(storage.get()), S_OK);
  EXPECT_EQ(tags(other.get()), (std::vector<std::u16string>{u"HTML", u"SGML"}));
  // The cast picks the storage overload, since a bare nullptr would fit the stream one as well.
  EXPECT_EQ(other->Load(static_cast<IStorage*>(nullptr)), STG_E_INVALIDPOINTER);
  CLSID clsid{};
  EXPECT_EQ(other.as<IPersistStorage>()->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, ej::CLSID_TranslationPreferences);
  EXPECT_EQ(other->InterfaceSupportsErrorInfo(ej::ITranslationPreferences::iid), S_OK);
  EXPECT_EQ(other->InterfaceSupportsErrorInfo(IPersistStream::iid), S_FALSE);
}

}  // namespace
