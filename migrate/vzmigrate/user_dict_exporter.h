// VZUserDictExporter ("vzmigrate.Exporter"): the one object of vzmigrate. Export reads an old
// user dictionary and writes it, as user dictionary text version A.1, into the caller's sink
// while the call runs. It holds no state between calls.
#pragma once

#include "migrate/vzmigrate/migrate_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/unknown.h"

namespace vzmigrate {

/// The class object that makes exporters.
ComPtr<IClassFactory> MakeExporterClassObject();

/// Exports through `sink`: the path is taken as code page 932 text when it converts faithfully
/// (with "\" as a separator), else as the system's own file name. S_OK when every line was sent;
/// E_POINTER without a sink; E_FAIL, with error information naming the file and the reason, when
/// the file cannot be opened, is scrambled without the key, or is damaged (the lines sent before
/// stay sent). The sink's results are not examined.
HRESULT ExportToSink(ICharSink* sink, BSTR path);

}  // namespace vzmigrate
