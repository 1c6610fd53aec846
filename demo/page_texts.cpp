// SPDX-License-Identifier: MIT
// The help pages' rows, from row 4 on. Names inside the running text stand between
// double quotes, as the page shows them.
#include "demo/pavokdem.h"

namespace pavokdem {
namespace {

// Stores the wording of the nine help pages and hands out one page at a time as a view of fixed
// strings. The box number picked on the menu reaches PageText through ShowHelpPage, which clears
// the screen, draws the frame and then writes the rows from column 1. They are written without the
// code page conversion the frames get, so they must stay plain ASCII. The lower frame starts at
// row 22, which leaves a page 18 rows; this one, the longest, uses 16.
constexpr std::string_view kPage1[] = {
    "Item:    PAVOKCOM - Define Pavok Common and Subroutines",
    "",
    "         PAVOKCOM holds the shared declarations: it defines the items of the",
    "         common block /Pavok/ and declares the seven Pavok routines.",
    "",
    "         Copy it into the main program ahead of the program's other executable",
    "         statements, so that the program and every routine share the block.",
    "",
    "   COMMON  SHARED /Pavok/ PavokComInt%, PavokComCsr%, PavokComPen%, PavokComRC%",
    "   DECLARE SUB   PavokCsr (CType%,Parm1%,Parm2%)",
    "   DECLARE SUB   PavokInt (Ck%,Buttons%)",
    "   DECLARE SUB   PavokKey (Mk%,PRow%,PCol%,RRow%,RCol%)",
    "   DECLARE SUB   PavokLoc (Row%,Col%)",
    "   DECLARE SUB   PavokPen (MPen%)",
    "   DECLARE SUB   PavokSet (Set%)",
    "   DECLARE SUB   PavokWin (ULRow%,ULCol%,LRRow%,LRCol%)",
};

// ReportButtons in the start-up uses the same codes: -1, 0 and 3 have their own sentences, any
// other is printed as a number. A missing mouse is no error, so StartUp tests Ck separately.
constexpr std::string_view kPage2[] = {
    "Item:    PavokInt - Mouse Check and Initialization",
    "Usage    PavokInt Ck%,Buttons%",
    "",
    "         Must be called before any other Pavok routine. It resets the mouse",
    "         driver and checks for mouse hardware and driver. \"Ck%\" is returned",
    "         as -1 when the mouse is installed, 0 when not. \"Button%\" is set to",
    "         the driver's button code: -1 two buttons, 0 more than two buttons,",
    "         3 a Mouse Systems mouse; any other code is passed on as it came.",
    "",
    "         On success \"PavokComInt%\" becomes -1 and \"PavokComRC%\" 0. A missing",
    "         mouse shows in \"Ck%\" and leaves \"PavokComInt%\" at 0.",
    "",
    "    PavokComRC% Errors:      -1  Unexpected error during Initilization",
};

// The AND comes before the XOR: a "Parm1%" of 0 wipes the cell and shows "Parm2%" alone, while all
// ones with a "Parm2%" of 0 leave it unchanged.
constexpr std::string_view kPage3[] = {
    "Item:    PavokCsr - Define Mouse Cursor for text",
    "Usage:   PavokCsr CType%,Parm1%,Parm2%",
    "",
    "         \"CType%\" chooses the text mouse cursor: 0 = software, 1 = hardware.",
    "         Software: the character and attribute under the cursor are ANDed",
    "         with \"Parm1%\" (screen mask) and XORed with \"Parm2%\" (cursor mask).",
    "         Hardware: \"Parm1%\" and \"Parm2%\" are the start and end scan lines.",
    "         The values go to the driver unchecked: codes 1 and 2 are not set.",
    "",
    "    PavokComRC% Errors:      -1  Mouse Not Installed",
    "                              1  Invalid Parameter 1 Value",
    "                              2  Invalid Parameter 2 Value",
};

// WaitForClickOrKey keeps polling while Mk is 0, and SelectionLoop uses PRow and PCol only once Mk
// is non-zero. Left and right together give 1 + 2 = 3, which the menu takes as a click like any
// other.
constexpr std::string_view kPage4[] = {
    "Item:    PavokKey - Get Mouse Key and Positions",
    "Usage:   PavokKey Mk%,PRow%,PCol%,RRow%,RCol%",
    "",
    "         Traps the mouse position at the press and at the release of a click.",
    "         \"Mk%\" is 0 when no button is down at the call. Otherwise it holds",
    "         the driver's button bits, 1 = left, 2 = right, 4 = middle, added",
    "         together when several are down, and the call waits for the release.",
    "         \"PRow%\"/\"PCol%\" are the row and column where the button was pushed",
    "         (set on every call), \"RRow%\"/\"RCol%\" those where it was let go",
    "         (set only when \"Mk%\" is not 0).",
    "",
    "    PavokComRC% Errors:      -1  Mouse Not Installed",
};

constexpr std::string_view kPage5[] = {
    "Item:    PavokLoc - Set Mouse Cursor Position",
    "Usage:   PavokLoc Row%,Col%",
    "",
    "         Moves the mouse cursor to the cell at row \"Row%\" (1 to 25) and",
    "         column \"Col%\" (1 to 80).",
    "",
    "     PavokComRC% Errors:     -1  Mouse Not Installed",
    "                              1  Invalid Row Parameter",
    "                              2  Invalid Column Parameter",
};

// EnterMenu follows the note: it turns the mouse cursor off before it clears and redraws the
// screen.
constexpr std::string_view kPage6[] = {
    "Item:    PavokSet - Toggle Mouse Cursor On and Off",
    "Usage:   PavokSet I%",
    "",
    "         \"I%\" 0 turns the mouse cursor off, any other value turns it on;",
    "         the driver is called only when the state changes.",
    "",
    "         Note: the mouse cursor must be turned off while printing anything",
    "         that may scroll the screen; otherwise its display position scrolls",
    "         with the screen.",
    "",
    "    PavokComRC% Errors:      -1 Mouse Not Installed",
};

// LimitMouseToBoxes passes 5, 4, 19, 77: box 1 starts at row 5, column 4, and box 9 at row 15,
// column 54, with 5 rows and 24 columns.
constexpr std::string_view kPage7[] = {
    "Item:    PavokWin - Define Window for Mouse Cursor movement",
    "Usage:   PavokWin ULRow%,ULCol%,LRRow%,LRCol%",
    "",
    "         \"ULRow%\"/\"ULCol%\" are the row and column of the window's upper-left",
    "         cell, \"LRRow%\"/\"LRCol%\" those of its lower-right cell (rows 1 to",
    "         25, columns 1 to 80).",
    "         Mouse movement is then limited to the window, until another window",
    "         is defined.",
    "",
    "     PavokComRC% Errors:     -1  Mouse Not Installed",
    "                              1  Invalid Upper/Left Row Parameter",
    "                              2  Invalid Upper/Left Column Parameter",
    "                              3  Invalid Lower/Right Row Parameter",
    "                              4  Invalid Lower/Right Column Parameter",
};

constexpr std::string_view kPage8[] = {
    "Item:    PavokPen - Toggle Mouse / Light Pen Emulation On and Off",
    "Usage:   PavokPen I%",
    "",
    "         Turns the mouse / light pen emulation on and off: \"I%\" 0 turns it",
    "         off, any other value turns it on; the driver is called only when",
    "         the state changes.",
    "",
    "         Note: while emulation is on, the usual light pen commands of the",
    "         application's language work with the mouse. With the mouse and",
    "         driver used in testing, both buttons had to be pushed at once to",
    "         register the pen.",
    "",
    "    PavokComRC% Errors:      -1 Mouse Not Installed",
};

// PrintDocumentation writes its progress at row 12, column 37, once this text is out, so more than
// eight rows here would run into it.
constexpr std::string_view kPage9[] = {
    "Item:   Print Pavok Documentation and Registration Form",
};

// Entry n - 1 is page n, in the same order as the menu's box texts; reordering one table alone
// would open the wrong page. Page 9 must stay last, because ShowHelpPage starts the printing on
// that number. Each span keeps its own page's length.
constexpr std::span<const std::string_view> kPages[9] = {
    kPage1, kPage2, kPage3, kPage4, kPage5, kPage6, kPage7, kPage8, kPage9,
};

}  // namespace

// n must be 1 to 9 and is not checked; SelectionLoop never returns 0, which would index before the
// table. The view stays valid because the arrays live as long as the program.
std::span<const std::string_view> PageText(int n) { return kPages[n - 1]; }

}  // namespace pavokdem
