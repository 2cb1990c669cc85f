#include "panes/HfPanel.h"

#include <QFont>
#include <QHideEvent>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>

#include "receiver/RigCore.h"

HfPanel::HfPanel() : MainPanel(QString::fromLatin1(kHfTitle), PanelSide::kHf)
{
    setWindowIcon(Icon());
}

QIcon HfPanel::Icon()
{
    // The panel in small: "HF" in the state colour on black, a frequency bar below.
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = MainPanelRenderer::Font(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(MainPanelRenderer::kGreen);
    p.drawText(QRect(0, 2, kSize, 20), Qt::AlignCenter, QStringLiteral("HF"));
    p.fillRect(QRect(4, 24, kSize - 8, 4), MainPanelRenderer::kOrange);
    p.end();
    return QIcon(pixmap);
}

void HfPanel::OnCancel()
{
    if (Context() != nullptr) {
        Context()->PostCommand(ID_DUAL_BAND_TOGGLE);
    }
}

void HfPanel::showEvent(QShowEvent* event)
{
    MainPanel::showEvent(event);
    // Restoring the window from its icon is no request for dual-band operation.
    if (event->spontaneous() || Context() == nullptr) {
        return;
    }
    Guarded([&] {
        RigCore& rig = Context()->Rig();
        rig.Tuning().SetDualBand(true);
        rig.Tuning().SelectDualBandSide(Side().bandSide);
    });
}

void HfPanel::hideEvent(QHideEvent* event)
{
    MainPanel::hideEvent(event);
    // Nor is minimising it a request to leave.
    if (event->spontaneous() || Context() == nullptr) {
        return;
    }
    Guarded([&] { Context()->Rig().Tuning().SetDualBand(false); });
}
