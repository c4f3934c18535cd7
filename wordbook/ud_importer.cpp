/*
 * Turns code page 932 text into entry groups of an open user dictionary. Import takes the write
 * lock, then alternates ReadLine, which refills one reused string, with ParseLine, which splits it
 * at the tabs, builds a group and hands it to AddGroup. The stream pointer, the line number and
 * the lock nesting are members shared by these steps, and Warn puts the current line number in
 * front of each message. A refused line leaves the position as it was, and the loop goes on with
 * the next one.
 */
#include "wordbook/ud_importer.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/user/user_dict_status.h"
#include "engine/dictionary/user/user_dict_tables.h"
#include "wordbook/entry_group.h"
#include "wordbook/user_dict_pos_keyword.h"

namespace wordbook {
namespace {

// The reader's texts, code page 932 once made.
struct Texts {
  std::string lineOf = Sjis(" 行目， ");
  std::string badHeader = Sjis("バージョン情報が認識できません。...このまま続行します。 ");
  std::string englishMissing = Sjis("入力が必要なフィールドです。(英語フィールド) ");
  std::string tabBeforeJapanese = Sjis("前にタブが必要です。(日本語フィールド) ");
  std::string japaneseMissing = Sjis("入力が必要なフィールドです。(日本語フィールド)");
  std::string badPosBefore = Sjis("品詞が不正です。('");
  std::string badPosAfter = Sjis("' ) ");
  std::string surplusBefore = Sjis(" 変化形");
  std::string surplusAfter = Sjis(")を無視します。この品詞にはフィールドが多すぎます。");
  std::string badPriority = Sjis("不正です。(優先度) ");
  std::string englishNoteBefore = Sjis(" (英語フィールド \"");
  std::string duplicate = Sjis("重複エントリです。");
  std::string invalid = Sjis("不正エントリです。");
  std::string badEnding = Sjis("動詞の日本語語尾が不正です。");
  std::string badParticle = Sjis("他動詞の日本語助詞が不正です。 ");
  std::string notAscii = Sjis("不正なASCIIコードです。(英語フィールド) ");
  std::string unexpected = Sjis("予期しない例外エントリです。無視します。");
  std::string lineTooLong = Sjis("行が長すぎます。(4095バイトまで) この行を無視します。");
};

// Built on the first call and kept until the program ends, so the references MessageOfStatus
// returns into it stay valid.
const Texts& T() {
  static const Texts texts;
  return texts;
}

// A warning is at most 1,023 bytes; a quoted field is cut well before that, so the text around
// it stays whole.
constexpr std::size_t kWarningBytes = 1023;
constexpr std::size_t kQuotedFieldBytes = 100;
constexpr std::size_t kQuotedInflectionBytes = 512;

// Form slots of inflection fields 1 to 4.
constexpr int kInflectionSlots[4] = {1, 3, 4, 2};

// N tabs give N + 1 fields: "a\t\tb" gives "a", "" and "b", and even an empty line gives one empty
// field, so fields[0] exists for every line. The views point into the text behind `line`, which
// must outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Compares with fixed characters instead of calling isspace, so the locale has no say and bytes
// from 0x80 up, negative where char is signed, need no cast.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A signed decimal number as the counters were written: leading blanks and a sign, digits up to
// the first other character, 0 when there are none. The counters are unsigned 32-bit values, so
// every value up to 4,294,967,295 comes back as written; a larger one is kept at that maximum
// and a negative one as its 32-bit pattern.
std::uint32_t ParseCounter(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // At most 4,294,967,296 goes into the next round, and ten times that plus 9 fits easily in 64
    // bits, so a digit string of any length cannot overflow.
    if (value > UINT32_MAX) value = std::uint64_t{UINT32_MAX} + 1;  // saturate, and stop growing
  }
  if (negative) {
    // "-5" comes back as 4,294,967,291. Anything below -2,147,483,648 is held there and comes back
    // as 2,147,483,648.
    if (value > std::uint64_t{1} << 31) value = std::uint64_t{1} << 31;
    return static_cast<std::uint32_t>(-static_cast<std::int64_t>(value));
  }
  return value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

const std::string& MessageOfStatus(ej::UDStatus status) {
  switch (status) {
    case ej::ud_status::kDuplicate:
      return T().duplicate;
    case ej::ud_status::kEmpty:
      return T().invalid;
    case ej::ud_status::kCaseFrameRefused:
      return T().badEnding;
    case ej::ud_status::kParticleRefused:
      return T().badParticle;
    case ej::ud_status::kFormNotAscii:
      return T().notAscii;
    default:
      return T().unexpected;
  }
}

}  // namespace

// The group facility is asked of the member, because the parameter has been moved from by then.
// This relies on dictionary_ being declared before groups_.
Dictionary_UDImporter::Dictionary_UDImporter(ej::Dictionary_EX dictionary, WarningCallback* callback)
    : dictionary_(std::move(dictionary)),
      groups_(dictionary_.GetInterfaceAs<ej::UDEntryGroupInterface_EX_>(ej::kUDEntryGroupInterfaceName)),
      callback_(callback) {
  if (groups_ == nullptr) throw ej::NotSupportedOnDictionary<ej::Dictionary_EX>(dictionary_);
}

Dictionary_UDImporter::~Dictionary_UDImporter() = default;

void Dictionary_UDImporter::Warn(const std::string& message) {
  if (callback_ == nullptr) return;
  const std::string text = " " + std::to_string(lineNumber_) + T().lineOf + message;
  callback_->Warning(std::string(Cp932Prefix(text, kWarningBytes)));
}

bool Dictionary_UDImporter::CheckHeader(const std::string& line) {
  if (line == ";;" || line == ";;TSEJ2.5") return true;
  Warn(T().badHeader);
  return false;
}

bool Dictionary_UDImporter::ReadLine(std::string& line) {
  // Counted before the read, so the warning about a line that is too long already names that line.
  ++lineNumber_;
  line.clear();
  if (in_ == nullptr || !*in_) return false;
  // Reading the buffer directly goes past the stream's own bookkeeping, so the end and error bits
  // are set by hand below.
  std::streambuf* buffer = in_->rdbuf();
  if (buffer == nullptr) {
    in_->setstate(std::ios::badbit);
    return false;
  }
  bool any = false;
  bool tooLong = false;
  try {
    for (;;) {
      const int c = buffer->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        // A last line without LF sets only eofbit and is still returned. The next call finds the
        // end at once, adds failbit and returns false.
        in_->setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
        break;
      }
      any = true;
      if (c == '\n') break;
      // One byte past the limit is kept, for the CR of a CR LF line end.
      if (line.size() < kMaxImportLine + 1) {
        line.push_back(static_cast<char>(c));
      } else {
        // The rest of the line is consumed but not stored, so the next call starts on the next
        // line and memory stays bounded.
        tooLong = true;
      }
    }
  } catch (...) {
    in_->setstate(std::ios::badbit);
    line.clear();
    return false;
  }
  if (!tooLong && !line.empty() && line.back() == '\r') line.pop_back();
  // With 4,095 bytes and CR LF, 4,096 bytes are stored, the CR goes and the line fits. With 4,096
  // bytes and a bare LF nothing was dropped, so only the size test catches it.
  if (tooLong || line.size() > kMaxImportLine) {
    // Reported and skipped: the lines after it are still imported.
    ++longLines_;
    // ParseLine passes over an empty line without a further warning.
    line.clear();
    Warn(T().lineTooLong);
  }
  return any;
}

// A missing headword, tab or Japanese text, or an unknown part of speech, ends the line at the
// first such problem. A surplus inflection or a bad priority letter only warns, and the entry is
// still added.
ej::UDGroupIterator Dictionary_UDImporter::ParseLine(const std::string& line, ej::UDGroupIterator position,
                                                     int flag) {
  if (line.empty()) return position;
  const std::vector<std::string_view> fields = SplitFields(line);
  // Fields missing at the end read as empty, so a line with just a headword and Japanese is
  // complete: it becomes a noun with counters of 0.
  const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };

  const std::string_view english = fields[0];
  if (english.empty()) {
    Warn(T().englishMissing);
    return position;
  }
  // "dog" has one field and lacks the tab; "dog\t" has two and lacks only the Japanese text, which
  // the next check reports.
  if (fields.size() < 2) {
    Warn(T().tabBeforeJapanese);
    return position;
  }
  if (fields[1].empty()) {
    Warn(T().japaneseMissing);
    return position;
  }

  ej::UDEntryGroupInfo_EX group;
  group.kind = 3;
  if (!field(2).empty()) {
    const UserDictPOSKeyword* row = FindPOSKeyword(field(2));
    if (row == nullptr) {
      Warn(T().badPosBefore + std::string(Cp932Prefix(field(2), kQuotedFieldBytes)) + T().badPosAfter);
      return position;
    }
    group.kind = row->kind;
    if (row->kind == 4) group.verbType = row->subKind;
    if (row->kind == 6) group.prepositionType = row->subKind;
  }
  group.japanese = std::string(fields[1]);
  group.forms[0] = std::string(english);
  if (group.kind == 3) group.forms[1].clear();

  const int formCount = ej::FormSlotCount(group.kind);
  for (int k = 1; k <= 4; ++k) {
    const std::string_view text = field(static_cast<std::size_t>(2 + k));
    if (text.empty()) continue;
    // forms[0] already holds the headword, hence the strict comparison. With a count of 3, fields
    // 4 and 5 go to slots 1 and 3, while text in field 6 or 7 is reported and dropped.
    if (k < formCount) {
      group.forms[static_cast<std::size_t>(kInflectionSlots[k - 1])] = std::string(text);
    } else {
      Warn(T().surplusBefore + std::to_string(k) + " (" +
           std::string(Cp932Prefix(text, kQuotedInflectionBytes)) + T().surplusAfter);
    }
  }

  if (group.kind == 4 && group.verbType != 1) {
    // An intransitive verb takes no particle (its field is ignored, as for the other kinds).
    group.particle = field(7).empty() ? std::string(ej::UDParticleTable[0].kana) : std::string(field(7));
  }

  if (const std::string_view priority = field(8); !priority.empty()) {
    // Only the first byte counts, and case matters: "Px" is read as P, "p" is refused. A refused
    // or empty field leaves the group's initial priority.
    switch (priority[0]) {
      case 'N':
        group.priority = 0;
        break;
      case 'P':
        group.priority = 1;
        break;
      case 'A':
        group.priority = 2;
        break;
      default:
        Warn(T().badPriority);
        break;
    }
  }

  // For the other kinds field 10 is ignored without a warning, unlike a surplus inflection.
  if (group.kind == 1 || group.kind == 4 || group.kind == 7) group.caseFrame = std::string(field(9));

  for (std::size_t slot = 0; slot < 5; ++slot) {
    group.learned[slot] = {0, ParseCounter(field(10 + slot))};
  }

  // A refusal arrives as a thrown UDStatus and is reported with the headword. The handlers lie
  // outside the try block, so an exception raised by the warning callback leaves ParseLine and
  // ends the import.
  try {
    return groups_->AddGroup(ForStoring(group), flag != 0);
  } catch (ej::UDStatus status) {
    Warn(MessageOfStatus(status) + T().englishNoteBefore +
         std::string(Cp932Prefix(english, kQuotedFieldBytes)) + "\")");
  } catch (...) {
    Warn(T().unexpected);
  }
  return position;
}

// Only the outermost call takes the lock. The count goes up after AddWriteLock returns, so a lock
// that cannot be had leaves it at 0 with nothing to undo.
void Dictionary_UDImporter::LockForWriting() {
  if (lockNesting_ == 0) {
    if (auto* lock = dynamic_cast<ej::SimpleFileLock_*>(dictionary_.GetLockingInterface()))
      lock->AddWriteLock();
  }
  ++lockNesting_;
}

void Dictionary_UDImporter::UnlockForWriting() {
  if (lockNesting_ == 0) return;
  // Counted down before the lock is dropped: if DropWriteLock throws, the second call from
  // Import's handler finds 0 and returns.
  if (--lockNesting_ == 0) {
    if (auto* lock = dynamic_cast<ej::SimpleFileLock_*>(dictionary_.GetLockingInterface()))
      lock->DropWriteLock();
  }
}

ej::UDGroupIterator Dictionary_UDImporter::Import(std::istream& in, int flag) {
  // Outside the try block, because the handler must not unlock what was never locked.
  LockForWriting();
  try {
    ej::UDGroupIterator position = groups_->Begin();
    lineNumber_ = 0;
    longLines_ = 0;
    in_ = &in;
    std::string line;
    line.reserve(kMaxImportLine + 1);
    // After a good header the next line replaces it; any other first line stays in `line` and is
    // parsed as an entry. If ";;" is all there is, the failed second read empties `line`, so the
    // header is not taken for an entry.
    if (ReadLine(line) && CheckHeader(line)) ReadLine(line);
    // The line after the header is parsed even when it could not be read (it is then empty).
    do {
      position = ParseLine(line, position, flag);
    } while (ReadLine(line));
    in_ = nullptr;
    UnlockForWriting();
    return position;
  } catch (...) {
    in_ = nullptr;
    // A failure to unlock is swallowed here so that the first exception is the one passed on.
    try {
      UnlockForWriting();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace wordbook
