// SPDX-License-Identifier: GPL-3.0-or-later
// A message box's text broken into the lines it is drawn in: at its own line breaks,
// then at spaces so that no line is wider than the width; a word wider than the
// width alone is broken where it must be. Nothing of the text is left out: the lines
// joined again, each break a space or the text's own newline, are the text.

#include <QFontMetrics>
#include <QStringList>

#include "platform/qt/layer.h"

namespace {

// The longest start of word that fits, one character at least.
qsizetype fittingPrefix(const QFontMetrics& metrics, const QString& word, int width) {
    qsizetype length = 1;
    while (length < word.size() && metrics.horizontalAdvance(word.left(length + 1)) <= width)
        ++length;
    return length;
}

void breakParagraph(const QFontMetrics& metrics, const QString& paragraph, int width,
                    QStringList& lines) {
    QString line;
    for (QString word : paragraph.split(QLatin1Char(' '))) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines.append(line);
        while (metrics.horizontalAdvance(word) > width) {
            const qsizetype cut = fittingPrefix(metrics, word, width);
            lines.append(word.left(cut));
            word = word.mid(cut);
        }
        line = word;
    }
    lines.append(line);
}

} // namespace

QStringList textLines(const QFontMetrics& metrics, const QString& text, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        breakParagraph(metrics, paragraph, std::max(width, 1), lines);
    return lines;
}

int widestLine(const QFontMetrics& metrics, const QStringList& lines) {
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}
