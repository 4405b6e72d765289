// SPDX-License-Identifier: GPL-3.0-or-later
// The four docked panels, right after start-up under a real window manager, have their
// templates' sizes and stand where their templates put them, start after start. A panel
// moved back into place while the manager was still building its frame once came out
// twice its size less a pixel; that depends on timing, hence the many starts.
#include <gtest/gtest.h>

#include "x11/korva_session.h"

namespace {

constexpr int Starts = 12;
// The panels use the system font, 2 pixels a dialog unit both ways.
constexpr int PanelBaseX = 8, PanelBaseY = 16;

// In the order start-up creates (and so maps) them.
const char* const DockedPanels[] = {"LEVELBOX", "VIBRATOBOX", "PITCHBOX", "NAMEBOX"};

std::string describeAll(const std::vector<XWindowInfo>& windows) {
    std::string text;
    for (const XWindowInfo& window : windows)
        text +=
            " " + std::to_string(window.id) + " [" + window.title + "] " + describe(window.rect);
    return text;
}

TEST(DockedPanels, KeepTheirTemplatesSizeAndPlaceAtEveryStart) {
    KorvaSession session;
    std::string error;
    ASSERT_TRUE(session.prepare(error)) << error;
    for (int start = 0; start < Starts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        ASSERT_TRUE(session.startProgram(error)) << error;
        XWindowInfo about;
        ASSERT_TRUE(session.waitForNewWindow({}, about)) << "no About box";
        ASSERT_TRUE(session.waitForFocus(about.id));
        ASSERT_TRUE(session.display().key("Return"));
        ASSERT_TRUE(session.waitUntilGone(about.id)) << "the About box stays after Enter";

        std::vector<XWindowInfo> panels;
        ASSERT_TRUE(waitUntil([&] {
            panels = session.otherWindows();
            return panels.size() == std::size(DockedPanels);
        })) << describeAll(session.otherWindows())
            << "; the About box was " << about.id;
        // Once all are there, the manager's placing and the main window's maximising
        // have had their say: the geometry must hold from now on.
        std::vector<XWindowInfo> settled;
        ASSERT_TRUE(waitUntil([&] {
            settled = session.otherWindows();
            const bool same = settled.size() == panels.size() &&
                              std::equal(settled.begin(), settled.end(), panels.begin(),
                                         [](const XWindowInfo& a, const XWindowInfo& b) {
                                             return a.id == b.id && a.rect == b.rect;
                                         });
            panels = settled;
            return same;
        }));

        const XRect main = session.mainWindow().rect;
        int menuBar = -1; // the same band above every panel: the menu bar
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const DialogTemplate& dialog = dialogTemplate(DockedPanels[i]);
            SCOPED_TRACE(dialog.name + describeAll(panels) + " main " + describe(main));
            const XRect expected = TemplatePlace::expectedWindow(dialog, PanelBaseX, PanelBaseY);
            EXPECT_EQ(expected.width, panels[i].rect.width);
            EXPECT_EQ(expected.height, panels[i].rect.height);
            EXPECT_EQ(main.x + dialog.x * PanelBaseX / 4, panels[i].rect.x);
            const int band = panels[i].rect.y - main.y - dialog.y * PanelBaseY / 8;
            if (menuBar < 0) menuBar = band;
            EXPECT_EQ(menuBar, band);
        }
        EXPECT_GT(menuBar, 0);
        EXPECT_LT(menuBar, main.height / 4);
        session.stopProgram();
        ASSERT_TRUE(waitUntil([&] { return session.display().managedWindows().empty(); }));
    }
}

} // namespace
