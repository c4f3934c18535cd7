// The interfaces of the old dictionary exporter vzmigrate and its identities: the exporter's
// IUserDictExporter, and ICharSink, which the caller implements and the exporter writes the
// text into while Export runs.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/registration.h"

namespace vzmigrate {

using namespace platform::com;

inline constexpr CLSID CLSID_VZUserDictExporter = guid("{63E4E518-B19D-11D1-A563-006097780F96}");
inline constexpr GUID APPID_vzmigrate = guid("{18A90358-B1C1-11d1-A564-006097780F96}");
inline constexpr GUID LIBID_vzmigrate = guid("{63E4E517-B19D-11D1-A563-006097780F96}");
inline constexpr const char* kExporterProgId = "vzmigrate.Exporter";
inline constexpr const char* kExporterVersionedProgId = "vzmigrate.Exporter.1";

/// Receives text: one call per line, each a whole line with its LF.
struct ICharSink : IDispatch {
  static constexpr IID iid = guid("{63E4E515-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  virtual HRESULT WriteCharacters(BSTR text) = 0;  // dispid 1
};

struct IUserDictExporter : IDispatch {
  static constexpr IID iid = guid("{63E4E516-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  /// Export the entries in a user dictionary to a stream of text: the version A.1 header and one
  /// line per entry, sent to the sink before Export returns. E_FAIL (with error information)
  /// when the dictionary cannot be read.
  virtual HRESULT Export(ICharSink* charSink, BSTR UDPath) = 0;  // dispid 1
};

/// Registers both interfaces' descriptors and proxies, so that they cross apartments and
/// processes; every process that uses them calls it once (more calls do nothing).
void registerMigrateInterfaces();

/// The server's type library.
const TypeLibrary& migrateTypeLibrary();

}  // namespace vzmigrate
