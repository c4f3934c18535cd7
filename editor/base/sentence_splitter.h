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

  // False when the service cannot be made or its rules cannot be read; the splitter then
  // refuses every text.
  bool Create();
  bool IsCreated() const { return splitter_ != nullptr; }
  // The sentences of code page 932 `text`, each followed by CR LF, in order; empty when the
  // splitter refuses the text.
  std::string Split(std::string_view text);

 private:
  platform::com::ComPtr<quorel_itf::IVantelInterface2> splitter_;
  platform::com::ComPtr<quorel_itf::IVantelInterface> tables_;
};

}  // namespace editor
