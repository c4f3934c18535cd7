/*
 * Lays a Source out as two binary images, an index of sorted headwords and a dictionary of
 * everything they refer to, and writes both to disk. Endings are numbered first, then each word
 * gets a code for its grammatical record, then the words are walked in sorted order to fill the
 * key, entry, lexical and property areas. Repeated texts and records are stored once and named by
 * offset or number, with 0 kept for "none". Offsets and counts must be final before the headers
 * are put together, so the areas grow in separate strings and are joined at the end.
 */
#include "tools/moadict-build/morphology_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "classic/analyzer/morphology_format.h"

namespace classic::morphology {

namespace {

// Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped, so a value that may
// grow past 0xFFFF has to be checked before it gets here.
void PutU16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
// Fills a fixed-width field padded with NULs. At least one NUL must remain, so a width of 22 takes
// names of up to 21 bytes; a longer name leaves `out` as it was.
bool PutName(std::string& out, const std::string& name, std::size_t width) {
  if (name.size() >= width) return false;
  out += name;
  out.append(width - name.size(), '\0');
  return true;
}

// Writes beside the target and renames at the end, so a failed write never leaves a half-written
// file under the final name.
bool WriteFile(const std::filesystem::path& path, const std::string& data) {
  const std::filesystem::path part = path.string() + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so the test below also sees errors that show up only then.
    f.close();
    if (!f) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  return !ec;
}

}  // namespace

// The pair (1, "ab") gives the bytes 01 61 62 00 FF. No pairs give the single byte FF, which the
// writer treats as no properties.
std::string PropertyList(const std::vector<std::pair<int, std::string>>& properties) {
  std::string list;
  for (const auto& [index, value] : properties) {
    list += static_cast<char>(index);
    list += value;
    list += '\0';
  }
  list += '\xff';
  return list;
}

// Both images are built in memory and every layout check comes before the first write, so a source
// that does not fit leaves existing files untouched.
bool WriteMorphologyDictionary(const Source& s, const std::string& directory, std::string* error) {
  const auto fail = [&](const std::string& why) {
    *error = why;
    return false;
  };
  const std::size_t rights = s.rightNames.size();
  const std::size_t lefts = static_cast<std::size_t>(s.leftNumbers);
  // One byte per pair of numbers: 3 right names and 4 left numbers need exactly 12 bytes.
  if (s.matrix.size() != rights * lefts) return fail("the matrix does not match the connection numbers");
  if (s.types.size() > 127 || s.forms.size() > 127 || s.categories.size() > 127)
    return fail("too many names");
  if (s.propertyNames.size() > kPropertyNameRoom) return fail("too many property names");
  if (s.endings.size() > s.types.size()) return fail("endings for a type that does not exist");

  // Endings: entry 0 ends nothing and stands for "no endings"; each type's list ends with form 0.
  std::string endingTexts;
  std::map<std::string, std::uint32_t> endingTextAt;
  std::string endingRecords;
  std::size_t endingCount = 0, longestEnding = 0;
  std::vector<std::uint32_t> firstEnding(s.types.size(), 0);
  // Connection sub-lists, each ended by 0; element 0 alone is the empty list.
  std::vector<std::int16_t> subLists{0};
  const auto putEnding = [&](const SourceEnding& e) {
    std::uint32_t leftSub = 0;
    // The record names its sub-list by element index. With exceptions {3, -5} on the first ending
    // that has some, leftSub is 1 and subLists becomes 0, 3, -5, 0. An exception of 0 would end
    // the list early.
    if (!e.leftExceptions.empty()) {
      leftSub = static_cast<std::uint32_t>(subLists.size());
      subLists.insert(subLists.end(), e.leftExceptions.begin(), e.leftExceptions.end());
      subLists.push_back(0);
    }
    auto it = endingTextAt.find(e.text);
    if (it == endingTextAt.end()) {
      it = endingTextAt.emplace(e.text, static_cast<std::uint32_t>(endingTexts.size())).first;
      endingTexts += e.text;
      endingTexts += '\0';
    }
    longestEnding = std::max(longestEnding, e.text.size());
    // Each record takes ten bytes: form, a zero byte, then text offset, right number, sub-list and
    // a zero as 16-bit values.
    endingRecords += static_cast<char>(e.form);
    endingRecords += '\0';
    PutU16(endingRecords, it->second);
    PutU16(endingRecords, static_cast<std::uint32_t>(e.right));
    PutU16(endingRecords, leftSub);
    PutU16(endingRecords, 0);
    ++endingCount;
  };
  // Being first, this also puts the empty text at offset 0, which the terminators below share.
  putEnding({0, 0, ""});
  for (std::size_t t = 0; t < s.endings.size(); ++t) {
    if (s.endings[t].empty()) continue;
    // A type with two endings starting at record 1 takes records 1 and 2, with its terminator at
    // 3, so the next type with endings starts at 4. Types without endings keep 0.
    firstEnding[t] = static_cast<std::uint32_t>(endingCount);
    for (const auto& e : s.endings[t]) putEnding(e);
    putEnding({0, 0, ""});
  }
  // Text offsets, record numbers and sub-list positions are all stored in 16 bits.
  if (endingTexts.size() > 0xFFFF || endingCount > 0xFFFF || subLists.size() > 0xFFFF)
    return fail("too many endings");

  // Plain words of few kinds take patterns; the rest special records, numbered from 1 (a
  // headword entry names record code - 256, so record 0 is never named and stays empty).
  std::map<std::tuple<int, int, int>, int> patternOf;
  std::vector<std::tuple<int, int, int>> patterns;
  std::map<std::tuple<int, int, int, int, int, int>, int> specialOf;
  std::vector<std::tuple<int, int, int, int, int, int>> specials;
  std::vector<std::uint32_t> codes(s.words.size());
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    const SourceWord& w = s.words[i];
    if (w.category >= kFirstPlainCategory && w.type == 0 && w.form == 0 && !w.keepPara) {
      const auto key = std::make_tuple(w.category, w.left, w.right);
      auto it = patternOf.find(key);
      // The pattern count has one byte in the header, hence 255. Once the table is full, words
      // matching a known pattern still use it and new combinations fall through to the special
      // records.
      if (it == patternOf.end() && patterns.size() < 255) {
        patterns.push_back(key);
        // The size is taken after the push, so codes run from 1 to 255 and code 1 names the first
        // pattern in the table.
        it = patternOf.emplace(key, static_cast<int>(patterns.size())).first;
      }
      if (it != patternOf.end()) {
        codes[i] = static_cast<std::uint32_t>(it->second);
        continue;
      }
    }
    // The flag is kept as the byte that goes to disk, 'T' or 0, so the key can be written out as
    // it stands.
    const auto key = std::make_tuple(w.category, w.type, w.form, w.keepPara ? 'T' : 0, w.left, w.right);
    auto it = specialOf.find(key);
    if (it == specialOf.end()) {
      if (specials.empty()) specials.emplace_back(0, 0, 0, 0, 0, 0);
      specials.push_back(key);
      it = specialOf.emplace(key, static_cast<int>(specials.size() - 1)).first;
    }
    codes[i] = kSpecialCodeBase + static_cast<std::uint32_t>(it->second);
    if (codes[i] > 0xFFFF) return fail("too many special records");
  }

  // Sorting indices instead of words keeps codes[i] matched to words[i]. Headwords compare as
  // unsigned bytes, and the stable sort leaves equal headwords in source order.
  std::vector<std::size_t> order(s.words.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return s.words[x].surface < s.words[y].surface; });

  // Slot 0 is an empty headword with an all-zero entry, so real words start at slot 1.
  const auto slots = static_cast<std::uint32_t>(s.words.size() + 1);
  std::string keyArea(1, '\0');
  std::string offsets;
  PutU32(offsets, 0);
  std::string entries(kEntrySize, '\0');
  std::string lexical(1, '\0');
  std::map<std::string, std::uint32_t> lexicalAt;
  std::string propertyArea(2, '\0');
  std::map<std::string, std::uint32_t> propertiesAt;
  std::size_t keyLength = 0;
  for (std::size_t i : order) {
    const SourceWord& w = s.words[i];
    // Both limits matter to the layout: the empty key belongs to slot 0, and the longest length is
    // stored in one byte.
    if (w.surface.empty() || w.surface.size() > 100) return fail("a headword of no or more than 100 bytes");
    PutU32(offsets, static_cast<std::uint32_t>(keyArea.size()));
    keyArea += w.surface;
    keyArea += '\0';
    keyLength = std::max(keyLength, w.surface.size());
    std::uint32_t lex = 0;
    if (!w.lexical.empty()) {
      auto it = lexicalAt.find(w.lexical);
      if (it == lexicalAt.end()) {
        const std::size_t n = w.lexical.size() + 1;
        if (n > 255) return fail("a lexical text of more than 254 bytes");
        // The length byte counts the terminator and comes before the text, while the stored offset
        // points just past it. A first text "abc" has n = 4, is preceded by FB and sits at offset
        // 2. The byte placed at the start of the area keeps offset 0 free for "none".
        lexical += static_cast<char>(~static_cast<unsigned char>(n));
        it = lexicalAt.emplace(w.lexical, static_cast<std::uint32_t>(lexical.size())).first;
        for (char c : w.lexical) lexical += static_cast<char>(~c);
        lexical += static_cast<char>(~'\0');
      }
      lex = it->second;
    }
    std::uint32_t prop = 0;
    if (w.properties.size() > 1) {
      auto it = propertiesAt.find(w.properties);
      if (it == propertiesAt.end()) {
        if (w.properties.size() > 0xFFFF) return fail("a property list of more than 65535 bytes");
        // The length goes high byte first, unlike the other numbers here, and the offset points
        // past it: the first list sits at 4, after two filler bytes and its length.
        propertyArea += static_cast<char>(w.properties.size() >> 8);
        propertyArea += static_cast<char>(w.properties.size() & 0xFF);
        it = propertiesAt.emplace(w.properties, static_cast<std::uint32_t>(propertyArea.size())).first;
        propertyArea += w.properties;
      }
      prop = it->second;
    }
    // Twelve bytes per entry, added in the same order as the offsets, so one slot number finds
    // both the key and its entry.
    PutU16(entries, codes[i]);
    entries += static_cast<char>(w.uid);
    entries += '\0';
    PutU32(entries, lex);
    PutU32(entries, prop);
  }
  // Terminators are inverted too, so a NUL is stored as FF. Lengths do not change, which keeps the
  // offsets valid.
  for (char& c : keyArea) c = static_cast<char>(~c);

  std::string index;
  PutU32(index, slots);
  PutU32(index, static_cast<std::uint32_t>(keyArea.size()));
  index += offsets;
  index += keyArea;

  // The header takes 31 bytes, and the areas after it carry no markers of their own. A change in
  // field order, width or area order has to be matched by whatever reads the file.
  std::string dict;
  PutU32(dict, slots);
  PutU32(dict, static_cast<std::uint32_t>(lexical.size()));
  dict += static_cast<char>(keyLength);
  PutU16(dict, static_cast<std::uint32_t>(subLists.size()));
  PutU32(dict, static_cast<std::uint32_t>(propertyArea.size()));
  PutU16(dict, static_cast<std::uint32_t>(endingCount));
  PutU16(dict, static_cast<std::uint32_t>(endingTexts.size()));
  dict += static_cast<char>(longestEnding);
  PutU16(dict, static_cast<std::uint32_t>(lefts));
  PutU16(dict, static_cast<std::uint32_t>(rights));
  dict += static_cast<char>(s.types.size());
  dict += static_cast<char>(s.forms.size());
  dict += static_cast<char>(s.categories.size());
  dict += static_cast<char>(s.propertyNames.size());
  dict += static_cast<char>(patterns.size());
  PutU16(dict, static_cast<std::uint32_t>(specials.size()));
  dict += entries;
  for (const auto& [category, left, right] : patterns) {
    dict += static_cast<char>(category);
    dict += '\0';
    PutU16(dict, static_cast<std::uint32_t>(left));
    PutU16(dict, static_cast<std::uint32_t>(right));
  }
  for (const auto& [category, type, form, keepPara, left, right] : specials) {
    dict += static_cast<char>(category);
    dict += static_cast<char>(type);
    dict += static_cast<char>(form);
    dict += static_cast<char>(keepPara);
    PutU16(dict, static_cast<std::uint32_t>(left));
    PutU16(dict, static_cast<std::uint32_t>(right));
    PutU16(dict, 0);
    PutU16(dict, 0);
  }
  dict += lexical;
  // Negative numbers go out in two's complement: -5 becomes FB FF.
  for (std::int16_t v : subLists) PutU16(dict, static_cast<std::uint16_t>(v));
  dict += propertyArea;
  dict += endingRecords;
  dict += endingTexts;
  dict.append(reinterpret_cast<const char*>(s.matrix.data()), s.matrix.size());
  // After the first name that does not fit, no more are appended; the misaligned image is harmless
  // because it is dropped below.
  bool namesFit = true;
  for (const auto& r : s.rightNames) namesFit = namesFit && PutName(dict, r, kRightNameSize);
  for (std::size_t t = 0; t < s.types.size(); ++t) {
    // A type's row is 24 bytes, 22 for the name and 2 for its first ending record. The limit of 20
    // is stricter than the 21 PutName would take.
    namesFit = namesFit && s.types[t].size() <= 20 && PutName(dict, s.types[t], 22);
    PutU16(dict, firstEnding[t]);
  }
  for (const auto& f : s.forms) namesFit = namesFit && f.size() <= 20 && PutName(dict, f, kFormNameSize);
  for (const auto& c : s.categories) namesFit = namesFit && PutName(dict, c, kCategoryNameSize);
  for (const auto& p : s.propertyNames) namesFit = namesFit && PutName(dict, p, kPropertyNameSize);
  if (!namesFit) return fail("a name longer than its table allows");

  std::error_code ec;
  // The error is not looked at here, since a directory that could not be made shows up as a failed
  // write.
  std::filesystem::create_directories(directory, ec);
  const std::filesystem::path dir(directory);
  if (!WriteFile(dir / kIndexFile, index) || !WriteFile(dir / kDictionaryFile, dict)) {
    return fail("cannot write the dictionary into " + directory);
  }
  return true;
}

}  // namespace classic::morphology
