// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_fixture.h"

#include <ostream>
#include <strings.h>

namespace {

// A 4 x 3 icon, so that an icon static's own size can be told from any other.
constexpr char IconLetters[] = "kY.";
// The colours stand in the order of IconLetters: Y is the second letter and takes the second
// colour. The 4 and 3 in TestIcon must match the length and the number of the rows.
constexpr std::uint32_t IconPalette[] = {0x000000, 0xFFFF00, 0x000000};
constexpr const char* IconRows[] = {"kYYk", "Y..Y", "kYYk"};
constexpr PixelImage TestIcon = {"TESTICON", 4, 3, IconLetters, IconPalette, IconRows};

// The null test comes first because strcasecmp needs two real strings. The pointer returned stays
// valid, as the image is static data.
const PixelImage* findTestImage(const char* name) {
    return name && ::strcasecmp(name, TestIcon.name) == 0 ? &TestIcon : nullptr;
}

// The menu is a flat list: an item belongs to the popup above it, so Quit is under File and Index
// under Help. The order matters, and TestMenu repeats the count of entries.
constexpr MenuItem TestMenuItems[] = {
    {MenuItem::Popup, "&File", 0},
    {MenuItem::Item, "&Quit", 17},
    {MenuItem::RightJustifiedPopup, "&Help", 0},
    {MenuItem::Item, "&Index", 91},
};
constexpr MenuTemplate TestMenu = {"TESTMENU", TestMenuItems, 4};

// No dialog is found by name; the fixture opens its dialogs from templates passed directly.
const DialogTemplate* findTestDialog(const char*) {
    return nullptr;
}

const MenuTemplate* findTestMenu(const char* name) {
    return name && ::strcasecmp(name, TestMenu.name) == 0 ? &TestMenu : nullptr;
}

void startLayer() {
    startTestWindowSystem({findTestDialog, findTestMenu, findTestImage});
}

// Starts the layer once before the tests run and stops it after the last, so window classes
// outlive a single test unless it restarts the layer.
class WindowSystemEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { startLayer(); }
    void TearDown() override { stopTestWindowSystem(); }
};

// The initializer does the work: it registers the environment before main runs the tests.
// GoogleTest owns the object and deletes it.
[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

} // namespace

// Goes through the same startLayer as the first start, so the new run finds the same menu and
// icon.
void restartWindowSystem() {
    stopTestWindowSystem();
    startLayer();
}

// Global because window procedures are plain functions with no access to the running test. SetUp
// resets it for every fixture test.
RecordingState recording;

// Lets GoogleTest print the fields of a Heard when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << "{message " << heard.message << ", id " << heard.id << ", code " << heard.code
               << ", position " << heard.position << "}";
}

// Notes what a dialog hears, answering 1 for what it handled and 0 for the rest. The fields of
// Heard change meaning with the message: a WM_MOVE puts x in id and y in code, and a scroll
// message puts its wParam in code and a signed position last.
LRESULT recordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_COMMAND: {
        const int id = static_cast<int>(wParam);
        const int code = highWord(lParam);
        recording.heard.push_back({message, id, code, 0});
        if (code == EN_KILLFOCUS) {
            // Read while the notification is being handled, which shows what the program would
            // find in the field at that moment. Texts over 63 characters are cut.
            char text[64];
            GetDlgItemText(dialog, id, text, sizeof text);
            recording.fieldTextAtKillFocus.push_back(text);
        }
        // An endOnCommand of 0 ends nothing, and a notification other than a click does not end
        // the dialog even when the id matches.
        if (recording.endOnCommand != 0 && id == recording.endOnCommand && code == BN_CLICKED)
            EndDialog(dialog, id);
        return 1;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        recording.heard.push_back(
            {message, highWord(lParam), static_cast<int>(wParam), signedLowWord(lParam)});
        return 1;
    case WM_DESTROY: recording.heard.push_back({message, 0, 0, 0}); return 0;
    case WM_MOVE:
        recording.heard.push_back({message, signedLowWord(lParam), signedHighWord(lParam), 0});
        return 0;
    // A brush set by the test is returned as the answer, and for statics the text colour is set in
    // the context first. With no brush set the answer is 0.
    case WM_CTLCOLOR: {
        const int type = highWord(lParam);
        recording.heard.push_back({message, lowWord(lParam), type, 0});
        auto* context = reinterpret_cast<HDC>(wParam);
        if (type == CTLCOLOR_DLG && recording.dialogBrush)
            return reinterpret_cast<LRESULT>(recording.dialogBrush);
        if (type == CTLCOLOR_STATIC && recording.staticBrush) {
            SetTextColor(context, recording.staticText);
            return reinterpret_cast<LRESULT>(recording.staticBrush);
        }
        return 0;
    }
    default: return 0;
    }
}

// Records a chosen set of messages and then passes every message on to DefWindowProc, which is
// what makes WM_CLOSE destroy the frame.
LRESULT frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        ++recording.paints;
        SetWindowText(window, "painted");
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_CREATE:
    case WM_DESTROY:
    case WM_COMMAND:
        recording.frameHeard.push_back(
            {message, static_cast<int>(wParam), message == WM_COMMAND ? highWord(lParam) : 0, 0});
        break;
    default:
        if (message >= WM_USER)
            recording.frameHeard.push_back(
                {message, static_cast<int>(wParam), static_cast<int>(lParam), 0});
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

std::vector<Heard> heardOf(UINT message) {
    std::vector<Heard> result;
    for (const Heard& heard : recording.heard)
        if (heard.message == message) result.push_back(heard);
    return result;
}

// An overriding SetUp must call this before it opens anything, or its own settings would be wiped.
void PlatformTest::SetUp() {
    recording = RecordingState{};
    forgetShownBoxes();
    offerMessagesTo({});
}

// Windows go first, because their procedure may still hand out the brushes that are deleted next.
// IsWindow skips those a test has already destroyed. Seam failures are taken last, so that those
// raised by the clean-up count as well.
void PlatformTest::TearDown() {
    for (HWND window : opened_)
        if (IsWindow(window)) DestroyWindow(window);
    opened_.clear();
    if (recording.dialogBrush) DeleteObject(recording.dialogBrush);
    if (recording.staticBrush) DeleteObject(recording.staticBrush);
    offerMessagesTo({});
    for (const std::string& failure : takeSeamFailures())
        ADD_FAILURE() << failure;
}

// Registers the class on every call and ignores the result: normally the name is taken, but after
// restartWindowSystem it has to be registered afresh.
HWND PlatformTest::openFrame() {
    const WNDCLASS frameClass = {
        CS_HREDRAW | CS_VREDRAW,        frameProcedure, nullptr,    nullptr,
        LoadCursor(nullptr, IDC_ARROW), nullptr,        "TESTMENU", "TESTFRAME"};
    RegisterClass(&frameClass); // once for the test program; later calls find it taken
    const HWND window =
        CreateWindow("TESTFRAME", "frame", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0, nullptr, nullptr);
    opened_.push_back(window);
    return window;
}

HWND PlatformTest::openModeless(const DialogTemplate& dialog, HWND owner) {
    const HWND window = CreateDialogIndirect(nullptr, &dialog, owner, recordingProcedure);
    opened_.push_back(window);
    return window;
}
