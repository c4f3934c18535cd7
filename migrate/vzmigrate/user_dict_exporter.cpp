/*
 * Turns one COM call into one run of the old dictionary export: the path is converted, and each
 * line the export hands back goes to the sink as a BSTR. Exceptions end in ExportToSink, which
 * makes them E_FAIL with error information, since none may leave a COM method.
 */
#include "migrate/vzmigrate/user_dict_exporter.h"

#include <exception>
#include <optional>
#include <string>

#include "migrate/old_dict/old_dict_export.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/files/native_path.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"

namespace vzmigrate {
namespace {

// A null path counts as empty. When a character has no place in code page 932, or NativePath gives
// no result, the name is passed on as UTF-8.
std::string NativePathOf(BSTR path) {
  const std::u16string_view units(path != nullptr ? path : u"", path != nullptr ? SysStringLen(path) : 0);
  std::size_t replaced = 0;
  const std::string cp932 = platform::text::Utf16ToCp932(units, &replaced);
  if (replaced == 0) {
    if (std::optional<std::string> native = platform::files::NativePath(cp932)) return *native;
  }
  return platform::text::Utf16ToUtf8(units);
}

HRESULT Failed(const std::string& reason) {
  ErrorRecord e;
  e.guid = IUserDictExporter::iid;
  e.source = u"vzmigrate.Exporter.1";
  e.description = platform::text::Utf8ToUtf16(reason);
  setThreadError(e);
  return E_FAIL;
}

class CVZUserDictExporter final : public ComObject<CVZUserDictExporter, DualImpl<IUserDictExporter>,
                                                   SupportErrorInfoFor<IUserDictExporter>, ApartmentBound> {
 public:
  HRESULT Export(ICharSink* charSink, BSTR UDPath) override { return ExportToSink(charSink, UDPath); }
};

}  // namespace

HRESULT ExportToSink(ICharSink* sink, BSTR path) {
  if (sink == nullptr) return E_POINTER;
  try {
    olddict::ExportOldUserDictionary(NativePathOf(path), [sink](const std::string& line) {
      // Owns the BSTR until WriteCharacters returns; a sink that keeps the text must copy it.
      Bstr text = Bstr::FromCp932(line);
      sink->WriteCharacters(text.Get());
    });
    return S_OK;
  } catch (const std::exception& e) {
    return Failed(e.what());
  } catch (...) {
    return Failed("the export failed");
  }
}

ComPtr<IClassFactory> MakeExporterClassObject() {
  return ClassFactory<CVZUserDictExporter>::create().as<IClassFactory>();
}

}  // namespace vzmigrate
