/*
 * Turns meter values into pixel positions and texts. Compose gathers what varies from one paint to
 * the next, while Mark, LabelAt and Label give the parts of the scale that depend only on the
 * value and the unit. Positions go through Angle, where a smaller value lies further right, and y
 * grows downward.
 */
#include "panes/SMeterPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "panes/SMeterNeedle.h"
#include "receiver/RigCore.h"

namespace {

double Angle(double degrees160)
{
    return degrees160 / 160.0 * SMeterPicture::kPi;
}

} // namespace

MeterPoint SMeterPicture::PointAt(double angle, double rx, double ry, MeterPoint centre)
{
    return MeterPoint{centre.x + static_cast<int>(std::cos(angle) * rx),
                      centre.y - static_cast<int>(std::sin(angle) * ry)};
}

MeterPoint SMeterPicture::NeedleEnd(double needle)
{
    // The clamp holds the needle within 13 to 110, so the rest value 120 is drawn as 110. Needle
    // 63 gives 80 of 160, straight up, and ends at (88, 28): a height just under 85 is truncated
    // to 84.
    return PointAt(Angle(std::clamp(needle + 17.0, 30.0, 127.0)), kNeedleRadius, kNeedleRadius,
                   kPivot);
}

std::pair<MeterPoint, MeterPoint> SMeterPicture::Mark(int v)
{
    // Mark 20 becomes 36 of 160, or 40.5 degrees, with its outer end at (157, 51) and its inner
    // end at (139, 64).
    const double a = Angle(std::clamp(v - 4, 0, 135) + 20);
    const MeterPoint centre{kPivot.x - 3, kPivot.y - 9};
    return {PointAt(a, kScaleRadiusX, kScaleRadiusY, centre),
            PointAt(a, kScaleRadiusX * 0.75, kScaleRadiusY * 0.75, centre)};
}

MeterPoint SMeterPicture::LabelAt(int v)
{
    const double b = Angle(std::clamp(v, 0, 135) + 20);
    return MeterPoint{kPivot.x - 10 + static_cast<int>(std::cos(b) * kScaleRadiusX * 1.1),
                      kPivot.y - 5 - static_cast<int>(std::sin(b) * kScaleRadiusY * 1.1)};
}

std::string SMeterPicture::Label(int v, bool dbu)
{
    char text[16];
    if (dbu) {
        std::snprintf(text, sizeof text, "  %d", kDbuOffset - v);
    } else {
        std::snprintf(text, sizeof text, "-%d", v);
    }
    return text;
}

std::string SMeterPicture::ScaleUnit(bool dbu)
{
    return dbu ? "dBu" : "dBm";
}

std::string SMeterPicture::ReadoutUnit(bool dbu, int attenuator)
{
    if (attenuator == 0 || attenuator == 4 || attenuator == 5) {
        return "dB";
    }
    return ScaleUnit(dbu);
}

std::string SMeterPicture::LevelText(int level, bool dbu)
{
    char text[16];
    if (dbu) {
        // The padding keeps the width steady: level 73 gives "  40" and level 120 gives "  -7".
        std::snprintf(text, sizeof text, " %3d", kDbuOffset - level);
    } else {
        std::snprintf(text, sizeof text, "-%3d", level);
    }
    return text;
}

SMeterPicture SMeterPicture::Compose(const RigCore& rig, double needle, bool dbu)
{
    const int attenuator = SMeterNeedle::MainBandInUse(rig) ? rig.State().mainBand.attenuator
                                                            : rig.State().hfBand.attenuator;
    SMeterPicture picture;
    picture.dbu = dbu;
    picture.needleEnd = NeedleEnd(needle);
    picture.readoutUnit = ReadoutUnit(dbu, attenuator);
    // The number is the receiver's present level, while the needle may still lag behind it.
    picture.levelText = LevelText(rig.State().level.sLevel, dbu);
    return picture;
}
