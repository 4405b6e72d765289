// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's message boxes drew, as the windowing layer logs it to the file
// named by KORVA_BOX_LOG: each box's caption, its whole text, where the text lies and
// the lines drawn. Read by the tests that check that no box cuts its text.
#pragma once

#include <string>
#include <vector>

struct DrawnLine {
    int width = 0; // pixels
    std::string text;
};

struct DrawnBox {
    std::string caption;
    std::string text; // as the program gave it
    int clientWidth = 0, clientHeight = 0;
    int textLeft = 0, textTop = 0, textWidth = 0, textHeight = 0; // the part in view
    int lineSpacing = 0;
    std::vector<DrawnLine> lines;
};

// Every whole record of the log, in order; none when there is no log.
std::vector<DrawnBox> readDrawnBoxes(const std::string& path);

// "" when the lines hold every character of the text in order, each line fits the text's
// width and the text's area lies inside the box; else what is wrong. A text taller than
// its area must scroll: scrolls says whether that is allowed.
std::string textCutIn(const DrawnBox& box, bool scrolls = false);
