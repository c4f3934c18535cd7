// The engine's memory source and sink, its progress object and the late-bound proxies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/server/memory/memory_translation_sink.h"
#include "engine/server/memory/memory_translation_source.h"
#include "engine/server/memory/translation_engine_progress.h"
#include "engine/server/memory/vb_proxies.h"
#include "platform/com/apartment.h"
#include "platform/com/stream.h"

namespace {

using namespace platform::com;
using namespace ej;
namespace win = platform::win;

// A client object with late binding only, as a script makes one.
class ScriptObject final : public ComObject<ScriptObject, IDispatch> {
 public:
  // With stringResult false, ReadCharacters answers with the integer 3, so a test can see how the
  // proxy treats a result that is not a string.
  explicit ScriptObject(bool stringResult) : stringResult_(stringResult) {}
  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // The ids 7 and 8 are arbitrary; they only have to match the test in Invoke. Only the first name
  // is looked at, as the proxies ask for one at a time.
  HRESULT GetIDsOfNames(REFIID, OLECHAR** names, UINT, LCID, DISPID* ids) override {
    const std::u16string name = names[0];
    if (name == u"ReadCharacters")
      *ids = 7;
    else if (name == u"WriteCharacters")
      *ids = 8;
    else
      return DISP_E_UNKNOWNNAME;
    return S_OK;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (id == 7) {
      // The first read gives the text and later ones an empty string, which is how a source marks
      // the end of its input.
      Variant value = stringResult_ ? Variant::fromString(reads_++ ? u"" : u"Hello.") : Variant::fromI4(3);
      return VariantCopy(result, &value);
    }
    // Any id but 7 lands here as a write. The result pointer stays untouched because the sink
    // proxy passes null for it.
    written += params->rgvarg[0].bstrVal;
    return S_OK;
  }
  std::u16string written;

 private:
  bool stringResult_;
  int reads_ = 0;
};

// Follows the bytes both ways: code page 932 in and UTF-16 out of the source, UTF-16 in and out of
// the sink.
TEST(MemoryObjects, SourceGivesEverythingOnceAndSinkCollectsUntilTaken) {
  auto source = MemoryTranslationSource::create();
  Bstr read;
  ASSERT_EQ(source->ReadCharacters(read.Receive()), S_OK);
  // An empty source must still give an allocated, empty BSTR, not a null one.
  EXPECT_FALSE(read.IsNull());
  EXPECT_TRUE(read.IsEmpty());
  // Six bytes: "abc " and one double-byte character, which the read turns into five UTF-16 units.
  const std::string text = "abc \x8e\xab";
  ASSERT_EQ(
      source->SpecifySourceText(static_cast<INT>(text.size()), reinterpret_cast<const uint8_t*>(text.data())),
      S_OK);
  ASSERT_EQ(source->ReadCharacters(read.Receive()), S_OK);
  EXPECT_EQ(read.ToUtf16(), u"abc \u8f9e");
  ASSERT_EQ(source->ReadCharacters(read.Receive()), S_OK);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_EQ(source->ReadCharacters(nullptr), STG_E_INVALIDPOINTER);
  // The negative count alone is enough for the refusal; with a count of 0 the null pointer would
  // be accepted.
  EXPECT_EQ(source->SpecifySourceText(-1, nullptr), E_INVALIDARG);

  auto sink = MemoryTranslationSink::create();
  // Two separate writes must come back joined in the order they were made.
  ASSERT_EQ(sink->WriteCharacters(Bstr(u"\u3053\u3093").Get()), S_OK);
  ASSERT_EQ(sink->WriteCharacters(Bstr(u"!").Get()), S_OK);
  Bstr out;
  ASSERT_EQ(sink->ExtractTranslatedText(out.Receive()), S_OK);
  EXPECT_EQ(out.ToUtf16(), u"\u3053\u3093!");
  ASSERT_EQ(sink->ExtractTranslatedText(out.Receive()), S_OK);
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_FALSE(out.IsNull());
}

// Walks the life of a wait handle number: none given, registered, named by the wrong object,
// signalled, unregistered.
TEST(MemoryObjects, ProgressSignalsItsEventOnDone) {
  auto progress = TranslationEngineProgress::create();
  float frequency = 0;
  ASSERT_EQ(progress->get_NotificationFrequency(&frequency), S_OK);
  EXPECT_EQ(frequency, -1.0f);
  EXPECT_EQ(progress->Done(1), E_INVALIDARG);  // no wait handle yet
  win::HANDLE event = win::CreateEvent(false, false);
  const UINT number = RegisterWaitHandle(event, progress.get());
  ASSERT_EQ(progress->SpecifyWaitHandle(number), S_OK);
  // A zero timeout only polls the event, so this shows that naming the number does not signal it.
  EXPECT_EQ(win::WaitForSingleObject(event, 0), win::WAIT_TIMEOUT);
  // Another progress object that names the number (as a peer that guessed it would) signals
  // nothing.
  auto other = TranslationEngineProgress::create();
  // SpecifyWaitHandle stores any number without a check; the owner is compared only in Done.
  ASSERT_EQ(other->SpecifyWaitHandle(number), S_OK);
  EXPECT_EQ(other->Done(1), E_INVALIDARG);
  EXPECT_EQ(win::WaitForSingleObject(event, 0), win::WAIT_TIMEOUT);
  ASSERT_EQ(progress->Done(0), S_OK);  // a failed job signals too
  EXPECT_EQ(win::WaitForSingleObject(event, 0), win::WAIT_OBJECT_0);
  UnregisterWaitHandle(number);
  // The progress object still holds the number, but the table no longer has an entry for it.
  EXPECT_EQ(progress->Done(1), E_INVALIDARG);
  win::CloseHandle(event);
}

TEST(MemoryObjects, WaitHandleNumbersCannotBeGuessedFromOneAnother) {
  auto progress = TranslationEngineProgress::create();
  win::HANDLE event = win::CreateEvent(false, false);
  std::vector<UINT> numbers;
  for (int i = 0; i < 64; ++i) numbers.push_back(RegisterWaitHandle(event, progress.get()));
  int neighbours = 0;
  // The subtraction is unsigned: a step from 5 to 9 gives 4 and counts as a neighbour, while 9 to
  // 5 wraps to 4294967292 and does not. Numbers handed out in sequence would make all 63 pairs
  // neighbours.
  for (size_t i = 1; i < numbers.size(); ++i) neighbours += numbers[i] - numbers[i - 1] < 1024 ? 1 : 0;
  // A few close pairs are allowed because random numbers may fall near each other by chance.
  EXPECT_LT(neighbours, 4);
  for (UINT n : numbers) {
    EXPECT_NE(n, 0u);
    UnregisterWaitHandle(n);
  }
  win::CloseHandle(event);
}

TEST(MemoryObjects, ProxiesForwardToLateBoundClients) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  {
    // The objects live in an inner block so that they are released before CoUninitialize runs.
    auto client = ScriptObject::create(true);
    auto source = VBProxyTranslationSource::create();
    Bstr read;
    EXPECT_EQ(source->ReadCharacters(read.Receive()), E_NOINTERFACE);  // nothing bound yet
    EXPECT_EQ(source->SpecifyDispatchHandle(nullptr), E_NOINTERFACE);
    ASSERT_EQ(source->SpecifyDispatchHandle(client.get()), S_OK);
    ASSERT_EQ(source->ReadCharacters(read.Receive()), S_OK);
    EXPECT_EQ(read.ToUtf16(), u"Hello.");
    ASSERT_EQ(source->ReadCharacters(read.Receive()), S_OK);
    EXPECT_TRUE(read.IsEmpty());

    auto sink = VBProxyTranslationSink::create();
    ASSERT_EQ(sink->SpecifyDispatchHandle(client.get()), S_OK);
    ASSERT_EQ(sink->WriteCharacters(Bstr(u"\u3053\u3093").Get()), S_OK);
    EXPECT_EQ(client->written, u"\u3053\u3093");

    // Binding again replaces the earlier client, so the next read goes to the object that answers
    // with a number.
    auto numbers = ScriptObject::create(false);
    ASSERT_EQ(source->SpecifyDispatchHandle(numbers.get()), S_OK);
    EXPECT_EQ(source->ReadCharacters(read.Receive()), E_NOINTERFACE);  // not a string

    // An object without the method: the lookup's failure, and nothing stays bound.
    class NoMethods final : public ComObject<NoMethods, IDispatch> {
     public:
      HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
      HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
      HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
      HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
      }
    };
    auto none = NoMethods::create();
    EXPECT_EQ(sink->SpecifyDispatchHandle(none.get()), DISP_E_UNKNOWNNAME);
    // The sink was bound to a working client before; the failed bind must have dropped that one
    // too, or this write would reach it.
    EXPECT_EQ(sink->WriteCharacters(Bstr(u"x").Get()), E_NOINTERFACE);
  }
  CoUninitialize();
}

}  // namespace
