/*
 * Turns engine failures into numbered messages and delivers them to a client. A caught exception
 * enters at ReportFailure, which picks severity, code and argument by its type.
 * ReportTranslationError then has EngineMessageText build the wording from the row that MessageOf
 * finds, offers it to the target's ITranslationError, and leaves it as the thread's error
 * information. Texts stay in the ANSI code page until they become a BSTR for the client.
 */
#include "engine/server/errors/engine_messages.h"

#include <cstdio>
#include <new>

#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/server/contract/ansi_text.h"
#include "platform/com/error_info.h"

namespace ej {

namespace {

// A null result means the code has no row, as with 8 or 9999, and sends EngineMessageText to its
// fallback. The "%s" in a row is a marker for text replacement, so a row can use at most one
// argument.
const char* MessageOf(LONG code) {
  switch (code) {
    case 1:
      return "Cannot find the dictionary '%s'";
    case 2:
      return "Cannot open the dictionary '%s'";
    case 3:
      return "Cannot open the dictionary '%s' for write";
    case 4:
      return "The dictionary '%s' is too old a format (not supported).";
    case 5:
      return "The dictionary '%s' is too new a format (not supported).";
    case 6:
      return "The dictionary '%s' is in an unrecognized format (wrong type?).";
    case 7:
      return "Translation canceled (by user).";
    case 9:
      return "Unable to get a read lock on dictionary '%s'. Perhaps it is being updated?";
    case 10:
      return "Unable to get a write lock on dictionary '%s'. Perhaps it is being updated?";
    case 11:
      return "No System Dictionary specified.";
    case 12:
      return "More than one System Dictionary specified.";
    case 13:
      return "Unknown error message (HRESULT = %s).";
    case 14:
      return "Translation Memory Archives not supported by this version. Contact TS about enabling this "
             "capability.";
    case 15:
      return "Out of memory (or some similar non-specific error).";
    default:
      return nullptr;
  }
}

Variant StringArg(const std::string& ansi) {
  Variant v;
  v.vt = VT_BSTR;
  v.bstrVal = NewBstrOfAnsi(ansi);
  return v;
}

}  // namespace

std::string VariantArgumentToText(const VARIANT& arg) {
  if (arg.vt == VT_I4 || arg.vt == VT_ERROR) {
    char buffer[16];
    // The step through uint32_t stops sign extension where long has 64 bits: E_INVALIDARG prints
    // as 0x80070057, not 0xffffffff80070057. That is at most ten characters, well within the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "0x%lx",
                  static_cast<unsigned long>(static_cast<uint32_t>(arg.lVal)));
    return buffer;
  }
  Variant copy;
  if (FAILED(VariantChangeType(&copy, &arg, 0, VT_BSTR)) || copy.vt != VT_BSTR) return {};
  return AnsiOf(copy.bstrVal);
}

std::string EngineMessageText(LONG code, const VARIANT& arg1, const VARIANT& arg2, const VARIANT& arg3,
                              const VARIANT& arg4, const std::string& summary) {
  if (const char* row = MessageOf(code)) {
    std::string text = row;
    // Just the first marker is replaced and the result is not searched again, so a "%s" inside the
    // argument survives as text. Rows without a marker ignore arg1.
    if (size_t at = text.find("%s"); at != std::string::npos)
      text.replace(at, 2, VariantArgumentToText(arg1));
    return text;
  }
  return "Unknown error message (#" + std::to_string(code) + "," + VariantArgumentToText(arg1) + "," +
         VariantArgumentToText(arg2) + "," + VariantArgumentToText(arg3) + "," + VariantArgumentToText(arg4) +
         "), " + summary;
}

void ReportTranslationError(IUnknown* target, LONG severity, LONG code, const VARIANT& arg1) {
  try {
    Variant empty;
    const std::string message = EngineMessageText(code, arg1, empty, empty, empty, "");
    Bstr text = Bstr::Attach(NewBstrOfAnsi(message));
    if (target) {
      ComPtr<ITranslationError> error;
      // A target without the interface is skipped, and LogError's result is ignored; either way
      // the thread's error information is still set below.
      if (SUCCEEDED(target->QueryInterface(ITranslationError::iid, error.putVoid())) && error)
        error->LogError(severity, code, arg1, empty, empty, empty, text.Get());
    }
    setThreadError({GUID_NULL, u"", text.ToUtf16(), u"", 0});
  } catch (...) {
    // Reporting never fails outward.
  }
}

void ReportFailure(IUnknown* target, std::exception_ptr failure, bool canceledRow) {
  Variant none;
  try {
    // Rethrowing lets the handlers below choose by type. They are tried in order, so a new handler
    // for a derived type must stand before its base and before the final catch-all.
    std::rethrow_exception(failure);
  } catch (const UserCanceledException&) {
    if (canceledRow)
      ReportTranslationError(target, kSeverityCanceled, kCodeCanceled, none);
    else
      ReportTranslationError(target, kSeverityFailure, kCodeUnknown, none);
  } catch (const HResultError& e) {
    // The failing HRESULT travels as an error variant, which becomes hexadecimal text in row 13,
    // for example "(HRESULT = 0x80070057)".
    ReportTranslationError(target, kSeverityFailure, kCodeHresult, Variant::fromError(e.code));
  } catch (const CorruptDictionary& e) {
    ReportTranslationError(target, kSeverityFailure, kCodeUnrecognizedFormat, StringArg(e.FileName()));
  } catch (const FileException& e) {
    ReportTranslationError(target, kSeverityFailure, kCodeCannotOpenDictionary, StringArg(e.FileName()));
  } catch (const NoSystemDictionarySpecified&) {
    ReportTranslationError(target, kSeverityFailure, kCodeNoSystemDictionary, none);
  } catch (const TooManySystemDictionariesSpecified&) {
    ReportTranslationError(target, kSeverityFailure, kCodeTooManySystemDictionaries, none);
  } catch (const std::bad_alloc&) {
    ReportTranslationError(target, kSeverityFailure, kCodeOutOfMemory, none);
  } catch (...) {
    ReportTranslationError(target, kSeverityFailure, kCodeUnknown, none);
  }
}

}  // namespace ej
