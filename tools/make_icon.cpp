// SPDX-License-Identifier: GPL-3.0-or-later
// korva-make-icon NAME SIZE OUT.png|OUT.svg: writes the icon NAME of the resource tables
// for the desktop's icon theme: as a PNG of SIZE x SIZE pixels, or as an SVG of that
// nominal size with one square for each of the icon's own pixels.
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/qt/layer.h"
#include "resources/resources.h"

namespace {

bool endsWith(const char* text, const char* end) {
    const std::size_t length = std::strlen(text), endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// Pixel art is enlarged without smoothing, so that its pixels stay sharp; below its own
// size it is smoothed, as leaving out every other pixel would break its outlines.
QImage pixelsAt(const QImage& icon, int size) {
    const Qt::TransformationMode mode =
        size < icon.width() ? Qt::SmoothTransformation : Qt::FastTransformation;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

// One rectangle for each run of equal pixels in a row; transparent pixels are left out.
std::string svgOf(const QImage& icon, int size) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(size) + "\" height=\"" + std::to_string(size) +
                      "\" viewBox=\"0 0 " + std::to_string(icon.width()) + " " +
                      std::to_string(icon.height()) + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width();) {
            const QRgb pixel = icon.pixel(x, y);
            int end = x + 1;
            while (end < icon.width() && icon.pixel(end, y) == pixel)
                ++end;
            if (qAlpha(pixel) != 0) {
                char colour[8];
                std::snprintf(colour, sizeof colour, "#%06x", pixel & 0xFFFFFFu);
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       colour + "\"/>\n";
            }
            x = end;
        }
    }
    return svg + "</svg>\n";
}

bool writeSvg(const QImage& icon, int size, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const std::string svg = svgOf(icon, size);
    const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: korva-make-icon NAME SIZE OUT.png|OUT.svg\n");
        return 2;
    }
    const PixelImage* image = findImage(argv[1]);
    const int size = std::atoi(argv[2]);
    if (!image || size <= 0) {
        std::fprintf(stderr, "korva-make-icon: no icon %s of size %s\n", argv[1], argv[2]);
        return 2;
    }
    const QImage icon = imageOf(*image, true);
    const bool written = endsWith(argv[3], ".svg")
                             ? writeSvg(icon, size, argv[3])
                             : pixelsAt(icon, size).save(QString::fromLocal8Bit(argv[3]), "PNG");
    if (!written) {
        std::fprintf(stderr, "korva-make-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
