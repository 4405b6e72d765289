// SPDX-License-Identifier: GPL-3.0-or-later
// korva-make-icon: the desktop's icons at every size and as SVG show the program's own
// icon pixel for pixel.
#include <QImage>
#include <QRegularExpression>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "platform/qt/layer.h"
#include "resources/resources.h"
#include "support/temp_directory.h"

namespace {

// Runs the icon tool through the shell and compares the files it writes with the program's own
// icon. makeIcon returns the tool's exit status, or -1 when the shell did not exit normally. Each
// test first makes a TempDirectory, so relative names such as icon.png land there and are removed
// with it.
int makeIcon(const std::string& arguments) {
    const int status = std::system((KORVA_MAKE_ICON " " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QImage programIcon() {
    return imageOf(*findImage("krvicon"), true);
}

// Paints the SVG's rectangles as the icon tool writes them, one pixel a unit.
QImage paintedSvg(const std::string& svg, int width, int height) {
    QImage painted(width, height, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    // A rectangle with another attribute order, height or upper-case digits does not match and
    // leaves its pixels transparent.
    const QRegularExpression rect(
        R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="1" fill="#([0-9a-f]{6})"/>)re");
    auto matches = rect.globalMatch(QString::fromStdString(svg));
    while (matches.hasNext()) {
        const auto match = matches.next();
        const int x = match.captured(1).toInt(), y = match.captured(2).toInt();
        // The fill holds no alpha, so the pixel is made opaque.
        const QRgb colour = 0xFF000000u | match.captured(4).toUInt(nullptr, 16);
        for (int run = 0; run < match.captured(3).toInt(); ++run)
            painted.setPixel(x + run, y, colour);
    }
    return painted;
}

} // namespace

TEST(IconTool, EnlargedIconsKeepEveryPixelSharp) {
    TempDirectory folder;
    const QImage icon = programIcon();
    for (const int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(0, makeIcon("krvicon " + std::to_string(size) + " icon.png"));
        // QImage's == is false for differing formats, and the PNG reader picks its own.
        const QImage made = QImage(QStringLiteral("icon.png")).convertToFormat(icon.format());
        ASSERT_EQ(QSize(size, size), made.size());
        // Fast scaling picks source pixels without blending them, so an enlargement that blurred
        // its edges would generally not shrink back to the same icon. At four times the size each
        // pixel is a 4 by 4 block.
        EXPECT_EQ(icon, made.scaled(icon.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    // These sizes are checked for their dimensions alone: 48 is one and a half times 32, so pixels
    // cannot all become equal blocks.
    for (const int size : {16, 48}) {
        ASSERT_EQ(0, makeIcon("krvicon " + std::to_string(size) + " icon.png"));
        EXPECT_EQ(QSize(size, size), QImage(QStringLiteral("icon.png")).size());
    }
}

TEST(IconTool, TheSvgDrawsTheIconPixelForPixel) {
    TempDirectory folder;
    ASSERT_EQ(0, makeIcon("krvicon 32 icon.svg"));
    std::ifstream file("icon.svg");
    std::stringstream text;
    text << file.rdbuf();
    const std::string svg = text.str();
    EXPECT_NE(std::string::npos, svg.find(R"(width="32" height="32" viewBox="0 0 32 32")"));
    const QImage icon = programIcon();
    // The painted image is ARGB32, so equality needs the icon in that format too.
    EXPECT_EQ(icon, paintedSvg(svg, icon.width(), icon.height()));
}

TEST(IconTool, RefusesWhatItCannotDraw) {
    TempDirectory folder;
    // Status 2 answers a wrong request (unknown icon, size 0, no output name); status 1 answers an
    // output file that cannot be created, tried for both formats.
    EXPECT_EQ(2, makeIcon("nosuchicon 32 icon.png"));
    EXPECT_EQ(2, makeIcon("krvicon 0 icon.png"));
    EXPECT_EQ(2, makeIcon("krvicon 32"));
    EXPECT_EQ(1, makeIcon("krvicon 32 /nonexistent/folder/icon.svg"));
    EXPECT_EQ(1, makeIcon("krvicon 32 /nonexistent/folder/icon.png"));
}
