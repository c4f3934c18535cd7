/*
 * Reads tab-separated phrases, arranges them in numbered submenus by label and builds the text to
 * insert for a record. Menu items carry the index of their record, so they fit only the list the
 * menu was built from.
 */
#include "editor/base/phrase_collection.h"

#include <fstream>
#include <iterator>

#include "editor/base/line_model.h"
#include "platform/text/cp932.h"

namespace editor {

std::vector<PhraseRecord> ParsePhraseCollection(std::string_view text) {
  std::vector<PhraseRecord> records;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    // Splitting at the first and last tab lets the middle field hold tabs: a, b, c, d gives label
    // a, English d, and b, tab, c as the Japanese.
    const size_t first = line.find('\t');
    const size_t last = line.rfind('\t');
    if (first == std::string_view::npos || first == last) continue;
    PhraseRecord r{std::string(line.substr(0, first)), std::string(line.substr(first + 1, last - first - 1)),
                   std::string(line.substr(last + 1))};
    if (r.label.empty() || r.japanese.empty() || r.english.empty()) continue;
    records.push_back(std::move(r));
  }
  return records;
}

std::vector<PhraseRecord> LoadPhraseCollection(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return ParsePhraseCollection(bytes);
}

namespace {
std::string Numbered(const std::string& text, size_t n) { return text + "(&" + std::to_string(n) + ")"; }
}  // namespace

std::vector<PhraseSubmenu> BuildPhraseMenu(const std::vector<PhraseRecord>& records) {
  std::vector<PhraseSubmenu> menus;
  std::vector<std::string> labels;
  int command = kPhraseFirstCommand;
  // Command and index advance together, so a command minus kPhraseFirstCommand is the record's
  // index; records past the limit are left out.
  for (size_t i = 0; i < records.size() && command < kPhraseCommandLimit; ++i, ++command) {
    const PhraseRecord& r = records[i];
    size_t group = 0;
    while (group < labels.size() && labels[group] != r.label) ++group;
    if (group == labels.size()) {
      labels.push_back(r.label);
      menus.push_back({r.label, {}});
    }
    PhraseSubmenu& menu = menus[group];
    menu.items.push_back({command, Numbered(r.japanese, menu.items.size()), static_cast<int>(i)});
  }
  // The number is the submenu's place, counted from 0: labels A, B, A give A(&0) with records 0
  // and 2, then B(&1) with record 1.
  for (size_t n = 0; n < menus.size(); ++n) menus[n].title = Numbered(menus[n].title, n);
  return menus;
}

std::string PhraseInsertionText(const PhraseRecord& record) {
  using platform::text::Utf8ToCp932;
  // The record's fields are appended unconverted, so they must already be in code page 932.
  return Utf8ToCp932("和文：") + record.japanese + "\r\n" + Utf8ToCp932("英文：") + record.english + "\r\n";
}

}  // namespace editor
