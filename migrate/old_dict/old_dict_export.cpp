/*
 * Walks the index of an old dictionary headword by headword, decodes the records behind each one
 * and sends the matching senses as text lines. Lines go out while reading continues, so damage
 * found late leaves the earlier lines sent. Failures to open, index errors and damaged records all
 * reach the caller as ExportFailure.
 */
#include "migrate/old_dict/old_dict_export.h"

#include <cstdint>
#include <vector>

#include "migrate/old_dict/old_dict_error.h"
#include "migrate/old_dict/old_user_dict_record.h"
#include "migrate/old_dict/old_user_dict_table.h"

namespace olddict {
namespace {

std::string OpenFailureText(const std::string& path, OpenFailure why) {
  switch (why) {
    case OpenFailure::ShortHeader:
      return path + ": not an old user dictionary (shorter than its 24-byte header)";
    case OpenFailure::ScrambledWithoutKey:
      return path +
             ": the old user dictionary is scrambled, and no scramble key is set (HKEY_CURRENT_USER\\" +
             kScrambleKeyKey + "\\" + kScrambleKeyValue + ", 107 bytes); it cannot be read";
    case OpenFailure::NoSlot:
      return path + ": too many old dictionaries open";
    default:
      return path + ": the old user dictionary cannot be opened";
  }
}

}  // namespace

void ExportOldUserDictionary(const std::string& nativePath,
                             const std::function<void(const std::string&)>& send) {
  OldUserDictTable table;
  OpenFailure why = OpenFailure::None;
  if (table.Open(nativePath, "r", &why) < 0) throw ExportFailure(OpenFailureText(nativePath, why));
  OldUserDictFile* file = table.FindDictionary(nativePath);
  if (file == nullptr) throw ExportFailure(OpenFailureText(nativePath, OpenFailure::CannotOpen));

  // Sent only once the file is open, so a failed open sends nothing.
  send(kA1Header);
  try {
    std::string headword;
    std::int32_t cell = 0;
    std::vector<std::uint8_t> records;
    while (file->index->NextHeadword(headword, cell)) {
      // A headword without records has nothing to export; the ones after it still do.
      if (cell <= 0) continue;
      records.clear();
      std::size_t total = 0;
      const int count = file->index->ReadRecords(cell, records, total);
      if (count < 0) {
        throw ExportFailure(nativePath + ": the records of \"" + headword + "\" are damaged");
      }
      std::size_t at = 0;
      for (int i = 0; i < count; ++i) {
        // Each record starts with its size, low byte first: 2C 01 is 300. The size includes these
        // two bytes, since both the decoded span and the step to the next record start at them.
        const std::size_t size = static_cast<std::uint16_t>(records[at] | records[at + 1] << 8);
        OldSense sense;
        std::string error;
        if (!DecodeOldSense(std::span(records.data() + at, size), sense, error)) {
          throw ExportFailure(nativePath + ": a record of \"" + headword + "\" is damaged (" + error + ")");
        }
        at += size;
        // A record listed under a headword other than its first form is skipped. The offset has
        // already moved on, so the next record is still found.
        if (sense.forms.front() != headword) continue;
        send(OldSenseLine(headword, sense));
      }
    }
  } catch (const OldDictError& e) {
    // The library's message may end in a line end, which would break the text before the closing
    // parenthesis.
    std::string message = e.Message();
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw ExportFailure(nativePath + ": the index is damaged (error " + std::to_string(e.Code()) + ": " +
                        message + ")");
  }
  table.CloseAll();
}

}  // namespace olddict
