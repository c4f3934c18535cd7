// Fuzz target of the CSV import of nouns: any file imports its good lines into the table,
// reports each bad one with a known error, and the table saves and loads again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classic/analyzer/editor/noun_csv_import.h"
#include "classic/analyzer/editor/word_registrar.h"

namespace {

struct SilentHost : classic::RegistrationHost {
  bool Ask(const std::string&, classic::Question) override { return true; }
  void Tell(const std::string&, bool) override {}
  bool EditForm(classic::WordEntry&, classic::RegistrationSession&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  classic::UserWordDictionary table;
  SilentHost host;
  classic::WordRegistrar registrar(table, host);
  classic::NounDefaults defaults;
  defaults.set = true;
  defaults.semantics.set(0);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  int reports = 0;
  const auto r = classic::ImportNounCsv(input, defaults, table, registrar, [&](const std::string& text) {
    if (text.empty()) std::abort();
    return ++reports < 1000;
  });
  if (r.added != table.Count() - 2 || r.added + r.rejected > r.lines) std::abort();
  const std::string saved = table.Serialize();
  classic::UserWordDictionary again;
  std::string why;
  if (!again.Parse(saved, &why) || again.Serialize() != saved) std::abort();
  return 0;
}
