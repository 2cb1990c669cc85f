#include "receiver/RigStatePreset.h"
#include "tests/receiver/SettingsFixture.h"

namespace settings_test {
namespace {

// The band scope's span, its bounds and the shift by a tenth of it, on the stand-in receiver.
class BandScopeSpanTest : public SettingsFixture
{
};

TEST_F(BandScopeSpanTest, BandScopeSpanCommands)
{
    const std::vector<SettingCase> cases = {
        {"bounds in VFO state",
         {},
         [&] { return rig_->BandScope().GetBounds(); },
         kBounds,
         [&] {
             EXPECT_EQ(rig_->State().bandScope.spanText, "0001.000000");
             EXPECT_EQ(rig_->State().bandScope.endText, "0145.500000");
             EXPECT_EQ(rig_->State().bandScope.startText, "0144.500000");
             EXPECT_EQ(rig_->State().bandScope.centreText, "0145.000000");
         }},
        {"bounds outside VFO state",
         [&] { SetState(STATE_MEMORY); },
         [&] { return rig_->BandScope().GetBounds(); },
         {},
         {}},
        {"span set",
         {},
         [&] { return rig_->BandScope().SetSpan(2.0); },
         Then({"FP0002.000000\r"}, kBounds),
         [&] {
             EXPECT_EQ(rig_->State().bandScope.spanText, "0002.000000");
             EXPECT_EQ(rig_->State().bandScope.startText, "0144.000000");
         }},
        {"span read", {}, [&] { return rig_->BandScope().GetSpan() == 1.0; }, {"FP\r"}, {}},
        {"span reply one byte short",
         [&] { Fault(SimFaultKind::Short, "FP", 1); },
         [&] { return !rig_->BandScope().GetBounds(); },
         {"FP\r"},
         [&] { EXPECT_EQ(rig_->State().bandScope.endText, "0145.000000"); }},
        {"upper edge asked once more",
         [&] { Fault(SimFaultKind::Short, "EF", 1, 1); },
         [&] { return rig_->BandScope().GetBounds(); },
         {"FP\r", "EF\r", "EF\r", "CF\r"},
         [&] { EXPECT_EQ(rig_->State().bandScope.startText, "0144.500000"); }},
        {"upper edge unanswered twice",
         [&] { Fault(SimFaultKind::Silent, "EF"); },
         [&] { return !rig_->BandScope().GetBounds(); },
         {"FP\r", "EF\r", "EF\r"},
         {}},
        {"centre unanswered keeps the upper edge's bytes",
         [&] { Fault(SimFaultKind::Silent, "CF"); }, [&] { return rig_->BandScope().GetBounds(); },
         kBounds, [&] { EXPECT_EQ(rig_->State().bandScope.centreText, "0145.500000"); }},
    };
    RunCases(cases);
}

// The band scope's shift tunes a tenth of the displayed span away from the centre the receiver
// reported, whatever the main frequency is.
TEST_F(BandScopeSpanTest, BandScopeShiftTunesATenthOfTheSpan)
{
    const auto span = [&] {
        RigState& state = RigStatePreset::Of(*rig_);
        state.bandScope.startText = "0144.000000";
        state.bandScope.endText = "0146.000000";
        state.bandScope.centreText = "0145.000000";
        state.mainBand.frequencyText = "0145.012500";
    };
    const std::vector<SettingCase> cases = {
        {"up", span, [&] { return rig_->BandScope().TuneByTenthOfSpan(1); },
         Then({"RF0145.200000\r"}, kBounds),
         [&] { EXPECT_EQ(rig_->State().mainBand.frequencyText, "0145.200000"); }},
        {"down", span, [&] { return rig_->BandScope().TuneByTenthOfSpan(-1); },
         Then({"RF0144.800000\r"}, kBounds),
         [&] { EXPECT_EQ(rig_->State().mainBand.frequencyText, "0144.800000"); }},
    };
    RunCases(cases);
}

// A span reply that does not read as a plain number above 0 is refused where it is read: the
// band scope keeps the span it had, so no pixel arithmetic ever meets an infinite or empty span.
TEST_F(BandScopeSpanTest, SpanRepliesThatAreNoFiniteNumberAboveZeroAreRefused)
{
    for (const char* reply : {"FP1e999999999 \r\n", "FP1e-300      \r\n", "FPinf         \r\n",
                              "FP0000.000000 \r\n", "FP-001.000000 \r\n"}) {
        SCOPED_TRACE(SimTrafficLog::Escape(reply));
        Fresh();
        Sim([&](SimReceiver& rx) {
            rx.Commands().Add(
                "FP", [reply](SimReceiver&, const SimCommand&) { return SimReply::Bytes(reply); });
        });
        RigStatePreset::Of(*rig_).bandScope.spanText = "0001.000000";
        for (const auto& [centre, mhz] : {std::pair{"0000.040000", 0.04}, {"0145.000000", 145.0}}) {
            RigStatePreset::Of(*rig_).mainBand.frequencyText = centre;
            ClearLog();
            EXPECT_FALSE(rig_->BandScope().GetBounds());
            EXPECT_EQ(Received(), Escaped({"FP\r"}));
            EXPECT_EQ(rig_->BandScope().GetSpan(), 1.0);
            EXPECT_EQ(rig_->State().bandScope.spanText, "0001.000000");
            EXPECT_EQ(rig_->BandScope().FrequencyToPixel(mhz), 320);
        }
    }
}

} // namespace
} // namespace settings_test
