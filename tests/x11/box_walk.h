// SPDX-License-Identifier: GPL-3.0-or-later
// The box walkthrough's fixture and the files and timbres it makes to provoke the boxes
// the other walkthroughs do not open, each with the longest text the program makes for it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "files/library_records.h"
#include "model/timbre_block.h"
#include "resources/resource_ids.h"
#include "support/drawn_boxes.h"
#include "x11/program_walk.h"

constexpr milliseconds Exchange{120000}; // a whole-instrument write and its read back
// The whole instrument: the set-up area, 128 timbres, 64 patches, 4 rhythm set-ups, area
// 07, the two edit buffers and the six parts.
constexpr int MemorySlots = 128, InstrumentSlots = 206;

// Every data byte of each DT1 with its lowest bit turned, its checksum made anew: a
// backup that differs from the instrument's memory in every slot.
Bytes turnedEveryDataByte(const Bytes& syx);
long lineCount(const std::string& text);
bool startsWith(const std::string& text, const std::string& start);
// "Slots 1, 2, ... 127 and 128 did not take the data."
std::string notTakenSlots(int count);
// A part's whole timbre as a DT1 (the first count bytes of it): part 1's area is 10 10 00.
Bytes partTimbreSyx(const TimbreBlock& block, int part = 1, int count = TimbreSize);
// Each byte at the top of its range, the name of twelve W's, tone card 3 (the last the
// demo has a file of): no byte is zero, so that Clear Timbre changes every parameter.
TimbreBlock everyByteSet();
int parameterCount();
LibraryEntry entry(const char* name, const TimbreBlock& block);

class BoxWalk : public ProgramWalk {
  protected:
    // The box that ends an exchange, answered OK: once its progress windows are gone, or
    // over the progress window when the exchange itself reports. A question has Cancel too.
    std::string boxAfterExchange(const std::string& title, milliseconds bound = Exchange,
                                 bool question = false) {
        const std::size_t drawn = boxesChecked();
        std::vector<XWindowInfo> others;
        EXPECT_TRUE(waitUntil(
            [&] {
                if (readDrawnBoxes(session.boxLog()).size() <= drawn) return false;
                others = session.otherWindows();
                return std::count_if(others.begin(), others.end(),
                                     [&](const XWindowInfo& w) { return w.title == title; }) == 1;
            },
            bound))
            << "no box " << title << " after the exchange";
        std::erase_if(others, [&](const XWindowInfo& w) { return w.title == title; });
        answerBox(waitForBox(others, title), true, question);
        return lastBoxText();
    }

    // A box that comes at once, answered OK (the questions: OK or Cancel); its text.
    std::string answeredBox(const std::vector<XWindowInfo>& before, const std::string& title,
                            bool question = false, bool ok = true) {
        answerBox(waitForBox(before, title), ok, question);
        return lastBoxText();
    }

    // Options > Configure: the model ID's field given text, then OK.
    void configureModel(const std::string& model) {
        const Shown config = chooseDialog(CmdConfigure, "CONFIG");
        fill(config, ConfigModelField, "", model);
        use(config, OkButton, "Return");
        expectGone(config.window, "CONFIG");
    }

    void loadLine(int line, const std::string& keys) {
        const Shown dialog = chooseDialog(CmdLoadTimbre, "TIMBREBOX");
        ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, TimbreBoxList, line, keys, line + 1));
        expectGone(dialog.window, "TIMBREBOX");
    }
};
