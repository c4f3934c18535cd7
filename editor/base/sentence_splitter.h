// The editor's sentence splitter: both classes of the splitter service made in this process,
// its rule files loaded, the digit-period-digit abbreviation added, and texts split into one
// sentence a line. The main window keeps one for the program's life.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/unknown.h"
#include "splitter/com/vantel_itf.h"

namespace editor {

class CSentenceSplitter {
 public:
  CSentenceSplitter() = default;
  ~CSentenceSplitter();
  CSentenceSplitter(const CSentenceSplitter&) = delete;
  CSentenceSplitter& operator=(const CSentenceSplitter&) = delete;

  // What went wrong in Create: the class of a ProgID not found or not made, or a call of the
  // set-up (1 loading the rules, 2 adding the abbreviation, 3 linking the tables) failing.
  struct Failure {
    enum Kind { kNone, kClassId, kInstance, kCall } kind = kNone;
    const char* progId = "";
    int call = 0;
    platform::com::HRESULT hr = 0;
  };
  // False when the service cannot be made or its rules cannot be read; the splitter then
  // refuses every text.
  bool Create(Failure* failure = nullptr);
  // Lets the service go; the answer of its termination (S_OK without one).
  platform::com::HRESULT Release();
  bool IsCreated() const { return splitter_ != nullptr; }
  // The sentences of code page 932 `text`, each followed by CR LF, in order; empty when the
  // splitter refuses the text.
  std::string Split(std::string_view text);

 private:
  platform::com::ComPtr<quorel_itf::IVantelInterface2> splitter_;
  platform::com::ComPtr<quorel_itf::IVantelInterface> tables_;
};

}  // namespace editor
