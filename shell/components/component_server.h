// Whether a component's server is installed: its ProgID names a class whose LocalServer32 (or
// else InprocServer32) file exists, inside the suite's folders.
#pragma once

#include <string>
#include <string_view>

namespace shell {

enum ServerStatus : int {
  kServerFound = 0,         // also: not yet looked up
  kServerNoClsidKey = 1,    // no CLSID subkey under the ProgID
  kServerNoClsidValue = 2,  // that key has no default value
  kServerNoServerKey = 3,   // the class has neither LocalServer32 nor InprocServer32
  kServerFileMissing = 4,   // the server file does not exist
  kServerOutsideSuite = 5,  // the file lies outside the suite's folders: never started
};

// The server file of a ProgID's class, with the status of the look-up (kServerFound: `path`
// is set, whether or not the file exists or lies in the suite).
struct ServerLookup {
  ServerStatus status = kServerFound;
  std::string clsid;   // "{...}"
  std::string path;    // the server file, unquoted, without arguments
  bool local = false;  // from LocalServer32
};
ServerLookup LookUpServer(std::string_view progId);
// The same from the class's "{...}" on.
ServerLookup LookUpClassServer(const std::string& clsid);

// The base of the panel's and the hot-key watcher's entries.
class ComponentServer {
 public:
  virtual ~ComponentServer() = default;

  // Stores the ProgID and the new flag and looks the server up. 1 when its file exists inside
  // the suite's folders (found set, status 0), else 0 with the status saying why.
  int Locate(std::string_view progId, bool isNew = false);

  bool found = false;
  bool isNew = false;   // taken from the registry rather than from the cache
  bool hidden = false;  // listed but not shown (the panel's own help button)
  std::string progId;
  std::string serverPath;
  int order = 0;
  int status = kServerFound;
};

// The same check for the editors and the pop-up translators, which only ask whether a
// companion program is there.
class ComponentProbe {
 public:
  explicit ComponentProbe(std::string_view progId);
  const std::string& ProgId() const { return progId_; }
  bool Found() const { return found_; }

 private:
  std::string progId_;
  bool found_ = false;
};

}  // namespace shell
