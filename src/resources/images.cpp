// SPDX-License-Identifier: GPL-3.0-or-later
// The icons and the bitmap as rows of palette letters: the background bitmap
// NOTA_BR, the program icon krvicon, the About box's letter icons spelling
// KORVA, and the Auto-Send indicator's icon AUTOS. All artwork is our own.
//
// Contents
//   palettes
//   NOTA_BR and krvicon, drawn pixel by pixel
//   a 5 x 7 bitmap font and the icons drawn with it: the letters, AUTOS
//   the table

#include <array>

#include "resources/resource_tables.h"

namespace {

// ---- palettes

// The sixteen colours of the icons, and '.' for transparent. Its colour is the
// About box's red, the ground the letter icons stand on, for a reader that
// draws it after all.
constexpr char IconLetters[] = "kWRrGgYyBbMmCcSs.";
constexpr std::uint32_t IconPalette[] = {
    0x000000, 0xFFFFFF, // k black, W white
    0xFF0000, 0x800000, // R red, r dark red
    0x00FF00, 0x008000, // G green, g dark green
    0xFFFF00, 0x808000, // Y yellow, y dark yellow
    0x0000FF, 0x000080, // B blue, b dark blue
    0xFF00FF, 0x800080, // M magenta, m dark magenta
    0x00FFFF, 0x008080, // C cyan, c dark cyan
    0xC0C0C0, 0x808080, // S light grey, s grey
    0xFF0000,           // . transparent
};
static_assert(std::size(IconPalette) == std::size(IconLetters) - 1);

// ---- NOTA_BR and krvicon

// A blue note on light grey, tiled over the main window.
constexpr char NotaLetters[] = "gB";
constexpr std::uint32_t NotaPalette[] = {0xC0C0C0, 0x0000FF};
constexpr const char* NotaRows[] = {
    "gggggBBg", //
    "gggggBBB", //
    "gggggBBB", //
    "gggggBgg", //
    "ggBBBBgg", //
    "gBBBBBgg", //
    "gBBBBBgg", //
    "ggBBBggg", //
};

// Two beamed notes with a shadow on a cyan tile.
constexpr const char* KrvIconRows[] = {
    ".bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.", "bCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCb",
    "bCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCb", "bCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCb",
    "bCCCCCCCCCCCCCCCCCCCCCCBBBBBBcCb", "bCCCCCCCCCCCCCCCCCBBBBBBBBBBBcCb",
    "bCCCCCCCCCCCCBBBBBBBBBBBBBBBBcCb", "bCCCCCCCCCCCCBBBBBBBBBBBBBBBBcCb",
    "bCCCCCCCCCCCCBBBBBBBBBBBcccBBcCb", "bCCCCCCCCCCCCBBBBBBccccccCCBBcCb",
    "bCCCCCCCCCCCCBBcccccCCCCCCCBBcCb", "bCCCCCCCCCCCCBBcCCCCCCCCCCCBBcCb",
    "bCCCCCCCCCCCCBBcCCCCCCCCCCCBBcCb", "bCCCCCCCCCCCCBBcCCCCCCCCCCCBBcCb",
    "bCCCCCCCCCCCCBBcCCCCCCCCCCCBBcCb", "bCCCCCCCCCCCCBBcCCCCCCCCCCCBBcCb",
    "bCCCCCCCCCCCCBBcCCCCCCCCCCCBBcCb", "bCCCCCCCCCCCCBBcCCCCCCCCBBBBBcCb",
    "bCCCCCCCCCCCCBBcCCCCCBBBBBBBBcCb", "bCCCCCCCCCCCCBBcCCCCBBBBBBBBBcCb",
    "bCCCCCCCCCBBBBBcCCCBBWWBBBBBBcCb", "bCCCCCCBBBBBBBBcCCCBWBBBBBBBccCb",
    "bCCCCCBBBBBBBBBcCCCBBBBBBBBBcCCb", "bCCCCBBWWBBBBBBcCCCBBBBBBBBccCCb",
    "bCCCCBWBBBBBBBccCCCBBBBBBBccCCCb", "bCCCCBBBBBBBBBcCCCCCcBBccccCCCCb",
    "bCCCCBBBBBBBBccCCCCCCCccCCCCCCCb", "bCCCCBBBBBBBccCCCCCCCCCCCCCCCCCb",
    "bCCCCCcBBccccCCCCCCCCCCCCCCCCCCb", "bCCCCCCCccCCCCCCCCCCCCCCCCCCCCCb",
    "bCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCb", ".bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.",
};

// ---- bitmap font

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;

struct Glyph {
    char letter;
    const char* rows[GlyphHeight]; // '#' inked
};

constexpr Glyph Font[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
};

constexpr const Glyph& glyphOf(char letter) {
    for (const Glyph& glyph : Font)
        if (glyph.letter == letter) return glyph;
    throw "a letter without a glyph"; // stops the build: the tables are made while compiling
}

constexpr bool cellInked(const Glyph& glyph, int column, int row) {
    return column >= 0 && column < GlyphWidth && row >= 0 && row < GlyphHeight &&
           glyph.rows[row][column] == '#';
}

constexpr int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A glyph drawn with its top-left corner at x, y, each cell scaleX x scaleY pixels.
struct PlacedGlyph {
    const Glyph& glyph;
    int x, y, scaleX, scaleY;
};

// Whether the pixel px, py is inked. Where two cells touch only at a corner, the
// corners of the two empty cells beside them are filled up to the diagonal, so
// that slanted strokes stay whole when scaled up instead of falling into blocks.
constexpr bool inked(const PlacedGlyph& p, int px, int py) {
    const int dx = px - p.x, dy = py - p.y;
    const int column = floorDiv(dx, p.scaleX), row = floorDiv(dy, p.scaleY);
    if (cellInked(p.glyph, column, row)) return true;
    // The pixel's centre from the cell's left and top edges, in half pixels.
    const int fromLeft = 2 * (dx - column * p.scaleX) + 1;
    const int fromTop = 2 * (dy - row * p.scaleY) + 1;
    const int fromRight = 2 * p.scaleX - fromLeft, fromBottom = 2 * p.scaleY - fromTop;
    // The corner toward (side, up): within half a cell of it, counted across both axes.
    auto corner = [&](int side, int up, int across, int down) {
        return cellInked(p.glyph, column + side, row) && cellInked(p.glyph, column, row + up) &&
               !cellInked(p.glyph, column + side, row + up) &&
               across * p.scaleY + down * p.scaleX < p.scaleX * p.scaleY;
    };
    return corner(-1, -1, fromLeft, fromTop) || corner(1, -1, fromRight, fromTop) ||
           corner(-1, 1, fromLeft, fromBottom) || corner(1, 1, fromRight, fromBottom);
}

constexpr bool nearInk(const PlacedGlyph& p, int px, int py) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (inked(p, px + dx, py + dy)) return true;
    return false;
}

// ---- icons drawn with the font

constexpr int IconSize = 32;

struct IconRaster {
    char rows[IconSize][IconSize + 1]; // each row ends with a zero byte
};

constexpr std::array<const char*, IconSize> rowsOf(const IconRaster& raster) {
    std::array<const char*, IconSize> rows{};
    for (int y = 0; y < IconSize; ++y)
        rows[y] = raster.rows[y];
    return rows;
}

// A bold yellow letter outlined in black with a dark red shadow, on a transparent
// ground. The About box shows it at 18 x 20 units, smaller than 32 pixels wide,
// so the strokes are five pixels wide and four high.
constexpr IconRaster letterIcon(char letter) {
    const PlacedGlyph letterGlyph{glyphOf(letter), 3, 1, 5, 4};
    IconRaster icon{};
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x) {
            char colour = '.';
            if (inked(letterGlyph, x, y))
                colour = 'Y';
            else if (nearInk(letterGlyph, x, y))
                colour = 'k';
            else if (inked(letterGlyph, x - 1, y - 1) || inked(letterGlyph, x - 2, y - 2))
                colour = 'r';
            icon.rows[y][x] = colour;
        }
    return icon;
}

// Letters one pixel wide and two high, seven pixels apart.
constexpr void drawText(IconRaster& icon, const char* text, int x, int y, char colour) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const PlacedGlyph placed{glyphOf(text[i]), x + 7 * i, y, 1, 2};
        for (int py = 0; py < IconSize; ++py)
            for (int px = 0; px < IconSize; ++px)
                if (inked(placed, px, py)) icon.rows[py][px] = colour;
    }
}

// "AUTO" in black over "SEND" in red, on yellow.
constexpr IconRaster autoSendIcon() {
    IconRaster icon{};
    for (auto& row : icon.rows)
        for (int x = 0; x < IconSize; ++x)
            row[x] = 'Y';
    drawText(icon, "AUTO", 3, 1, 'k');
    drawText(icon, "SEND", 3, 17, 'R');
    return icon;
}

constexpr IconRaster LetterK = letterIcon('K');
constexpr IconRaster LetterO = letterIcon('O');
constexpr IconRaster LetterR = letterIcon('R');
constexpr IconRaster LetterV = letterIcon('V');
constexpr IconRaster LetterA = letterIcon('A');
constexpr IconRaster AutoSend = autoSendIcon();

constexpr auto LetterKRows = rowsOf(LetterK);
constexpr auto LetterORows = rowsOf(LetterO);
constexpr auto LetterRRows = rowsOf(LetterR);
constexpr auto LetterVRows = rowsOf(LetterV);
constexpr auto LetterARows = rowsOf(LetterA);
constexpr auto AutoSendRows = rowsOf(AutoSend);

// ---- the table

constexpr PixelImage Images[] = {
    {"NOTA_BR", 8, 8, NotaLetters, NotaPalette, NotaRows},
    {"krvicon", IconSize, IconSize, IconLetters, IconPalette, KrvIconRows},
    {"LETTER_K", IconSize, IconSize, IconLetters, IconPalette, LetterKRows.data()},
    {"LETTER_O", IconSize, IconSize, IconLetters, IconPalette, LetterORows.data()},
    {"LETTER_R", IconSize, IconSize, IconLetters, IconPalette, LetterRRows.data()},
    {"LETTER_V", IconSize, IconSize, IconLetters, IconPalette, LetterVRows.data()},
    {"LETTER_A", IconSize, IconSize, IconLetters, IconPalette, LetterARows.data()},
    {"AUTOS", IconSize, IconSize, IconLetters, IconPalette, AutoSendRows.data()},
};

} // namespace

std::span<const PixelImage> imageTable() {
    return Images;
}
