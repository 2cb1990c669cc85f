#pragma once

#include <QRgb>
#include <QSize>

#include <string>
#include <vector>

#include "panes/PanelLayout.h"

// One paint of a frequency panel as the list of what goes where. Composing it costs only the
// formatting of its texts, so the panel can tell cheaply whether a repaint would change a pixel.
class PanelPicture
{
public:
    enum class Symbol
    {
        Step,
        OffsetMark,
        Grip,
    };

    enum class Kind
    {
        Text,          // opaque text, top-left at (rect.left, rect.top)
        StretchedIcon, // symbol stretched into rect
        Icon,          // symbol unstretched at (rect.left, rect.top)
        RaisedEdge,    // light above and left, shadow below and right, inside rect
    };

    struct Item
    {
        Kind kind = Kind::Text;
        PanelRect rect;
        int fontHeight = 0;
        QRgb color = 0;
        Symbol symbol = Symbol::Step;
        std::string text; // UTF-8

        bool operator==(const Item&) const = default;
    };

    explicit PanelPicture(const QSize& size = QSize()) : size_(size) {}

    void AddText(int fontHeight, int x, int y, std::string text, QRgb color);
    void AddIcon(Symbol symbol, int x, int y);
    void AddStretchedIcon(Symbol symbol, const PanelRect& target);
    void AddRaisedEdge(const PanelRect& rect);

    const QSize& Size() const { return size_; }
    const std::vector<Item>& Items() const { return items_; }

    bool operator==(const PanelPicture&) const = default;

private:
    QSize size_;
    std::vector<Item> items_;
};
