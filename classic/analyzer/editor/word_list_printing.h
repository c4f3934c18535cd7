// Printing the word list: the page layout in the printer's units, the order in which pages are
// printed (copies, collation, a page range), and the printer choice kept in "print.set".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

struct PrintPageLayout {
  int pageWidth = 0;
  int pageHeight = 0;
  int lineHeight = 1;

  int LinesPerPage() const;
  int Pages(int lines) const;
  int Left() const { return 160; }
  int Right() const { return pageWidth - 160; }
  int Top() const { return 60; }
  int HeadwordColumn() const { return 170; }
  int ClassColumn() const { return 160 + (pageWidth - 320) / 3 + 10; }
  /// `classWidth` is the printed width of "文頭接続詞".
  int EnglishColumn(int classWidth) const { return ClassColumn() + classWidth + 10 + 10; }
};

/// The pages (0-based) in the order they are printed: with collation the whole range once per
/// copy, else each page `copies` times; `from` and `to` are 1-based and inclusive (0 = all).
std::vector<int> PrintOrder(int pageCount, int copies, bool collate, int from = 0, int to = 0);

/// The printer choice: a device mode block and a device names block (driver, device and port
/// names by offsets), both of our own layout and opaque to the file.
struct PrintSettings {
  std::string deviceMode;
  std::string deviceNames;
};

/// The device names block of three names, and the names of a block; false for a damaged block.
std::string DeviceNamesBlock(std::string_view driver, std::string_view device, std::string_view port);
bool ReadDeviceNames(std::string_view block, std::string* driver, std::string* device, std::string* port);

/// "print.set": the two sizes (u32, little-endian) and the two blocks. Parsing refuses a file
/// whose sizes do not fit it, and leaves `settings` empty then.
std::string SerializePrintSettings(const PrintSettings& settings);
bool ParsePrintSettings(std::string_view bytes, PrintSettings* settings);
bool LoadPrintSettings(const std::string& path, PrintSettings* settings);
bool SavePrintSettings(const std::string& path, const PrintSettings& settings);

}  // namespace classic
