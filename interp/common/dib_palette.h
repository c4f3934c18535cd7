// Pictures with the palette they are drawn with. The interpreter and the quick reference draw
// 256-colour pictures (splash, about box, backgrounds, maps) so that a palette display shows
// their own colours; a picture of more colours gets the halftone palette.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace interp {

struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

/// A logical palette (version 0x300) of up to 256 entries.
struct LogicalPalette {
  std::uint16_t version = 0x300;
  std::vector<PaletteEntry> entries;
  bool halftone = false;  // the halftone palette rather than the picture's own colours
};

/// The halftone palette: the 6 × 6 × 6 colour cube and a grey ramp, 256 entries.
LogicalPalette HalftonePalette();

/// The palette a picture is drawn with: its colour table when it has at most 256 colours (the
/// count of colours used, or 2 to the power of its bits per pixel when none is given), else
/// the halftone palette.
LogicalPalette PaletteOfPicture(const QImage& picture);

/// The resource of picture `id` of this program (":/bitmaps/<id>.svg", else ".png").
QString PictureResource(int id);

/// Loads a picture resource (an SVG drawn at its own size, or an image file) into `bitmap`
/// and its palette into `palette`. 1 when the resource was loaded, 0 when it was not found or
/// could not be read (both outputs are then left empty).
int LoadDibWithPalette(const QString& resource, QImage& bitmap, LogicalPalette& palette);

}  // namespace interp
