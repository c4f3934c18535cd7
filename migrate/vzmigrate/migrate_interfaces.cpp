/*
 * Describes the two interfaces as data and supplies the proxies that carry their calls between
 * apartments and processes. registerMigrateInterfaces hands both to the COM layer, and the type
 * library is built from the same descriptors, so names and dispids have one source. They must
 * agree with the declarations in the header.
 */
#include "migrate/vzmigrate/migrate_interfaces.h"

#include <mutex>

#include "platform/com/proxy.h"

namespace vzmigrate {

const desc::Interface& ICharSink::descriptor() {
  static constexpr desc::Method m[] = {desc::method<&ICharSink::WriteCharacters>("WriteCharacters", 1)};
  static const desc::Interface d{iid, "ICharSink", &desc::dispatchBase(), m};
  return d;
}

const desc::Interface& IUserDictExporter::descriptor() {
  static constexpr desc::Method m[] = {desc::method<&IUserDictExporter::Export>("Export", 1)};
  static const desc::Interface d{iid, "IUserDictExporter", &desc::dispatchBase(), m};
  return d;
}

namespace {

// In the server's process this stands for the caller's sink, as ExporterProxy stands for the
// exporter in the caller's.
class CharSinkProxy final : public DualProxy<ICharSink> {
 public:
  using DualProxy::DualProxy;
  HRESULT WriteCharacters(BSTR text) override { return forward<&ICharSink::WriteCharacters>(text); }
};

class ExporterProxy final : public DualProxy<IUserDictExporter> {
 public:
  using DualProxy::DualProxy;
  HRESULT Export(ICharSink* sink, BSTR path) override {
    return forward<&IUserDictExporter::Export>(sink, path);
  }
};

}  // namespace

void registerMigrateInterfaces() {
  static std::once_flag once;
  // A second thread arriving meanwhile waits here until the first has registered everything.
  std::call_once(once, [] {
    desc::registerInterface(ICharSink::descriptor());
    desc::registerInterface(IUserDictExporter::descriptor());
    registerProxy<CharSinkProxy>();
    registerProxy<ExporterProxy>();
  });
}

const TypeLibrary& migrateTypeLibrary() {
  static const desc::Interface* const interfaces[] = {&IUserDictExporter::descriptor(),
                                                      &ICharSink::descriptor()};
  static const TypeLibrary lib{LIBID_vzmigrate, "VZMIGRATELib", 1, 0, 0, "vzmigrate 1.0 Type Library",
                               interfaces};
  return lib;
}

}  // namespace vzmigrate
