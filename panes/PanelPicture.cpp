/*
 * Collects the parts of one paint in the order they are added. That order counts in the comparison
 * of two pictures, and fields a kind does not use keep their defaults, so they cannot make equal
 * paints differ.
 */
#include "panes/PanelPicture.h"

#include <utility>

void PanelPicture::AddText(int fontHeight, int x, int y, std::string text, QRgb color)
{
    Item item;
    item.kind = Kind::Text;
    // Only the top-left corner matters for text.
    item.rect = PanelRect{x, y, x, y};
    item.fontHeight = fontHeight;
    item.color = color;
    item.text = std::move(text);
    items_.push_back(std::move(item));
}

void PanelPicture::AddIcon(Symbol symbol, int x, int y)
{
    Item item;
    item.kind = Kind::Icon;
    item.rect = PanelRect{x, y, x, y};
    item.symbol = symbol;
    items_.push_back(std::move(item));
}

void PanelPicture::AddStretchedIcon(Symbol symbol, const PanelRect& target)
{
    Item item;
    item.kind = Kind::StretchedIcon;
    item.rect = target;
    item.symbol = symbol;
    items_.push_back(std::move(item));
}

void PanelPicture::AddRaisedEdge(const PanelRect& rect)
{
    Item item;
    item.kind = Kind::RaisedEdge;
    item.rect = rect;
    items_.push_back(std::move(item));
}
