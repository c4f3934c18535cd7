// The message table, argument texts and the reports a client receives.
#include "engine/server/errors/engine_messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"

namespace {

using namespace platform::com;
using namespace ej;

struct Logged {
  LONG severity, code;
  std::string arg1;
  std::u16string summary;
};

// Stands in for a client's error object: it keeps each LogError call in order, so the tests can
// compare whole sequences of reports.
class Recorder final : public ComObject<Recorder, DualImpl<ITranslationError>> {
 public:
  HRESULT LogError(LONG severity, LONG code, VARIANT arg1, VARIANT, VARIANT, VARIANT, BSTR summary) override {
    // A null BSTR is a valid empty string in COM, hence the test before building the copy. The
    // text is copied because the caller keeps ownership of the argument.
    logged.push_back({severity, code, VariantArgumentToText(arg1),
                      Bstr(std::u16string(summary ? summary : u"")).ToUtf16()});
    return S_OK;
  }
  std::vector<Logged> logged;
};

TEST(EngineMessages, TableRowsAndTheFallback) {
  Variant none;
  Variant name = Variant::fromString(u"User.VLZu");
  // The last two cases have no row in the table, so they show the fallback with four empty
  // arguments: the commas remain and the empty summary leaves a trailing space.
  struct Case {
    LONG code;
    const VARIANT* arg;
    const char* text;
  } cases[] = {
      {2, &name, "Cannot open the dictionary 'User.VLZu'"},
      {7, &none, "Translation canceled (by user)."},
      {11, &none, "No System Dictionary specified."},
      {12, &none, "More than one System Dictionary specified."},
      {15, &none, "Out of memory (or some similar non-specific error)."},
      {8, &none, "Unknown error message (#8,,,,), "},
      {9999, &none, "Unknown error message (#9999,,,,), "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EngineMessageText(c.code, *c.arg, none, none, none, ""), c.text) << c.code;
  Variant hr = Variant::fromError(E_INVALIDARG);
  EXPECT_EQ(EngineMessageText(13, hr, none, none, none, ""), "Unknown error message (HRESULT = 0x80070057).");
  // A client's text is put in, never read as a format.
  Variant tricky = Variant::fromString(u"%s%n%x");
  EXPECT_EQ(EngineMessageText(2, tricky, none, none, none, ""), "Cannot open the dictionary '%s%n%x'");
  // Code 42 has no row either, so the arguments appear in order between the commas, and the "%s"
  // in both argument and summary comes through untouched.
  EXPECT_EQ(EngineMessageText(42, tricky, name, none, none, "sum%s"),
            "Unknown error message (#42,%s%n%x,User.VLZu,,), sum%s");
}

TEST(EngineMessages, ArgumentTexts) {
  EXPECT_EQ(VariantArgumentToText(Variant::fromError(E_FAIL)), "0x80004005");
  EXPECT_EQ(VariantArgumentToText(Variant::fromI4(255)), "0xff");
  EXPECT_EQ(VariantArgumentToText(Variant()), "");
  // Two characters become four bytes here, two for each in code page 932.
  EXPECT_EQ(VariantArgumentToText(Variant::fromString(u"\u8f9e\u66f8")), "\x8e\xab\x8f\x91");
}

TEST(EngineMessages, FailuresBecomeOneReportEachAndTheThreadsErrorInfo) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  auto recorder = Recorder::create();
  // The generic parameter keeps the static type of what is thrown, which is what ReportFailure's
  // handlers select on. The call sits inside the handler because std::current_exception is null
  // once no exception is being handled.
  auto report = [&](auto thrown, bool canceledRow = true) {
    try {
      throw thrown;
    } catch (...) {
      ReportFailure(recorder.get(), std::current_exception(), canceledRow);
    }
  };
  report(UserCanceledException());
  report(UserCanceledException(), false);  // Validate has no cancellation row
  report(HResultError{E_INVALIDARG});
  report(FileException("Gone.VLZu"));
  report(CorruptDictionary());
  report(NoSystemDictionarySpecified());
  report(TooManySystemDictionariesSpecified());
  report(std::bad_alloc());
  // An int matches none of the typed handlers, so it exercises the final catch-all and its code
  // 9999.
  report(42);
  std::vector<std::pair<LONG, LONG>> got;
  for (const Logged& l : recorder->logged) got.emplace_back(l.severity, l.code);
  EXPECT_EQ(got, (std::vector<std::pair<LONG, LONG>>{
                     {2, 7}, {3, 9999}, {3, 13}, {3, 2}, {3, 6}, {3, 11}, {3, 12}, {3, 15}, {3, 9999}}));
  EXPECT_EQ(recorder->logged[0].summary, u"Translation canceled (by user).");
  EXPECT_EQ(recorder->logged[2].arg1, "0x80070057");
  EXPECT_EQ(recorder->logged[3].arg1, "Gone.VLZu");

  // Without a target nothing is called; the thread still carries the message.
  ReportTranslationError(nullptr, 3, 11, Variant());
  IErrorInfo* info = nullptr;
  // GetErrorInfo hands over the error object and clears it from the thread, so the test owns the
  // reference and must release it. The reports above had set error information too; this reads the
  // message of the last one.
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  EXPECT_EQ(readErrorInfo(info).description, u"No System Dictionary specified.");
  info->Release();
  // The recorder goes before CoUninitialize, so no COM object made here outlives the initialized
  // state of the thread.
  recorder = nullptr;
  CoUninitialize();
}

}  // namespace
