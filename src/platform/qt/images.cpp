// SPDX-License-Identifier: GPL-3.0-or-later
// Icons, bitmaps and cursors from the resource tables' pixel images.

#include <QImage>
#include <cstring>

#include "platform/qt/layer.h"

// Turns the resource tables' letter pictures into Qt images and hands them out as bitmaps and
// icons, beside the one standard cursor. imageOf starts fully transparent and paints only letters
// found in the palette, so short rows, missing rows and unknown letters stay clear.
QImage imageOf(const PixelImage& image, bool transparentDot) {
    QImage result(image.width, image.height, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const char* letters = image.paletteLetters ? image.paletteLetters : "";
    for (int y = 0; y < image.height && image.rows; ++y) {
        const char* row = image.rows[y];
        for (int x = 0; row && x < image.width && row[x] != '\0'; ++x) {
            if (transparentDot && row[x] == '.') continue;
            const char* found = std::strchr(letters, row[x]);
            if (!found || row[x] == '\0') continue;
            // A letter's position is its palette index: with the letters "aX", X takes palette[1].
            // The alpha byte is then forced to opaque.
            const std::uint32_t colour = image.palette[found - letters];
            result.setPixel(x, y, 0xFF000000u | colour);
        }
    }
    return result;
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    const PixelImage* image = findImageResource(name);
    if (!image) return nullptr;
    auto* bitmap = new BitmapObject{QPixmap::fromImage(imageOf(*image, false))};
    layer().bitmaps.insert(bitmap);
    return bitmap;
}

HICON LoadIcon(HINSTANCE, const char* name) {
    const PixelImage* image = findImageResource(name);
    if (!image) return nullptr;
    // Every call adds an icon owned by the layer; its address holds while the vector grows.
    auto& icons = layer().icons;
    icons.push_back(
        std::make_unique<IconObject>(IconObject{QPixmap::fromImage(imageOf(*image, true))}));
    return icons.back().get();
}

HCURSOR LoadCursor(HINSTANCE, int standardCursor) {
    return standardCursor == IDC_ARROW ? &layer().arrowCursor : nullptr;
}
