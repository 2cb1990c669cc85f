#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <ostream>
#include <vector>

#include "controllers/WindowArrangement.h"
#include "data/PaneSlot.h"

// Beside PanePosition, where argument lookup finds them; local to this file.
static bool operator==(const PanePosition& a, const PanePosition& b)
{
    return a.x == b.x && a.y == b.y;
}

static void PrintTo(const PanePosition& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

using Positions = WindowArrangement::Positions;

// A desktop: the work area, the shown windows and every window's outer size.
struct Desktop
{
    WorkArea area{1400, 1000};
    WindowArrangement::Flags visible{};
    WindowArrangement::Sizes sizes{};
    int titleBar = 0;

    Desktop& Show(int slot, int width, int height)
    {
        visible[static_cast<unsigned>(slot)] = 1;
        return Size(slot, width, height);
    }
    Desktop& Size(int slot, int width, int height)
    {
        sizes[static_cast<unsigned>(slot)] = {width, height};
        return *this;
    }
    bool Gather(Positions& places) const
    {
        return WindowArrangement(area, visible, sizes).Gather(places);
    }
};

TEST(WindowArrangementTest, FirstRunPutsTheSMeterBesideTheMainPanelAndTheMainWindowBelowIt)
{
    Desktop desktop;
    desktop.Show(SLOT_MAIN_WINDOW, 800, 600)
        .Show(SLOT_MAIN_PANEL, 500, 200)
        .Show(SLOT_SMETER, 180, 130);
    Positions places{};
    EXPECT_FALSE(desktop.Gather(places));
    EXPECT_EQ(places[SLOT_MAIN_PANEL], (PanePosition{0, 0}));
    EXPECT_EQ(places[SLOT_SMETER], (PanePosition{500, 0}));
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{0, 200}));
}

// On a first run the panels have never been shown, so the window system knows no frame for
// them yet: they are given the main window's, and the main window goes below the main panel's
// title bar and border, not under them.
TEST(WindowArrangementTest, AWindowWithoutAFrameYetIsGivenTheMainWindowsFrame)
{
    const WindowArrangement::WindowSize extra{8, 36};
    struct Case
    {
        const char* name;
        WindowArrangement::WindowSize client, frame, outer;
    };
    const Case cases[] = {
        {"never shown: the main window's frame is added", {500, 200}, {500, 200}, {508, 236}},
        {"shown: its own frame", {500, 200}, {504, 224}, {504, 224}},
    };
    for (const Case& c : cases) {
        const WindowArrangement::WindowSize outer =
            WindowArrangement::OuterSize(c.client, c.frame, extra);
        EXPECT_EQ(outer.width, c.outer.width) << c.name;
        EXPECT_EQ(outer.height, c.outer.height) << c.name;
    }
    const WindowArrangement::WindowSize none =
        WindowArrangement::OuterSize({500, 200}, {500, 200}, {0, 0});
    EXPECT_EQ(none.height, 200) << "no frames at all: nothing is added";

    Desktop desktop;
    const WindowArrangement::WindowSize panel =
        WindowArrangement::OuterSize({500, 200}, {500, 200}, extra);
    desktop.Show(SLOT_MAIN_WINDOW, 808, 636).Show(SLOT_MAIN_PANEL, panel.width, panel.height);
    Positions places{};
    desktop.Gather(places);
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{0, 236}));
}

TEST(WindowArrangementTest, ControlPanesFillAColumnThenStartTheNextOneAFixedStepToTheRight)
{
    // Four panes 300 high in a work area 1000 high: the fourth starts a column 231 pixels on,
    // although the panes are 280 wide (the columns overlap).
    Desktop desktop;
    desktop.Size(SLOT_MAIN_WINDOW, 800, 600);
    for (const int slot : {SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION}) {
        desktop.Show(slot, 280, 300);
    }
    desktop.Show(SLOT_MAIN_PANEL, 500, 200);
    Positions places{};
    EXPECT_FALSE(desktop.Gather(places));
    EXPECT_EQ(places[SLOT_MODE], (PanePosition{0, 0}));
    EXPECT_EQ(places[SLOT_AF_RF_SQL], (PanePosition{0, 300}));
    EXPECT_EQ(places[SLOT_BAND_SCOPE_CONTROL], (PanePosition{0, 600}));
    EXPECT_EQ(places[SLOT_OPTION], (PanePosition{231, 0}));
    // The main panel follows the last pane placed, the main window goes below it.
    EXPECT_EQ(places[SLOT_MAIN_PANEL], (PanePosition{511, 0}));
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{511, 200}));

    // Without room on the right a full column starts over at the top of the same column.
    Desktop narrow;
    narrow.area = WorkArea{280, 1000};
    narrow.Size(SLOT_MAIN_WINDOW, 280, 300);
    for (const int slot : {SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION}) {
        narrow.Show(slot, 280, 300);
    }
    Positions stacked{};
    EXPECT_FALSE(narrow.Gather(stacked));
    EXPECT_EQ(stacked[SLOT_OPTION], (PanePosition{0, 0}));
}

TEST(WindowArrangementTest, TheMainWindowGoesToTheCornerOnlyWhenItFitsNeitherBelowNorBeside)
{
    struct Case
    {
        const char* name;
        bool mainPanel;
        int workWidth;
        PanePosition expected;
    };
    // The mode pane (225 wide) pushes the main panel (500 x 400) right; the main window is
    // 1000 x 600, so below the panel it reaches the bottom of the 1000-pixel work area.
    const Case cases[] = {
        {"still room to the right", true, 1400, {225, 400}},
        {"bottom and right edge reached", true, 1225, {0, 0}},
        {"main panel hidden", false, 1400, {0, 0}},
    };
    for (const Case& c : cases) {
        Desktop desktop;
        desktop.area.width = c.workWidth;
        desktop.Size(SLOT_MAIN_WINDOW, 1000, 600).Show(SLOT_MODE, 225, 300);
        desktop.Size(SLOT_MAIN_PANEL, 500, 400);
        desktop.visible[SLOT_MAIN_PANEL] = c.mainPanel ? 1 : 0;
        Positions places{};
        desktop.Gather(places);
        EXPECT_EQ(places[SLOT_MAIN_WINDOW], c.expected) << c.name;
    }
}

TEST(WindowArrangementTest, WithTheHfPanelTheKeypadAndSMeterMakeAColumnRightOfTheMainWindow)
{
    Desktop desktop;
    desktop.Show(SLOT_MODE, 225, 300)
        .Show(SLOT_MAIN_PANEL, 500, 200)
        .Show(SLOT_HF_PANEL, 500, 200)
        .Size(SLOT_MAIN_WINDOW, 600, 700)
        .Show(SLOT_KEYPAD, 200, 700)
        .Show(SLOT_SMETER, 180, 130);
    Positions places{};
    EXPECT_FALSE(desktop.Gather(places));
    EXPECT_EQ(places[SLOT_MAIN_PANEL], (PanePosition{225, 0}));
    EXPECT_EQ(places[SLOT_HF_PANEL], (PanePosition{725, 0}));
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{225, 200}));
    EXPECT_EQ(places[SLOT_KEYPAD], (PanePosition{825, 200}));
    // Below the keypad it would reach past the bottom: a new column at the top.
    EXPECT_EQ(places[SLOT_SMETER], (PanePosition{1056, 0}));

    // Without the HF panel the keypad and the S-meter go at the top, right of the main panel.
    desktop.visible[SLOT_HF_PANEL] = 0;
    places = Positions{};
    EXPECT_FALSE(desktop.Gather(places));
    EXPECT_EQ(places[SLOT_KEYPAD], (PanePosition{725, 0}));
    EXPECT_EQ(places[SLOT_SMETER], (PanePosition{925, 0}));
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{225, 200}));
}

TEST(WindowArrangementTest, AWindowTallerThanTheWorkAreaStartsOneColumnStepFurther)
{
    Desktop desktop;
    desktop.Size(SLOT_MAIN_WINDOW, 400, 300)
        .Show(SLOT_MODE, 225, 300)
        .Show(SLOT_MAIN_PANEL, 500, 1100);
    Positions places{};
    EXPECT_FALSE(desktop.Gather(places));
    EXPECT_EQ(places[SLOT_MAIN_PANEL], (PanePosition{456, 0}));
}

TEST(WindowArrangementTest, RunningOffTheRightEdgeGivesOneRowOfPanesUnderTheMainPanel)
{
    // Four panes 300 x 600 make four columns; the main panel then starts past the edge.
    Desktop desktop;
    desktop.area = WorkArea{1000, 1000};
    desktop.Size(SLOT_MAIN_WINDOW, 800, 500)
        .Show(SLOT_MAIN_PANEL, 500, 200)
        .Size(SLOT_HF_PANEL, 500, 200);
    for (const int slot : {SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION}) {
        desktop.Show(slot, 300, 600);
    }
    desktop.Show(SLOT_SMETER, 180, 130);
    Positions places{};
    places[SLOT_SD_CARD] = PanePosition{40, 50};
    EXPECT_TRUE(desktop.Gather(places));
    // 1200 pixels of panes in 1000: a quarter of the width each.
    EXPECT_EQ(places[SLOT_MODE], (PanePosition{0, 0}));
    EXPECT_EQ(places[SLOT_AF_RF_SQL], (PanePosition{250, 0}));
    EXPECT_EQ(places[SLOT_BAND_SCOPE_CONTROL], (PanePosition{500, 0}));
    EXPECT_EQ(places[SLOT_OPTION], (PanePosition{750, 0}));
    EXPECT_EQ(places[SLOT_MAIN_PANEL], (PanePosition{0, 0}));
    EXPECT_EQ(places[SLOT_HF_PANEL], (PanePosition{500, 0}));
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{0, 200}));
    EXPECT_EQ(places[SLOT_SMETER], (PanePosition{800, 200}));
    EXPECT_EQ(places[SLOT_SD_CARD], (PanePosition{40, 50}));
}

TEST(WindowArrangementTest, AHiddenWindowLeftPastTheEdgeAlsoGivesTheRowSpacedByTheModePane)
{
    // The panes fit, but the hidden SD card pane still stands where it reaches past the edge.
    // The row is spaced by the mode pane's width although the mode pane is hidden.
    Desktop desktop;
    desktop.area = WorkArea{1000, 1000};
    desktop.Size(SLOT_MAIN_WINDOW, 800, 500)
        .Size(SLOT_MODE, 240, 300)
        .Size(SLOT_MAIN_PANEL, 500, 200);
    desktop.Show(SLOT_AF_RF_SQL, 300, 600)
        .Show(SLOT_BAND_SCOPE_CONTROL, 300, 600)
        .Size(SLOT_SD_CARD, 200, 300);
    Positions places{};
    places[SLOT_SD_CARD] = PanePosition{900, 50};
    places[SLOT_MODE] = PanePosition{70, 80};
    EXPECT_TRUE(desktop.Gather(places));
    EXPECT_EQ(places[SLOT_AF_RF_SQL], (PanePosition{0, 0}));
    EXPECT_EQ(places[SLOT_BAND_SCOPE_CONTROL], (PanePosition{240, 0}));
    EXPECT_EQ(places[SLOT_MODE], (PanePosition{70, 80})) << "hidden: not placed";
    EXPECT_EQ(places[SLOT_SD_CARD], (PanePosition{900, 50}));
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{0, 200}));

    // Put back on the screen, the same desktop keeps its columns.
    places[SLOT_SD_CARD] = PanePosition{700, 50};
    EXPECT_FALSE(desktop.Gather(places));
    EXPECT_EQ(places[SLOT_BAND_SCOPE_CONTROL], (PanePosition{231, 0}));
}

// The program's windows as a window system with a 30-pixel title bar and 2-pixel borders gives
// them (outer sizes), on a first start: the main window, the main panel and the S-meter shown.
Desktop FirstStart(WorkArea area)
{
    Desktop desktop;
    desktop.area = area;
    desktop.titleBar = 32;
    desktop.Show(SLOT_MAIN_WINDOW, 804, 632)
        .Show(SLOT_MAIN_PANEL, 436, 256)
        .Show(SLOT_SMETER, 176, 167)
        .Size(SLOT_HF_PANEL, 436, 256)
        .Size(SLOT_MODE, 229, 410)
        .Size(SLOT_AF_RF_SQL, 229, 412)
        .Size(SLOT_BAND_SCOPE_CONTROL, 229, 410)
        .Size(SLOT_OPTION, 229, 412)
        .Size(SLOT_KEYPAD, 214, 264)
        .Size(SLOT_SD_CARD, 473, 381)
        .Size(SLOT_IQ, 335, 215);
    return desktop;
}

struct Place
{
    int slot;
    PanePosition at;
    WindowArrangement::WindowSize size;
    int Right() const { return at.x + size.width; }
    int Bottom() const { return at.y + size.height; }
    bool Overlaps(const Place& o) const
    {
        return at.x < o.Right() && o.at.x < Right() && at.y < o.Bottom() && o.at.y < Bottom();
    }
};

std::vector<Place> Places(const Desktop& desktop, const Positions& places)
{
    std::vector<Place> all;
    for (int slot = SLOT_MAIN_WINDOW; slot <= SLOT_IQ; ++slot) {
        all.push_back({slot, places[static_cast<unsigned>(slot)],
                       desktop.sizes[static_cast<unsigned>(slot)]});
    }
    return all;
}

// What the connect does on a first start; the main window may come out shorter.
Positions ArrangeFirstStart(Desktop& desktop)
{
    Positions places{};
    WindowArrangement arrangement(desktop.area, desktop.visible, desktop.sizes, desktop.titleBar);
    arrangement.Arrange(places, true, [&desktop](int outerHeight) {
        return desktop.sizes[SLOT_MAIN_WINDOW].height = outerHeight;
    });
    return places;
}

TEST(WindowArrangementTest, AWindowReachingOutOfTheWorkAreaIsMovedOntoItAsLittleAsItTakes)
{
    const WorkArea area{1024, 740, 0, 28}; // a 28-pixel panel at the top of a 1024 x 768 screen
    struct Case
    {
        const char* name;
        PanePosition place;
        WindowArrangement::WindowSize size;
        PanePosition expected;
    };
    const Case cases[] = {
        {"within: kept", {100, 100}, {400, 300}, {100, 100}},
        {"touching the far edges: kept", {624, 468}, {400, 300}, {624, 468}},
        {"the status bar below the bottom", {0, 290}, {804, 632}, {0, 136}},
        {"past the right edge", {900, 40}, {229, 410}, {795, 40}},
        {"under the panel at the top", {50, 0}, {176, 167}, {50, 28}},
        {"left of the screen", {-30, 100}, {176, 167}, {0, 100}},
        {"larger than the area: its top-left corner in it", {200, 300}, {1100, 800}, {0, 28}},
    };
    for (const Case& c : cases) {
        const PanePosition moved = WindowArrangement::MoveOntoArea(c.place, c.size, area);
        EXPECT_EQ(moved, c.expected) << c.name;
    }

    // Every window, shown or not; the slots without a window are left alone.
    Desktop desktop;
    desktop.area = area;
    desktop.Show(SLOT_MAIN_WINDOW, 804, 632).Size(SLOT_MODE, 229, 410);
    Positions places{};
    places[SLOT_MAIN_WINDOW] = PanePosition{0, 290};
    places[SLOT_MODE] = PanePosition{900, 500};
    places[11] = PanePosition{5000, 5000};
    WindowArrangement(desktop.area, desktop.visible, desktop.sizes).MoveOntoArea(places);
    EXPECT_EQ(places[SLOT_MAIN_WINDOW], (PanePosition{0, 136}));
    EXPECT_EQ(places[SLOT_MODE], (PanePosition{795, 358}));
    EXPECT_EQ(places[11], (PanePosition{5000, 5000}));
}

// A first start used to leave every hidden pane at (0, 0), over the main panel, the HF panel
// exactly over the main panel, and the main window's status bar below a 768-pixel screen.
TEST(WindowArrangementTest, AFirstStartPutsEveryWindowOnTheScreenAndTheHiddenOnesApart)
{
    struct Case
    {
        const char* name;
        WorkArea area;
        // Room for every window without covering another; else only the main window, which a
        // small screen cannot spare, and as little of the others as it can be.
        bool roomForAll;
        // Room for the panes below the main window's bars, once their title bars are kept in
        // sight.
        bool barsFree;
        // Room for the HF panel beside the main panel, over neither the S-meter nor the main
        // window's title bar.
        bool hfBeside;
    };
    const Case cases[] = {
        {"1024 x 768", {1024, 768}, false, false, false},
        {"1024 x 768 with a panel at the top", {1024, 740, 0, 28}, false, false, false},
        {"1280 x 720", {1280, 720}, false, false, true},
        {"1920 x 1080", {1920, 1080}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop desktop = FirstStart(c.area);
        const std::vector<Place> all = Places(desktop, ArrangeFirstStart(desktop));
        for (const Place& p : all) {
            EXPECT_GE(p.at.x, c.area.left) << p.slot;
            EXPECT_GE(p.at.y, c.area.top) << p.slot;
            EXPECT_LE(p.Right(), c.area.left + c.area.width) << p.slot;
            EXPECT_LE(p.Bottom(), c.area.top + c.area.height) << p.slot;
        }
        // The shown windows keep Gather's order: the S-meter right of the main panel, the main
        // window below it (made shorter where the screen is short) with its menu bar in sight.
        const Place& main = all[SLOT_MAIN_PANEL];
        EXPECT_EQ(main.at, (PanePosition{c.area.left, c.area.top}));
        EXPECT_EQ(all[SLOT_MAIN_WINDOW].at, (PanePosition{c.area.left, main.Bottom()}));
        EXPECT_EQ(all[SLOT_MAIN_WINDOW].size.height,
                  std::min(632, c.area.top + c.area.height - main.Bottom()));
        // Its title, menu and tool bars are covered by no pane; the HF panel beside the main
        // panel may reach over their right end.
        Place bars = all[SLOT_MAIN_WINDOW];
        bars.size.height = WindowArrangement::kMainWindowBarsHeight;
        for (const Place& p : all) {
            if (c.barsFree && p.slot != SLOT_MAIN_WINDOW && p.slot != SLOT_HF_PANEL) {
                EXPECT_FALSE(p.Overlaps(bars)) << p.slot;
            }
        }
        EXPECT_EQ(all[SLOT_SMETER].at, (PanePosition{main.Right(), c.area.top}));
        // The HF panel beside the main panel: in its row, on its right.
        const Place& hf = all[SLOT_HF_PANEL];
        if (c.hfBeside) {
            EXPECT_GE(hf.at.x, main.Right());
            EXPECT_LT(hf.at.y, main.Bottom());
        }
        EXPECT_FALSE(hf.Overlaps(all[SLOT_SMETER]));
        for (const Place& a : all) {
            for (const Place& b : all) {
                if (a.slot >= b.slot) {
                    continue;
                }
                EXPECT_FALSE(a.at == b.at) << a.slot << " and " << b.slot;
                if (c.roomForAll) {
                    EXPECT_FALSE(a.Overlaps(b)) << a.slot << " and " << b.slot;
                }
            }
        }
    }
}

// The longest piece of a title bar that no other window but the main window covers.
int ClearOfTitleBar(const Place& title, const std::vector<Place>& all)
{
    std::vector<bool> covered(static_cast<std::size_t>(title.size.width), false);
    for (const Place& other : all) {
        if (other.slot == title.slot || other.slot == SLOT_MAIN_WINDOW || !other.Overlaps(title)) {
            continue;
        }
        for (int x = std::max(other.at.x, title.at.x); x < std::min(other.Right(), title.Right());
             ++x) {
            covered[static_cast<std::size_t>(x - title.at.x)] = true;
        }
    }
    int longest = 0;
    int run = 0;
    for (const bool c : covered) {
        run = c ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Where a small screen had no free place, the HF panel covered the mode pane's top row, the
// keypad's lower keys and the main window's title bar buttons, the IQ pane the keypad's title bar
// (1024 x 768), and the mode pane, FFT Control and IQ Recording covered each other (1280 x 720).
TEST(WindowArrangementTest, WhereNothingIsFreeEveryTitleBarStaysInSight)
{
    struct Case
    {
        const char* name;
        WorkArea area;
    };
    const Case cases[] = {
        {"1024 x 768", {1024, 768}},
        {"1024 x 768 with a panel at the top", {1024, 740, 0, 28}},
        {"1280 x 720", {1280, 720}},
        {"1280 x 800", {1280, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop desktop = FirstStart(c.area);
        const std::vector<Place> all = Places(desktop, ArrangeFirstStart(desktop));
        for (const Place& window : all) {
            Place title = window;
            title.size.height = desktop.titleBar;
            EXPECT_GE(title.at.y, c.area.top) << window.slot << ": on the screen";
            // The main window's title bar with its buttons and those of the windows shown on
            // a first start are covered by none of the others.
            if (desktop.visible[static_cast<unsigned>(window.slot)] != 0) {
                for (const Place& other : all) {
                    if (other.slot != window.slot && other.slot != SLOT_MAIN_WINDOW) {
                        EXPECT_FALSE(title.Overlaps(other))
                            << window.slot << "'s title bar under " << other.slot;
                    }
                }
            } else {
                // A pane's keeps a grip as long as it is high, whichever windows are shown.
                EXPECT_GE(ClearOfTitleBar(title, all), desktop.titleBar) << window.slot;
            }
        }
    }
}

// Shorter, only as far as the screen leaves a usable window; a smaller screen gets it moved.
TEST(WindowArrangementTest, AFirstStartMainWindowIsMadeShorterOnlyDownToAUsableHeight)
{
    struct Case
    {
        const char* name;
        WorkArea area;
        int height;
    };
    const Case cases[] = {
        {"room for it below the main panel: kept", {1920, 1080}, 632},
        {"just room for it: kept", {1024, 256 + 632}, 632},
        {"768 high: ends at the bottom", {1024, 768}, 512},
        {"as short as it may be",
         {1024, 256 + WindowArrangement::kMinMainWindowHeight},
         WindowArrangement::kMinMainWindowHeight},
        {"less room than that: kept, to be moved", {800, 600}, 632},
    };
    for (const Case& c : cases) {
        Desktop desktop = FirstStart(c.area);
        ArrangeFirstStart(desktop);
        EXPECT_EQ(desktop.sizes[SLOT_MAIN_WINDOW].height, c.height) << c.name;
    }
}

// Saved places are the user's: only what reaches out of the area moves, and a first start is
// the only time hidden windows are placed.
TEST(WindowArrangementTest, SavedPlacesThatFitAreKept)
{
    Desktop desktop = FirstStart({1024, 768});
    Positions places{};
    places[SLOT_MAIN_WINDOW] = PanePosition{220, 100};
    places[SLOT_MAIN_PANEL] = PanePosition{500, 600};
    places[SLOT_MODE] = PanePosition{10, 20};
    places[SLOT_HF_PANEL] = PanePosition{0, 0};
    const Positions saved = places;
    WindowArrangement(desktop.area, desktop.visible, desktop.sizes).MoveOntoArea(places);
    for (const int slot : {SLOT_MAIN_WINDOW, SLOT_MODE, SLOT_HF_PANEL}) {
        EXPECT_EQ(places[static_cast<unsigned>(slot)], saved[static_cast<unsigned>(slot)]) << slot;
    }
    EXPECT_EQ(places[SLOT_MAIN_PANEL], (PanePosition{500, 512})) << "its bottom was off";
}

// The second start brought the main window back at its default size where the first had made
// it shorter: moved up to fit, its title, menu and tool bars went under the main panel and the
// S-meter, and every later start came back there.
TEST(WindowArrangementTest, ARestoreMakesTheMainWindowShorterBeforeItMovesItUp)
{
    struct Case
    {
        const char* name;
        int savedY;
        int height;
        PanePosition expected;
        int expectedHeight;
    };
    // The first start's windows on a 1280 x 800 screen: the main panel 256 high at the top.
    const Case cases[] = {
        {"at its saved size: kept", 256, 544, {0, 256}, 544},
        {"the default size below the area: shorter, in place", 256, 632, {0, 256}, 544},
        {"no usable height there: as short as it may be, moved up",
         500,
         632,
         {0, 400},
         WindowArrangement::kMinMainWindowHeight},
    };
    for (const Case& c : cases) {
        Desktop desktop = FirstStart({1280, 800});
        desktop.Size(SLOT_MAIN_WINDOW, 804, c.height);
        Positions places{};
        places[SLOT_MAIN_PANEL] = PanePosition{0, 0};
        places[SLOT_SMETER] = PanePosition{436, 0};
        places[SLOT_MAIN_WINDOW] = PanePosition{0, c.savedY};
        WindowArrangement(desktop.area, desktop.visible, desktop.sizes)
            .Restore(places, [&desktop](int outerHeight) {
                return desktop.sizes[SLOT_MAIN_WINDOW].height = outerHeight;
            });
        EXPECT_EQ(places[SLOT_MAIN_WINDOW], c.expected) << c.name;
        EXPECT_EQ(desktop.sizes[SLOT_MAIN_WINDOW].height, c.expectedHeight) << c.name;
        EXPECT_EQ(places[SLOT_MAIN_PANEL], (PanePosition{0, 0})) << c.name;
    }
}

// The environment file keeps the main window's size as its slot's scale, five decimals a line.
TEST(WindowArrangementTest, TheMainWindowsSizeComesBackFromItsScale)
{
    const auto throughFile = [](double factor) { return std::round(factor * 1e5) / 1e5; };
    struct Case
    {
        const char* name;
        WindowArrangement::WindowSize client;
    };
    const Case cases[] = {
        {"made shorter on a first start", {800, 526}},
        {"sized by the user", {1237, 411}},
        {"as large as a large screen", {3832, 2101}},
    };
    for (const Case& c : cases) {
        const PaneScale scale = WindowArrangement::MainWindowScale(c.client);
        const std::optional<WindowArrangement::WindowSize> back =
            WindowArrangement::MainWindowClientSize(
                PaneScale{throughFile(scale.sx), throughFile(scale.sy)});
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(back->width, c.client.width) << c.name;
        EXPECT_EQ(back->height, c.client.height) << c.name;
    }
    // A file that keeps no size holds 1.0, as for the default size: the window keeps its own.
    EXPECT_FALSE(WindowArrangement::MainWindowClientSize({1.0, 1.0}));
    EXPECT_FALSE(WindowArrangement::MainWindowClientSize({0.0, 0.0})) << "no size";
}

} // namespace
