// The version checker's list: one entry for every component key, whether its server is there,
// and the version the component reports; the texts the checker shows for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/components/component_server.h"

namespace shell::verdeck {

// The status of an entry: the look-up's (0-4; an outside server is 5) and what the checker adds.
enum VersionStatus : int {
  kVersionOk = 0,
  kVersionBadProgId = 1,
  kVersionBadClsid = 2,
  kVersionNoServerPath = 3,
  kVersionNoServer = 4,
  kVersionNoInterface = 5,  // the class could not be created for IZorvVersion
  kVersionBadMethod = 6,    // GetVersion failed
  kVersionKeyDeleted = 7,   // the repair removed the component key
};

class VersionEntry : public ComponentServer {
 public:
  std::string title;    // UTF-8
  std::string version;  // UTF-8
  // The server file lies outside the suite's folders: it is reported but never started.
  bool outsideSuite = false;
};

using VersionList = std::vector<std::unique_ptr<VersionEntry>>;

// The text shown for a status in the details ("「正常です。」" ...); UTF-8.
std::string StatusText(int status);

// One entry for every subkey of the maker's component root, in enumeration order, each looked
// up (found or not).
VersionList CollectEntries();

// Creates the entry's class (in process or as a local server) for IZorvVersion and asks it for
// its version. The calling thread must have joined COM. 1 when the entry is found and has its
// title and version; else 0 with the status set (1, 5 or 6). A server outside the suite's
// folders is never created (0, status 5).
int GetEntryVersion(VersionEntry& entry);

// The data of the string values of the install information key, in enumeration order (UTF-8).
std::vector<std::string> InstallInformation();

// The number of entries whose found flag is clear.
int CountFaulty(const VersionList& list);

// The status line under the list, given that the collection ended.
std::string ResultText(const VersionList& list);

// The details window's text ("%d 個中 %d 個..." and one paragraph per entry), CR LF lines.
std::string DetailsText(const VersionList& list);

}  // namespace shell::verdeck
