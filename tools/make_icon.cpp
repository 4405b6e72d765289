// korva-make-icon NAME SIZE OUT.png: writes the icon NAME of the resource tables as a
// PNG of SIZE x SIZE pixels, scaled without smoothing, for the desktop's icon theme.
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/layer.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: korva-make-icon NAME SIZE OUT.png\n");
        return 2;
    }
    const PixelImage* image = findImage(argv[1]);
    const int size = std::atoi(argv[2]);
    if (!image || size <= 0) {
        std::fprintf(stderr, "korva-make-icon: no icon %s of size %s\n", argv[1], argv[2]);
        return 2;
    }
    const QImage icon =
        imageOf(*image, true).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "korva-make-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
