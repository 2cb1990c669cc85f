#pragma once

#include <string>
#include <utility>

class RigCore;

struct MeterPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const MeterPoint&) const = default;
};

// One paint of the S-meter as what changes between paints: where the needle ends and the three
// texts. The face, ticks and labels follow from the unit alone, so two equal pictures paint the
// same pixels.
class SMeterPicture
{
public:
    static constexpr int kWidth = 172;
    static constexpr int kHeight = 135;
    static constexpr int kFaceHeight = 115;
    static constexpr int kReadoutTop = 100;
    static constexpr MeterPoint kPivot{88, 112};
    static constexpr double kPi = 3.14159;
    static constexpr int kNeedleRadius = 85;
    static constexpr int kHubRadius = 30;
    static constexpr int kScaleRadiusX = 95;
    static constexpr int kScaleRadiusY = 81;
    static constexpr int kFirstMark = 20;
    static constexpr int kLastMark = 100;
    static constexpr int kMarkStep = 10;
    static constexpr int kDbuOffset = 113; // dBu = 113 - level
    static constexpr MeterPoint kScaleUnitAt{78, 5};
    static constexpr MeterPoint kReadoutUnitAt{100, 100};
    static constexpr MeterPoint kLevelAt{25, 100};
    // The receiver reports its level in three digits.
    static constexpr int kHighestLevel = 999;

    // The point at angle a (radians) on the ellipse of radii (rx, ry) around centre, each
    // product truncated toward zero.
    static MeterPoint PointAt(double angle, double rx, double ry, MeterPoint centre);
    static MeterPoint NeedleEnd(double needle);
    // A scale mark at v dBm: its outer and inner end.
    static std::pair<MeterPoint, MeterPoint> Mark(int v);
    static MeterPoint LabelAt(int v);
    static std::string Label(int v, bool dbu);
    static std::string ScaleUnit(bool dbu);
    // "dB" while the RF amplifier is on (attenuator settings 0, 4 and 5).
    static std::string ReadoutUnit(bool dbu, int attenuator);
    static std::string LevelText(int level, bool dbu);

    static SMeterPicture Compose(const RigCore& rig, double needle, bool dbu);

    bool dbu = false;
    MeterPoint needleEnd;
    std::string readoutUnit;
    std::string levelText;

    bool operator==(const SMeterPicture&) const = default;
};
