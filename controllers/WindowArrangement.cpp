#include "controllers/WindowArrangement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "data/PaneSlot.h"

namespace {

// The control panes' column, in order; slots 11 to 14 have no window and are normally hidden.
constexpr int kColumnSlots[] = {
    SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION, SLOT_IQ, 11, 12, 13, 14};
// The panes of the fallback row, in order.
constexpr int kRowSlots[] = {SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION,
                             SLOT_KEYPAD};
// The windows that have places of their own: the main window, the two panels and the panes.
constexpr int kLastWindowSlot = SLOT_IQ;
// The order in which hidden windows find a free place on a first start.
constexpr int kApartSlots[] = {SLOT_HF_PANEL, SLOT_MODE,   SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL,
                               SLOT_OPTION,   SLOT_KEYPAD, SLOT_SMETER,    SLOT_SD_CARD,
                               SLOT_IQ};

} // namespace

WindowArrangement::WindowArrangement(WorkArea area, const Flags& visible, const Sizes& sizes,
                                     int titleBarHeight)
    : area_(area), visible_(visible), sizes_(sizes), titleBarHeight_(titleBarHeight)
{
}

void WindowArrangement::PlaceInColumn(int slot, int& x, int& y, PanePosition& place) const
{
    const WindowSize& size = Size(slot);
    if (y + size.height > area_.height) {
        if (x + size.width < area_.width) {
            x += kColumnStep;
        }
        y = 0;
    }
    place = PanePosition{x, y};
    y += size.height;
}

PanePosition WindowArrangement::PlaceAtTop(int slot, int& right) const
{
    const WindowSize& size = Size(slot);
    if (size.height > area_.height && right + size.width < area_.width) {
        right += kColumnStep;
    }
    return PanePosition{right, 0};
}

WindowArrangement::WindowSize WindowArrangement::OuterSize(WindowSize client, WindowSize frame,
                                                           WindowSize mainFrameExtra)
{
    if (frame.width != client.width || frame.height != client.height) {
        return frame;
    }
    return WindowSize{client.width + mainFrameExtra.width, client.height + mainFrameExtra.height};
}

bool WindowArrangement::Gather(Positions& positions) const
{
    const auto at = [&positions](int slot) -> PanePosition& {
        return positions[static_cast<unsigned>(slot)];
    };

    int x = 0;
    int y = 0;
    int right = 0;
    for (const int slot : kColumnSlots) {
        if (Visible(slot)) {
            PlaceInColumn(slot, x, y, at(slot));
            right = at(slot).x + Size(slot).width;
        }
    }

    // The main window goes below the main panel, or to the corner when it fits nowhere else.
    int fx = 0;
    int fy = 0;
    if (Visible(SLOT_MAIN_PANEL)) {
        at(SLOT_MAIN_PANEL) = PlaceAtTop(SLOT_MAIN_PANEL, right);
        fx = right;
        fy = Size(SLOT_MAIN_PANEL).height;
        right += Size(SLOT_MAIN_PANEL).width;
    }
    const auto placeMainWindow = [&] {
        const WindowSize& frame = Size(SLOT_MAIN_WINDOW);
        if (fy + frame.height >= area_.height && fx + frame.width >= area_.width) {
            fx = 0;
            fy = 0;
        }
        at(SLOT_MAIN_WINDOW) = PanePosition{fx, fy};
    };

    if (visible_[SLOT_HF_PANEL] == 1) {
        at(SLOT_HF_PANEL) = PlaceAtTop(SLOT_HF_PANEL, right);
        placeMainWindow();
        // The keypad and the S-meter form a column right of the main window.
        int cx = fx + Size(SLOT_MAIN_WINDOW).width;
        int cy = fy;
        for (const int slot : {SLOT_KEYPAD, SLOT_SMETER}) {
            if (Visible(slot)) {
                PlaceInColumn(slot, cx, cy, at(slot));
            }
        }
    } else {
        if (Visible(SLOT_KEYPAD)) {
            at(SLOT_KEYPAD) = PlaceAtTop(SLOT_KEYPAD, right);
            right += Size(SLOT_KEYPAD).width;
        }
        if (Visible(SLOT_SMETER)) {
            at(SLOT_SMETER) = PlaceAtTop(SLOT_SMETER, right);
        }
        placeMainWindow();
    }

    if (RunsOffRight(positions)) {
        StackInWorkArea(positions);
        return true;
    }
    return false;
}

bool WindowArrangement::RunsOffRight(const Positions& positions) const
{
    // Hidden windows count with the places they already had.
    for (int slot = SLOT_MAIN_WINDOW; slot <= kLastWindowSlot; ++slot) {
        if (positions[static_cast<unsigned>(slot)].x + Size(slot).width > area_.width) {
            return true;
        }
    }
    return false;
}

void WindowArrangement::StackInWorkArea(Positions& positions) const
{
    int shown = 0;
    int total = 0;
    for (const int slot : kRowSlots) {
        if (Visible(slot)) {
            ++shown;
            total += Size(slot).width;
        }
    }
    // total > width implies at least one pane is shown.
    const int step = total > area_.width ? area_.width / shown : Size(SLOT_MODE).width;
    int x = 0;
    for (const int slot : kRowSlots) {
        if (Visible(slot)) {
            positions[static_cast<unsigned>(slot)] = PanePosition{x, 0};
            x += step;
        }
    }
    const WindowSize& panel = Size(SLOT_MAIN_PANEL);
    positions[SLOT_MAIN_PANEL] = PanePosition{0, 0};
    positions[SLOT_HF_PANEL] = PanePosition{panel.width, 0};
    positions[SLOT_MAIN_WINDOW] = PanePosition{0, panel.height};
    positions[SLOT_SMETER] = PanePosition{Size(SLOT_MAIN_WINDOW).width, panel.height};
}

PanePosition WindowArrangement::MoveOntoArea(PanePosition place, WindowSize size, WorkArea area)
{
    const auto onto = [](int at, int length, int start, int extent) {
        // The far edge first, then the near one: the near edge wins when the window is larger.
        at = std::min(at, start + extent - length);
        return std::max(at, start);
    };
    return PanePosition{onto(place.x, size.width, area.left, area.width),
                        onto(place.y, size.height, area.top, area.height)};
}

void WindowArrangement::Arrange(Positions& positions, bool firstStart,
                                const std::function<int(int outerHeight)>& resizeMainWindow)
{
    Gather(positions);
    MoveOntoArea(positions);
    if (!firstStart) {
        return;
    }
    ShortenMainWindow(FitMainWindowBelowPanel(positions), resizeMainWindow);
    MoveOntoArea(positions);
    PlaceHiddenApart(positions);
}

void WindowArrangement::Restore(Positions& positions,
                                const std::function<int(int outerHeight)>& resizeMainWindow)
{
    ShortenMainWindow(MainWindowHeightInArea(positions), resizeMainWindow);
    MoveOntoArea(positions);
}

void WindowArrangement::ShortenMainWindow(
    int height, const std::function<int(int outerHeight)>& resizeMainWindow)
{
    WindowSize& main = sizes_[SLOT_MAIN_WINDOW];
    if (height < main.height) {
        main.height = resizeMainWindow(height);
    }
}

int WindowArrangement::MainWindowHeightInArea(const Positions& positions) const
{
    const int height = Size(SLOT_MAIN_WINDOW).height;
    if (NoArea()) {
        return height;
    }
    const int room = area_.top + area_.height - positions[SLOT_MAIN_WINDOW].y;
    return room < height ? std::max(room, kMinMainWindowHeight) : height;
}

PaneScale WindowArrangement::MainWindowScale(WindowSize client)
{
    return PaneScale{static_cast<double>(client.width) / kMainWindowSize.width,
                     static_cast<double>(client.height) / kMainWindowSize.height};
}

std::optional<WindowArrangement::WindowSize>
WindowArrangement::MainWindowClientSize(PaneScale scale)
{
    const auto length = [](double factor, int length) {
        return static_cast<int>(std::round(factor * length));
    };
    const WindowSize size{length(scale.sx, kMainWindowSize.width),
                          length(scale.sy, kMainWindowSize.height)};
    // Less than a pixel is no size of a window.
    if ((scale.sx == 1.0 && scale.sy == 1.0) || size.width < 1 || size.height < 1) {
        return std::nullopt;
    }
    return size;
}

int WindowArrangement::FitMainWindowBelowPanel(Positions& positions) const
{
    const int height = Size(SLOT_MAIN_WINDOW).height;
    if (NoArea() || !Visible(SLOT_MAIN_PANEL)) {
        return height;
    }
    PanePosition& place = positions[SLOT_MAIN_WINDOW];
    const Box panel = BoxOf(SLOT_MAIN_PANEL, positions[SLOT_MAIN_PANEL]);
    const int room = area_.top + area_.height - panel.bottom;
    if (!BoxOf(SLOT_MAIN_WINDOW, place).Overlaps(panel) || room < kMinMainWindowHeight) {
        return height;
    }
    place.y = panel.bottom;
    return std::min(height, room);
}

void WindowArrangement::MoveOntoArea(Positions& positions) const
{
    if (NoArea()) {
        return;
    }
    for (int slot = SLOT_MAIN_WINDOW; slot <= kLastWindowSlot; ++slot) {
        PanePosition& place = positions[static_cast<unsigned>(slot)];
        place = MoveOntoArea(place, Size(slot), area_);
    }
}

bool WindowArrangement::Box::Overlaps(const Box& other) const
{
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

WindowArrangement::Box WindowArrangement::BoxOf(int slot, PanePosition place) const
{
    return Box{place.x, place.y, place.x + Size(slot).width, place.y + Size(slot).height};
}

long WindowArrangement::Box::Overlap(const Box& other) const
{
    if (!Overlaps(other)) {
        return 0;
    }
    return static_cast<long>(std::min(right, other.right) - std::max(left, other.left)) *
           (std::min(bottom, other.bottom) - std::max(top, other.top));
}

bool WindowArrangement::LeastCovering(int slot, const Covering& boxes, PanePosition& place,
                                      TitleRule* kept, const Box* rows) const
{
    const int right = area_.left + area_.width;
    const int bottom = area_.top + area_.height;
    // Beside a window, or against an edge of the area.
    std::vector<int> xs{area_.left, right - Size(slot).width};
    std::vector<int> ys{area_.top, bottom - Size(slot).height};
    for (const std::vector<Box>* group : {&boxes.shown, &boxes.placed, &boxes.mainWindow}) {
        for (const Box& box : *group) {
            xs.push_back(box.right);
            ys.push_back(box.bottom);
        }
    }
    const auto covered = [](const Box& box, const std::vector<Box>& group) {
        long pixels = 0;
        for (const Box& other : group) {
            pixels += box.Overlap(other);
        }
        return pixels;
    };
    const PanePosition before = place;
    std::optional<long> least;
    const auto search = [&](std::vector<int> lefts, std::vector<int> tops, TitleRule rule) {
        std::sort(lefts.begin(), lefts.end());
        std::sort(tops.begin(), tops.end());
        for (const int y : tops) {
            for (const int x : lefts) {
                const Box box = BoxOf(slot, PanePosition{x, y});
                if (x < area_.left || y < area_.top || box.right > right || box.bottom > bottom) {
                    continue;
                }
                if (rows != nullptr && (x < rows->left || y < rows->top || y >= rows->bottom)) {
                    continue;
                }
                if (!KeepsTitleBars(box, boxes, rule)) {
                    continue;
                }
                const long cover = boxes.weights[0] * covered(box, boxes.shown) +
                                   boxes.weights[1] * covered(box, boxes.placed) +
                                   boxes.weights[2] * covered(box, boxes.mainWindow);
                if (!least || cover < *least) {
                    least = cover;
                    place = PanePosition{x, y};
                }
            }
        }
    };
    search(xs, ys, TitleRule::Whole);
    if (least == 0L) {
        return true;
    }
    if (rows != nullptr) {
        // In the rows only where it covers no window on the screen.
        if (least && *least < boxes.weights[0]) {
            return true;
        }
        place = before;
        return false;
    }
    // Nothing free: also below a title bar, and in line with a window, as windows cascade.
    const int grip = TitleGrip(Size(slot).width, TitleRule::Whole);
    for (const std::vector<Box>* group : {&boxes.mainWindow, &boxes.titled, &boxes.placed}) {
        for (const Box& window : *group) {
            // In line with it, or reaching over it all but the grip of the title bar, or
            // leaving it a grip of one title bar at either end.
            const int width = Size(slot).width;
            xs.insert(xs.end(),
                      {window.left, window.right - (width - grip), window.left - grip,
                       window.left + titleBarHeight_, window.right - titleBarHeight_ - width});
            ys.push_back(TitleBarOf(window).bottom);
        }
    }
    // Each rule gives way to the next only where no place keeps it.
    for (const TitleRule rule :
         {TitleRule::Whole, TitleRule::ShortGrip, TitleRule::PanesGripped, TitleRule::None}) {
        search(xs, ys, rule);
        if (least) {
            if (kept != nullptr) {
                *kept = rule;
            }
            return true;
        }
    }
    return false;
}

int WindowArrangement::TitleGrip(int width, TitleRule rule) const
{
    const int bars = rule == TitleRule::Whole ? kTitleGripBars : 1;
    return std::min(width, bars * titleBarHeight_);
}

WindowArrangement::Box WindowArrangement::TitleBarOf(const Box& window) const
{
    return Box{window.left, window.top, window.right,
               std::min(window.bottom, window.top + titleBarHeight_)};
}

int WindowArrangement::FreeTitleLength(const Box& title, const std::vector<const Box*>& others)
{
    std::vector<std::pair<int, int>> covered;
    for (const Box* other : others) {
        if (other->Overlaps(title)) {
            covered.emplace_back(std::max(other->left, title.left),
                                 std::min(other->right, title.right));
        }
    }
    std::sort(covered.begin(), covered.end());
    int longest = 0;
    int from = title.left;
    for (const auto& [left, right] : covered) {
        longest = std::max(longest, left - from);
        from = std::max(from, right);
    }
    return std::max(longest, title.right - from);
}

bool WindowArrangement::KeepsTitleBars(const Box& box, const Covering& boxes, TitleRule rule) const
{
    if (titleBarHeight_ <= 0 || rule == TitleRule::None) {
        return true;
    }
    const auto coversTitleBar = [&](const std::vector<Box>& group) {
        return std::ranges::any_of(
            group, [&](const Box& window) { return box.Overlaps(TitleBarOf(window)); });
    };
    if (coversTitleBar(boxes.mainWindow) || coversTitleBar(boxes.titled)) {
        return false;
    }
    // The windows a title bar may lie under, but the main window.
    std::vector<const Box*> windows;
    for (const std::vector<Box>* group : {&boxes.titled, &boxes.placed}) {
        for (const Box& window : *group) {
            windows.push_back(&window);
        }
    }
    const auto gripped = [&](const Box& window) {
        const Box title = TitleBarOf(window);
        return FreeTitleLength(title, windows) >= TitleGrip(title.right - title.left, rule);
    };
    if (rule == TitleRule::PanesGripped) {
        // Each pane placed before keeps its grip with this one over it.
        for (const Box& pane : boxes.placed) {
            std::vector<const Box*> over{&box};
            for (const Box* window : windows) {
                if (window != &pane) {
                    over.push_back(window);
                }
            }
            const Box title = TitleBarOf(pane);
            if (FreeTitleLength(title, over) < TitleGrip(title.right - title.left, rule)) {
                return false;
            }
        }
    } else if (coversTitleBar(boxes.placed)) {
        return false;
    }
    return gripped(box);
}

void WindowArrangement::PlaceHiddenApart(Positions& positions) const
{
    if (NoArea()) {
        return;
    }
    Covering boxes;
    for (int slot = SLOT_MAIN_WINDOW; slot <= kLastWindowSlot; ++slot) {
        if (Visible(slot)) {
            const Box box = BoxOf(slot, positions[static_cast<unsigned>(slot)]);
            (slot == SLOT_MAIN_WINDOW ? boxes.mainWindow : boxes.shown).push_back(box);
            if (slot != SLOT_MAIN_WINDOW) {
                boxes.titled.push_back(box);
            }
        }
    }
    // The HF panel beside the main panel: right of it, starting in its rows, over no pane on
    // the screen where the main window can give way.
    std::optional<Box> besidePanel;
    if (Visible(SLOT_MAIN_PANEL)) {
        const Box panel = BoxOf(SLOT_MAIN_PANEL, positions[SLOT_MAIN_PANEL]);
        besidePanel = Box{panel.right, panel.top, area_.left + area_.width, panel.bottom};
    }
    boxes.weights = {static_cast<long>(area_.width) * area_.height + 1, 0, 1};
    // The main window's bars count as on the screen for the panes that come after it.
    Covering others = boxes;
    others.weights = {4, 2, 1};
    for (const Box& window : boxes.mainWindow) {
        others.shown.push_back(Box{window.left, window.top, window.right,
                                   std::min(window.bottom, window.top + kMainWindowBarsHeight)});
    }
    std::vector<int> order;
    for (const int slot : kApartSlots) {
        if (Visible(slot)) {
            continue;
        }
        if (slot == SLOT_HF_PANEL && besidePanel &&
            LeastCovering(slot, boxes, positions[SLOT_HF_PANEL], nullptr, &*besidePanel)) {
            others.placed.push_back(BoxOf(slot, positions[SLOT_HF_PANEL]));
        } else {
            order.push_back(slot);
        }
    }
    // An HF panel that found no room beside the main panel comes last, so that it does not take
    // the control panes' room below the main window's bars.
    if (!order.empty() && order.front() == SLOT_HF_PANEL && besidePanel) {
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    // One window placed first may take the room the others needed to keep the title bars in
    // sight: where this order has to give way on them, the largest first may not.
    std::vector<int> largestFirst = order;
    std::ranges::stable_sort(largestFirst, [this](int a, int b) {
        return static_cast<long>(Size(a).width) * Size(a).height >
               static_cast<long>(Size(b).width) * Size(b).height;
    });
    std::optional<std::pair<TitleRule, Positions>> best;
    for (const std::vector<int>* tried : {&order, &largestFirst}) {
        Positions places = positions;
        Covering covering = others;
        TitleRule worst = TitleRule::Whole;
        for (const int slot : *tried) {
            PanePosition& place = places[static_cast<unsigned>(slot)];
            TitleRule kept = TitleRule::Whole;
            if (!LeastCovering(slot, covering, place, &kept)) {
                place = MoveOntoArea(place, Size(slot), area_); // larger than the area
                kept = TitleRule::None;
            }
            worst = std::max(worst, kept);
            covering.placed.push_back(BoxOf(slot, place));
        }
        if (!best || worst < best->first) {
            best.emplace(worst, places);
        }
        if (worst == TitleRule::Whole) {
            break; // no order keeps more
        }
    }
    positions = best->second;
}
