// The private folder of one translation run: the analyzer and the transfer engine of one pair
// hand each sentence's tree file over there, so that any number of pairs can work over one
// dictionary folder without reading each other's trees. Made with mode 0700 under the user's
// runtime folder and removed, with what it holds, when the run ends.
#pragma once

#include <string>

namespace classic {

class RunFolder {
 public:
  RunFolder() = default;
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder();

  // Makes a new folder; false with the reason when none can be made.
  bool Make(std::string* error);
  // The folder, ending in a path separator; empty before Make.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace classic
