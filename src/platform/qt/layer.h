// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the Qt implementation of the windowing layer: the record behind a
// window handle, all state of the layer in one struct, and the operations the
// implementation files share.
//
// Contents
//   window records and control behaviour
//   the layer's state
//   text, handles and procedures (windows.cpp)
//   queue (message_queue.cpp), focus (focus.cpp), dialogs (dialogs.cpp)
//   controls (controls.cpp and one file per kind), colours, images
//   event translation (event_translation.cpp)
#pragma once

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/qt/test_seam.h" // the operations only tests call are declared there
#include "platform/window_system.h"

class QApplication;
class QFontMetrics;

// ---- window records and control behaviour

enum class WindowKind { Frame, Dialog, Static, Button, Edit, ListBox, ComboBox, ScrollBar };

// What a control kind does beyond the common handling of windows.
class ControlBehaviour {
  public:
    virtual ~ControlBehaviour() = default;
    // A message for the control; handled false leaves it to the common handling.
    virtual LRESULT controlMessage(HWND self, UINT message, WPARAM wParam, LPARAM lParam,
                                   bool& handled) = 0;
    virtual QString controlText() const = 0;
    virtual void setControlText(HWND self, const QString& text) = 0;
    virtual bool wantsArrows() const { return false; } // arrows go to it, not to the dialog
    virtual bool wantsChars() const { return false; }  // letters type, rather than choose mnemonics
    virtual bool takesFocus(HWND self) const;          // by a click, Tab or a mnemonic
    virtual void focusGained(HWND) {}
    virtual void focusLost(HWND) {}
};

struct ClassRecord {
    WNDCLASS attributes;
    QByteArray name;
    QByteArray menuName;
};

struct DialogData {
    const DialogTemplate* source = nullptr;
    DLGPROC procedure = nullptr;
    int baseX = 8, baseY = 16;     // the font's base units
    int defaultId = 0;             // the template's default push button; 0: none
    HWND lastFocus = nullptr;      // where the focus goes back to
    HWND focusBefore = nullptr;    // had the focus when a modal dialog or box was made
    bool lenderKeepsFocus = false; // a box's: focusBefore was told nothing of the loss
    bool modal = false;
    bool ended = false;
    int result = 0;
    bool messageBox = false;
    QByteArray boxText, boxCaption; // the caption shown ("Error" when none was given)
    bool boxHasOwnCaption = false;
    unsigned boxStyle = 0;
};

struct WindowObject {
    WindowKind kind = WindowKind::Frame;
    int id = 0;
    std::uint32_t style = 0;
    HWND parent = nullptr;      // of a child
    HWND owner = nullptr;       // of a dialog (a top-level window)
    std::vector<HWND> children; // creation order: the order of Tab and mnemonics
    QPointer<QWidget> widget;   // the window itself
    QPointer<QWidget> client;   // its client area, where children are placed
    const ClassRecord* windowClass = nullptr;
    std::unique_ptr<DialogData> dialog;
    ControlBehaviour* control = nullptr;
    QPoint reportedPosition{-100000, -100000}; // as last told by WM_MOVE
    QSize reportedSize{-1, -1};                // as last told by WM_SIZE
    bool alive = true;
};

struct InstanceObject {
    ResourceLookup resources;
};

struct BrushObject {
    QBrush brush;
};
struct BitmapObject {
    QPixmap pixmap;
};
struct IconObject {
    QPixmap pixmap;
};
struct CursorObject {
    Qt::CursorShape shape;
};
struct DrawingContext {
    QColor background = Qt::white;
    QColor text = Qt::black;
    bool backgroundSet = false, textSet = false;
};

// A key event held back for the program's queue; lParam of the key message names it.
struct HeldKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat;
    quint32 nativeScanCode, nativeVirtualKey, nativeModifiers;
    QPointer<QWidget> receiver;
};

// What the test seam hangs onto the layer.
struct LayerHooks {
    std::function<void(HWND)> modalOpened; // a modal dialog or box is shown, its loop not yet run
    // The innermost modal loop would wait for input, as a user meets it: true if it did something.
    std::function<bool(HWND)> modalWaiting;
    std::function<bool()> loopIdle; // the outermost loop would wait: true if it did something
    std::function<void(HWND box, int answer)> boxClosed;
    std::function<void()> beeped;
};

// ---- the layer's state

struct Layer {
    QApplication* application = nullptr;
    bool ownsApplication = false;
    std::unique_ptr<InstanceObject> instance;
    std::unique_ptr<QObject> translator; // the application event filter

    std::deque<MSG> queue; // posted messages and keyboard input
    bool quitPosted = false;
    int quitCode = 0;

    std::vector<std::unique_ptr<WindowObject>> records; // every window of the run, freed at the end
    std::unordered_set<const WindowObject*> live;
    std::unordered_map<const QObject*, HWND> windowOfWidget;
    std::vector<std::unique_ptr<ClassRecord>> classes;
    std::vector<QPointer<QWidget>> graveyard; // widgets of destroyed windows, deleted when safe

    HWND focus = nullptr;   // the layer's own record of the input focus
    bool focusTold = false; // the window with the focus has been told that it gained it
    std::vector<QPointer<QWidget>> activationsAsked; // top-levels the layer asked Qt to activate
    std::vector<HWND> modalStack;                    // innermost last
    int modalRuns = 0;                               // modal dialogs and boxes run so far
    int destroying = 0; // inside DestroyWindow: Qt's focus moves are ignored
    int replaying = 0;  // re-sending a held event to its widget

    std::map<std::uint64_t, HeldKey> heldKeys;
    std::uint64_t nextKeySerial = 1;
    Qt::KeyboardModifiers currentModifiers; // of the key message being handled

    std::unordered_set<const BrushObject*> brushes;
    std::unordered_set<const BitmapObject*> bitmaps;
    std::vector<std::unique_ptr<IconObject>> icons;
    CursorObject arrowCursor{Qt::ArrowCursor};

    QPointer<QWidget> helpViewer;
    LayerHooks hooks;
};

Layer& layer();

// ---- text, handles and procedures (windows.cpp)

QString fromProgram(const char* text); // Latin-1 bytes
QByteArray toProgram(const QString& text);
int copyOut(const QByteArray& text, char* buffer, int size); // answers the length copied
// A list line into a buffer the program sized by the line's length (LB_GETTEXT,
// CB_GETLBTEXT); answers that length.
int copyLineOut(const QString& line, LPARAM buffer);
// A top-level window's title as the program set it. Qt shows the application's
// name for an empty title, so an empty one is shown as a blank instead.
void setProgramTitle(QWidget* window, const QString& title);
QString programTitle(const QWidget* window);

bool isAlive(HWND window);
HWND windowOf(const QObject* object); // the window of a widget or of one inside it
HWND topLevelOf(HWND window);
bool isWithin(HWND window, HWND ancestor); // window is ancestor or lies inside it
QWidget* topLevelWidget(HWND window);
QPoint clientOrigin(HWND window); // the client area's top-left corner on the screen
HWND newWindow(WindowKind kind, HWND parent, int id, std::uint32_t style);
void attachWidget(HWND window, QWidget* widget, QWidget* client);
LRESULT sendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND to the control's parent with the notification code.
void notifyParent(HWND control, int code);
void reportGeometry(HWND window); // WM_MOVE and WM_SIZE when they changed since last told
const PixelImage* findImageResource(const char* name);
// A window of a registered class (frame_window.cpp).
HWND createFrameWindow(const ClassRecord* windowClass, const char* text, std::uint32_t style, int x,
                       int y, int width, int height, HWND parent, int childId, void* createParam);
int GetWindowTextLength(HWND window);

// ---- queue (message_queue.cpp)

void queueMessage(const MSG& message);
void dropMessagesFor(HWND window);
bool takeMessage(MSG* message, bool wait, bool remove);
void collectGraveyard(); // deletes the widgets of destroyed windows
void wakeLoop();

// ---- focus (focus.cpp)

enum class FocusCause { Program, Click, Qt };
void moveFocus(HWND to, FocusCause cause);
// Qt activated this top-level window: true when the layer had asked for it.
bool activationWasAsked(QWidget* top);
void forgetActivation(QWidget* top);
HWND focusTargetOf(HWND window); // where SetFocus on that window really sends the focus
void focusDestroyedTree(HWND window);
// A message box borrows the focus: the control that had it hears neither that it
// lost it nor that it came back, so that showing a box commits no field.
void lendFocusToBox(HWND box);
// As a modal dialog or box closes: the focus back to where it belongs.
void giveFocusBack(HWND dialog);

// ---- dialogs (dialogs.cpp)

bool isDialog(HWND window);
HWND createDialogWindow(const DialogTemplate* dialog, HWND owner, DLGPROC procedure,
                        LPARAM parameter, bool modal);
HWND createBareDialog(const QString& caption, std::uint32_t style, QSize clientSize, HWND owner,
                      DLGPROC procedure, bool modal); // for message boxes
void finishDialogCreation(HWND dialog, LPARAM parameter);
int runModalLoop(HWND dialog);
LRESULT dialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND nextTabStop(HWND dialog, HWND from, bool forward);
void focusControlByKeyboard(HWND control); // as Tab does it: an edit field's text is selected
// The fixed-pitch face at font's pixel size, in which the controls that show names
// (fields, lists, combo boxes, texts of data) draw them.
QFont namesFont(const QFont& font);

// ---- controls (controls.cpp and one file per kind)

ControlClass controlClassNamed(const char* className, bool* known);
HWND createControl(HWND parent, ControlClass kind, const char* text, std::uint32_t style,
                   const QRect& pixels, int id);
void createStatic(HWND self, QWidget* parent, const char* text, std::uint32_t style);
void createButton(HWND self, QWidget* parent, const char* text, std::uint32_t style);
void createEdit(HWND self, QWidget* parent, const char* text, std::uint32_t style);
void createListBox(HWND self, QWidget* parent, std::uint32_t style);
void createComboBox(HWND self, QWidget* parent, std::uint32_t style, const QRect& pixels);
void createScrollBar(HWND self, QWidget* parent, std::uint32_t style);
// Where line goes among the count lines of a sorted list (lineAt gives each): after
// the lines that sort equal to it, without regard to case (sorted_lines.cpp).
int sortedPosition(int count, const std::function<QString(int)>& lineAt, const QString& line);
// Directory entries for LB_DIR, CB_DIR and DlgDirList (directory_listing.cpp):
// the host path pattern's entries in display form; false when its directory is missing.
bool listDirectory(const char* pattern, UINT attributes, std::vector<QByteArray>* entries);
// LB_DIR and CB_DIR: each entry given to add, which answers its index; answers the
// last index, or -1 when the directory is missing or nothing matches.
int addDirectoryEntries(const char* pattern, UINT attributes,
                        const std::function<int(const QString&)>& add);
// Sets an icon static's picture (message boxes use it for their system icons).
void setStaticPixmap(HWND control, const QPixmap& pixmap);
void setStaticMnemonics(HWND control, bool shown);
bool staticShowsMnemonics(HWND control);
// The static draws its text in the lines textLines makes of it at its width (a
// message box's text), and tells drawn each time what it drew; no mnemonic.
void drawStaticAsLines(HWND control, std::function<void(const QStringList&)> drawn);
// A box's text taller than the screen scrolls: the arrows, Page Up and Down, Home and
// End move it (message_boxes.cpp). False when the key is not one of those or nothing scrolls.
bool scrollBoxText(HWND box, int virtualKey);
// ---- text lines (text_lines.cpp)
// text broken at its newlines and then at spaces to lines no wider than width; a word
// wider than width alone is broken where it must be. Nothing is left out.
QStringList textLines(const QFontMetrics& metrics, const QString& text, int width);
int widestLine(const QFontMetrics& metrics, const QStringList& lines);
// Where a part of a scroll bar lies, in its own pixels: 0 the up or left arrow, 1 the
// down or right arrow, 2 the shaft before the thumb, 3 after it, 4 the thumb.
QRect scrollBarPartRect(HWND scrollBar, int part);

// ---- colours (colours.cpp)

struct ColourAnswer {
    bool handled = false;
    QBrush brush;
    QColor text;
    QColor background;
};
// Asks the control's parent (or the dialog itself, for CTLCOLOR_DLG) by WM_CTLCOLOR.
ColourAnswer askColours(HWND window, int type);
// For a control that shows text on a base (edit fields, list and combo boxes): the
// owner's colour answer, or the system's colours when it gives none.
void applyTextColours(QWidget& widget, HWND window, int type);

// ---- images (images.cpp)

QImage imageOf(const PixelImage& image, bool transparentDot);

// ---- event translation (event_translation.cpp)

void installEventTranslation();
const HeldKey* heldKey(LPARAM lParam);
void forgetHeldKey(LPARAM lParam);
void replayKey(HWND window, const MSG& message); // the key, as held, to the widget it came to
int virtualKeyOf(int qtKey);

// ---- help viewer (help_viewer.cpp), message boxes (message_boxes.cpp)

QString helpViewerSource(); // the document the viewer shows; empty when it is closed
int qtMessageBox(HWND owner, const char* text, const char* caption, unsigned style);
