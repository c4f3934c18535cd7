/*
 * Writes the groups of a user dictionary as the tab-separated text that Dictionary_UDImporter
 * reads. ExportUserDictionary puts out the header and walks the groups; WriteEntryLine builds each
 * line as one string before sending it. Tabs are written whether or not a field has a value, which
 * keeps the columns fixed.
 */
#include "wordbook/ud_writer.h"

#include <string>

#include "engine/dictionary/model/model_exceptions.h"
#include "wordbook/entry_group.h"
#include "wordbook/user_dict_pos_keyword.h"

namespace wordbook {
namespace {

// Must keep the same order as the table in ud_importer.cpp, or inflections change slots between
// export and import.
constexpr int kInflectionSlots[4] = {1, 3, 4, 2};

}  // namespace

void WriteEntryLine(const ej::UDEntryGroupInfo_EX& group, std::ostream& out) {
  std::string line = HeadwordOf(group);
  line += '\t';
  line += group.japanese;
  line += '\t';
  if (const char* keyword = WrittenPOSKeyword(group.kind, group.verbType, group.prepositionType))
    line += keyword;
  line += '\t';
  const int formCount = ej::FormSlotCount(group.kind);
  for (int k = 1; k <= 4; ++k) {
    if (k < formCount) line += group.forms[static_cast<std::size_t>(kInflectionSlots[k - 1])];
    line += '\t';
  }
  if (group.kind == 4) line += group.particle;
  line += '\t';
  // The range test guards the index into the letters; priority 1 gives P.
  if (group.priority >= 0 && group.priority <= 2) line += "NPA"[group.priority];
  line += '\t';
  if (group.kind == 1 || group.kind == 4 || group.kind == 7) line += group.caseFrame;
  line += '\t';
  for (std::size_t slot = 0; slot < 5; ++slot) {
    if (slot > 0) line += '\t';
    line += std::to_string(group.learned[slot].second);
  }
  // Four tabs after the fifteenth field make the four empty ones, nineteen in all.
  line += "\t\t\t\t\n";
  out << line;
  out.flush();
}

bool ExportUserDictionary(const ej::Dictionary_EX& dictionary, std::ostream& out) {
  auto* groups = dictionary.GetInterfaceAs<ej::UDEntryGroupInterface_EX_>(ej::kUDEntryGroupInterfaceName);
  if (groups == nullptr) throw ej::NotSupportedOnDictionary<ej::Dictionary_EX>(dictionary);
  out << ";;\n";
  for (ej::UDGroupIterator it = groups->Begin(); out && !it.AtEnd(); it.Advance()) {
    WriteEntryLine(it.Current(), out);
  }
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace wordbook
