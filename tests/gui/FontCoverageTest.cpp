#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>

#include "panes/MainPanelRenderer.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// Whether some installed face draws every character of the text (Qt falls back to it).
bool SomeFaceDraws(const QString& text)
{
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString& family : families) {
        const QFontMetrics metrics{QFont(family)};
        bool all = true;
        for (const char32_t c : text.toUcs4()) {
            all = all && metrics.inFontUcs4(c);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// The Japanese texts the program shows (the Antenna Program dialog's Cancel, the backup
// errors) render as glyphs, not boxes: scripts/deps.sh installs a face that has them.
TEST(FontCoverage, JapaneseTextsHaveAFace)
{
    GuiTestApp();
    for (const char* text :
         {"キャンセル", "バンク範囲エラー(00~39)", "チャンネル範囲エラー(000~049)", "重複エラー"}) {
        EXPECT_TRUE(SomeFaceDraws(QString::fromUtf8(text))) << text;
    }
}

// The main panel is laid out for Arial's widths: it takes Arial or a face of the same metrics.
TEST(FontCoverage, MainPanelReadoutUsesAnArialMetricFace)
{
    GuiTestApp();
    const QString family = QFontInfo(MainPanelRenderer::Font(20)).family();
    EXPECT_TRUE(QStringList({"Arial", "Liberation Sans", "Arimo", "Nimbus Sans"}).contains(family))
        << family.toStdString();
}

} // namespace
