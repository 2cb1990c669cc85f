#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "controllers/LineInRecorder.h"
#include "controllers/WavFileWriter.h"
#include "platform/audio/ConstantLineIn.h"
#include "platform/audio/SecondBuffer.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A sound card the test plays: bytes go in through the same one-second gathering the real
// source uses, on the test's own thread.
class ManualLineIn : public LineInSource
{
public:
    bool Open(int device, Sink sink) override
    {
        if (device == 5) {
            return false;
        }
        sink_ = std::move(sink);
        return true;
    }
    void Close() override
    {
        sink_ = nullptr;
        buffer_.Clear();
    }
    bool IsOpen() const override { return sink_ != nullptr; }
    std::vector<LineInDevice> ListDevices() override { return {{0, "Manual"}}; }

    void Play(std::size_t n, unsigned char value)
    {
        const Bytes bytes(n, value);
        buffer_.Append(bytes.data(), bytes.size(), sink_);
    }

private:
    Sink sink_;
    SecondBuffer buffer_;
};

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t U32At(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The 46 header bytes of an 8000 Hz 8-bit mono file with dataBytes of samples.
Bytes ExpectedHeader(std::uint32_t riffSize, std::uint32_t dataBytes)
{
    const auto le = [](std::uint32_t v) {
        return Bytes{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                     static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    };
    Bytes h = {'R', 'I', 'F', 'F'};
    const Bytes riff = le(riffSize);
    h.insert(h.end(), riff.begin(), riff.end());
    const Bytes fixed = {'W', 'A', 'V', 'E', 'f',  'm',  't', ' ', 18,   0,    0, 0,
                         1,   0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0,
                         1,   0,   8,   0,   0,    0,    'd', 'a', 't',  'a'};
    h.insert(h.end(), fixed.begin(), fixed.end());
    const Bytes data = le(dataBytes);
    h.insert(h.end(), data.begin(), data.end());
    return h;
}

} // namespace

TEST(LineInRecorderTest, FileHoldsTheWholeSecondsCapturedWhileItWasOpen)
{
    struct Case
    {
        const char* name;
        std::size_t played; // bytes captured while the file is open
        std::uint32_t riffSize;
        std::uint32_t dataBytes;
    };
    const Case cases[] = {
        {"none", 0, 38, 0},
        {"partial second only", 7999, 38, 0},
        {"one second", 8000, 8038, 8000},
        {"three seconds and a half", 28000, 24038, 24000},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<ManualLineIn>();
        ManualLineIn& line = *owned;
        LineInRecorder recorder(std::move(owned));
        ASSERT_TRUE(recorder.Open(-1));
        line.Play(3000, 0x11); // before the file: counted toward no file
        const std::string path = temp.File(std::string(c.name) + ".wav");
        ASSERT_TRUE(recorder.BeginFile(path));
        EXPECT_EQ(recorder.RecordedSeconds(), 0);
        // The buffer in progress at BeginFile goes into the file once it is complete.
        line.Play(5000, 0x11);
        line.Play(c.played, 0x80);
        const int seconds = recorder.RecordedSeconds();
        recorder.EndFile();
        line.Play(8000, 0x22); // after the file: counted, not written

        const Bytes file = ReadFile(path);
        ASSERT_GE(file.size(), WavFileWriter::kHeaderSize);
        const std::uint32_t dataBytes = c.dataBytes + 8000; // plus the second in progress
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 46),
                  ExpectedHeader(c.riffSize + 8000, dataBytes));
        EXPECT_EQ(file.size(), WavFileWriter::kHeaderSize + dataBytes);
        EXPECT_EQ(seconds, static_cast<int>(dataBytes / 8000));
        EXPECT_EQ(recorder.RecordedSeconds(), seconds + 1);
        EXPECT_EQ(file[46], 0x11);
        EXPECT_EQ(file[46 + 3000], 0x11);
        EXPECT_EQ(file.back(), dataBytes > 8000 ? 0x80 : 0x11);
    }
}

TEST(LineInRecorderTest, HeaderBytesForZeroOneAndManySeconds)
{
    const auto none = WavFileWriter::Header(0);
    EXPECT_EQ(Bytes(none.begin(), none.end()), ExpectedHeader(38, 0));
    const auto one = WavFileWriter::Header(8000);
    EXPECT_EQ(Bytes(one.begin(), one.end()), ExpectedHeader(8038, 8000));
    const auto many = WavFileWriter::Header(3600u * 8000u);
    EXPECT_EQ(Bytes(many.begin(), many.end()), ExpectedHeader(28800038, 28800000));

    // An odd data chunk is padded, and the RIFF size counts the pad byte.
    TempFolder temp;
    WavFileWriter writer;
    ASSERT_TRUE(writer.Create(temp.File("odd.wav")));
    const Bytes three(3, 0x55);
    ASSERT_TRUE(writer.Write(three.data(), three.size()));
    ASSERT_TRUE(writer.Finish());
    const Bytes file = ReadFile(temp.File("odd.wav"));
    ASSERT_EQ(file.size(), 46u + 4u);
    EXPECT_EQ(U32At(file, 4), 42u);
    EXPECT_EQ(U32At(file, 42), 3u);
}

TEST(LineInRecorderTest, StateAndSecondsCountThroughARecording)
{
    auto owned = std::make_unique<ManualLineIn>();
    ManualLineIn& line = *owned;
    LineInRecorder recorder(std::move(owned));
    EXPECT_EQ(recorder.State(), 0);
    EXPECT_FALSE(recorder.Open(5));
    EXPECT_EQ(recorder.State(), 0);
    ASSERT_TRUE(recorder.Open(0));
    EXPECT_EQ(recorder.State(), 2);
    EXPECT_EQ(recorder.Device(), 0);

    line.Play(16000, 0); // counted without a file
    EXPECT_EQ(recorder.RecordedSeconds(), 2);

    // A file that cannot be created: nothing is written, yet the count starts again, so the
    // recording's length comes out right.
    TempFolder temp;
    EXPECT_FALSE(recorder.BeginFile(temp.File("missing/folder.wav")));
    EXPECT_EQ(recorder.State(), 2);
    EXPECT_EQ(recorder.RecordedSeconds(), 0);
    line.Play(8000, 0);
    EXPECT_EQ(recorder.RecordedSeconds(), 1);
    recorder.EndFile(); // no file: nothing to do
    EXPECT_EQ(recorder.RecordedSeconds(), 1);
    recorder.ResetSeconds();
    EXPECT_EQ(recorder.RecordedSeconds(), 0);

    ASSERT_TRUE(recorder.BeginFile(temp.File("a.wav")));
    EXPECT_EQ(recorder.State(), 3);
    // Shutdown order: capture stops first, then the file is finished.
    recorder.Close();
    EXPECT_EQ(recorder.State(), 1);
    recorder.EndFile();
    EXPECT_EQ(recorder.State(), 0);
    EXPECT_EQ(ReadFile(temp.File("a.wav")).size(), 46u);
}

TEST(LineInRecorderTest, WavFileNameFromFrequencyAndLocalTime)
{
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(LineInRecorder::MakeWavFileName("0145.000000", t), "0145_000000-20240305070809.wav");
    EXPECT_EQ(LineInRecorder::MakeWavFileName("1300.125000", t), "1300_125000-20240305070809.wav");
    // Whatever the text holds, the name stays inside the working folder.
    EXPECT_EQ(LineInRecorder::MakeWavFileName("../x/..\n", t), ".._x_.._-20240305070809.wav");
}

TEST(LineInRecorderTest, TestSourceSettingIsReadStrictly)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
        int ms;
    };
    const Case cases[] = {
        {"128", true, 128, 1000}, {"0,5", true, 0, 5}, {"255,1000", true, 255, 1000},
        {"256", false, 0, 0},     {"-1", false, 0, 0}, {"12,", false, 0, 0},
        {"12,0", false, 0, 0},    {"x", false, 0, 0},  {"", false, 0, 0},
        {"7 ", false, 0, 0},
    };
    for (const Case& c : cases) {
        unsigned char value = 0;
        std::chrono::milliseconds period{};
        EXPECT_EQ(ConstantLineIn::ParseSetting(c.text, value, period), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(period.count(), c.ms) << c.text;
        }
    }
}

// The environment's test source runs on its own thread: seconds keep coming while this thread
// is busy, and files begun and ended at any moment hold whole seconds of its constant byte.
TEST(LineInRecorderTest, TestSourceFromTheEnvironmentFillsFilesWhileTheCallerIsBlocked)
{
    ::setenv(LineInSource::kTestSourceVariable, "77,1", 1);
    auto source = LineInSource::Create();
    ::unsetenv(LineInSource::kTestSourceVariable);
    ASSERT_NE(dynamic_cast<ConstantLineIn*>(source.get()), nullptr);
    EXPECT_EQ(source->ListDevices().size(), 2u);

    LineInRecorder recorder(std::move(source));
    EXPECT_FALSE(recorder.Open(ConstantLineIn::kRefusingDevice));
    ASSERT_TRUE(recorder.Open(-1));
    // This thread only waits; the seconds come in regardless.
    EXPECT_TRUE(WaitFor([&] { return recorder.RecordedSeconds() > 3; }));

    TempFolder temp;
    for (int i = 0; i < 20; ++i) {
        const std::string path = temp.File("r" + std::to_string(i) + ".wav");
        ASSERT_TRUE(recorder.BeginFile(path));
        std::this_thread::sleep_for(std::chrono::microseconds(300 * i));
        recorder.EndFile();
        const Bytes file = ReadFile(path);
        ASSERT_GE(file.size(), 46u);
        const std::uint32_t data = U32At(file, 42);
        EXPECT_EQ(data % 8000, 0u);
        EXPECT_EQ(file.size(), 46u + data);
        EXPECT_EQ(U32At(file, 4), 38u + data);
        for (std::size_t k = 46; k < file.size(); ++k) {
            ASSERT_EQ(file[k], 77) << path << " at " << k;
        }
    }

    // Stopped capture, then the file: its seconds match the count exactly.
    ASSERT_TRUE(recorder.BeginFile(temp.File("last.wav")));
    ASSERT_TRUE(WaitFor([&] { return recorder.RecordedSeconds() >= 5; }));
    recorder.Close();
    const int seconds = recorder.RecordedSeconds();
    recorder.EndFile();
    EXPECT_EQ(U32At(ReadFile(temp.File("last.wav")), 42),
              static_cast<std::uint32_t>(seconds) * 8000);
}
