// The reader of the user dictionary text: parses a text line by line and adds each entry to an
// open user dictionary, reporting every problem as a warning that names the line.
//
// The text (code page 932, one entry a line, fields separated by TAB):
//
//   line 1    ";;" or ";;TSEJ2.5"; any other first line costs one warning and is then read as
//             an entry
//   fields    1 English headword, 2 Japanese, 3 part of speech (user_dict_pos_keyword.h; empty
//             means noun), 4-7 inflections for the form slots 1, 3, 4 and 2, 8 particle (verbs),
//             9 priority letter N, P or A, 10 Japanese past or base verb (adjectives, verbs,
//             prepositional phrases), 11-15 the use counters of the five form slots; anything
//             after field 15 is ignored
//
// LF ends a line; a CR before it is part of the line end, so files written on Windows read the
// same. The export of the old user dictionaries (version A.1, migrate/) is read with the same
// reader: its header costs warnings on line 1, the entries then import.
//
// The whole import runs under the dictionary's write lock, so no other process reads a
// half-imported dictionary.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/user/user_groups.h"

namespace wordbook {

/// The longest line read whole, without its line end. A longer line is reported and skipped.
inline constexpr std::size_t kMaxImportLine = 4095;

class Dictionary_UDImporter {
 public:
  /// Receives each warning: " <n> 行目， <message>" in code page 932, at most 1,023 bytes.
  class WarningCallback {
   public:
    virtual ~WarningCallback() = default;
    virtual void Warning(const std::string& text) = 0;
  };

  /// Holds a counted handle on the open user dictionary. A dictionary without the group facility
  /// ("UDEntryGroupInterface_EX_") raises ej::NotSupportedOnDictionary<ej::Dictionary_EX>.
  /// `callback` may be null (warnings are then dropped) and must outlive the importer.
  Dictionary_UDImporter(ej::Dictionary_EX dictionary, WarningCallback* callback);
  virtual ~Dictionary_UDImporter();
  Dictionary_UDImporter(const Dictionary_UDImporter&) = delete;
  Dictionary_UDImporter& operator=(const Dictionary_UDImporter&) = delete;

  /// True when the first line is exactly ";;" or ";;TSEJ2.5"; otherwise warns and gives false.
  virtual bool CheckHeader(const std::string& line);
  /// Counts one more line and reads it from the current stream up to its LF (not stored; a CR
  /// before it is dropped as well). A line longer than kMaxImportLine is warned about, consumed
  /// and given as an empty line. False, with an empty line, when nothing could be read.
  virtual bool ReadLine(std::string& line);
  /// Parses one entry line and adds its group with `flag` (1: the dictionary derives a Japanese
  /// past form the line lacks). The position of the group added, or `position` when nothing was.
  virtual ej::UDGroupIterator ParseLine(const std::string& line, ej::UDGroupIterator position, int flag);

  /// Imports every line of `in` under one write lock: flag 0 for text files, 1 for the stream of
  /// an old dictionary. Lines the dictionary refuses are warned about and skipped; nothing but
  /// the end of the input stops the import, except a lock that cannot be had
  /// (ej::LockAttemptFailed) or an exception a warning callback raises, which pass on. Returns
  /// the position of the last group added (the first group when none was).
  ej::UDGroupIterator Import(std::istream& in, int flag);

  /// The number of the line read last (1 for the first line).
  int LineNumber() const { return lineNumber_; }
  /// Lines skipped because they were longer than kMaxImportLine, in the last import.
  int LongLinesSkipped() const { return longLines_; }

 protected:
  /// Formats the message with the current line number and hands it to the callback.
  void Warn(const std::string& message);

 private:
  void LockForWriting();
  void UnlockForWriting();

  ej::Dictionary_EX dictionary_;
  ej::UDEntryGroupInterface_EX_* groups_;
  WarningCallback* callback_;
  std::istream* in_ = nullptr;
  int lineNumber_ = 0;
  int longLines_ = 0;
  int lockNesting_ = 0;
};

}  // namespace wordbook
