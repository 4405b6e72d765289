// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/drawn_boxes.h"

#include <fstream>
#include <sstream>

namespace {

// Reads the log of drawn message boxes back into records and judges whether a box shows its whole
// text. A box line opens a record, text and line lines fill it, and an end line stores it. Lines
// are split at tabs first and their fields unescaped afterwards, so an escaped tab inside a text
// does not split it.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has nothing to escape and is kept. Before other
        // characters than n and t it just vanishes, so two backslashes give one.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    // getline yields no field after a final tab, so an empty text at the end of a line is missing
    // from the result. Hence the size checks in readDrawnBoxes.
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// The text's characters but its spaces and line breaks, which a line break may take
// or a long word may gain.
std::string inkOf(const std::string& text) {
    std::string ink;
    for (const char c : text)
        if (c != ' ' && c != '\n') ink += c;
    return ink;
}

} // namespace

std::vector<DrawnBox> readDrawnBoxes(const std::string& path) {
    std::vector<DrawnBox> boxes;
    std::ifstream in(path);
    DrawnBox box;
    bool open = false;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields.empty()) continue;
        // Nine fields: the word box, the caption and the seven numbers read from fields 2 to 8.
        if (fields[0] == "box" && fields.size() == 9) {
            // Starting afresh drops a record whose end line never came.
            box = DrawnBox{};
            box.caption = unescaped(fields[1]);
            int* numbers[] = {&box.clientWidth, &box.clientHeight, &box.textLeft,   &box.textTop,
                              &box.textWidth,   &box.textHeight,   &box.lineSpacing};
            for (std::size_t i = 0; i < std::size(numbers); ++i)
                *numbers[i] = std::stoi(fields[2 + i]);
            open = true;
        } else if (open && fields[0] == "text") {
            box.text = fields.size() > 1 ? unescaped(fields[1]) : "";
        } else if (open && fields[0] == "line" && fields.size() >= 2) {
            box.lines.push_back(
                {std::stoi(fields[1]), fields.size() > 2 ? unescaped(fields[2]) : ""});
        } else if (open && fields[0] == "end") {
            boxes.push_back(box);
            open = false;
        }
    }
    return boxes;
}

std::string textCutIn(const DrawnBox& box, bool scrolls) {
    std::string drawn;
    for (const DrawnLine& line : box.lines) {
        if (line.width > box.textWidth)
            return "the line \"" + line.text + "\" is " + std::to_string(line.width) +
                   " pixels wide in " + std::to_string(box.textWidth);
        drawn += line.text + '\n';
    }
    // A text "one two" drawn as the lines "one" and "two" matches, since both reduce to "onetwo".
    if (inkOf(drawn) != inkOf(box.text)) return "drew \"" + drawn + "\" of \"" + box.text + "\"";
    // Four lines spaced 16 pixels need 64, so an area 60 high fails unless it scrolls.
    const int height = static_cast<int>(box.lines.size()) * box.lineSpacing;
    if (height > box.textHeight && !scrolls)
        return std::to_string(box.lines.size()) + " lines need " + std::to_string(height) +
               " pixels, the box shows " + std::to_string(box.textHeight);
    // Touching the edge is allowed: left 10 and width 90 fit a client width of 100.
    if (box.textLeft < 0 || box.textTop < 0 || box.textLeft + box.textWidth > box.clientWidth ||
        box.textTop + box.textHeight > box.clientHeight)
        return "the text lies outside the box";
    return {};
}
