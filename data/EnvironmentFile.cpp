/*
 * Keeps the program's settings in a text file where a value is known by its line position alone.
 * Format writes the lines, and Load with LoadRest reads them back in the same order: port, pane
 * flags, Memory columns, pane positions, database, channel file, scales, folder, input device. A
 * line added, dropped or moved on one side has to change on the other too. SetDefaultPaths must
 * come before Load or Save, since both use env.environmentPath, and SetDefaultEnvironment before
 * Load, since a value the file lacks mostly keeps what env already holds.
 */
#include "data/EnvironmentFile.h"

#include <cmath>
#include <vector>

#include "data/AtomicFile.h"
#include "data/ChannelDocument.h"
#include "data/LineReader.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"

namespace {

// Format writes exactly this many values and the parser reads no more than that.
constexpr int kMemoryColumnValues = 17;
constexpr int kScaleLines = 2 * kPaneSlotCount;

// An outlying value becomes 0, not the nearest edge: with limit 1000, 1000 stays, while 1001 and
// -5 both give 0.
int ClampToArea(int value, int limit)
{
    return value >= 0 && value <= limit ? value : 0;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A path named in the file: absolute as it stands, else in the program folder.
std::string NamedPath(std::string_view text, const ChannelDocument& doc)
{
    if (!text.empty() && text.front() == '/')
        return std::string(text);
    return doc.InProgramFolder(text);
}

// The Memory columns line: numbers each followed by ","; a 0 or a non-number ends it; values
// outside -1 to 16 leave their entry alone. Nothing here reads past the line.
void ParseMemoryColumns(std::string_view line, std::vector<int>& visible)
{
    // Example: "3,-1,20,5," sets entry 0 to 3 and entry 1 to -1, leaves entry 2 alone because 20
    // is out of range, and sets entry 3 to 5.
    std::size_t pos = 0;
    for (int i = 0; i < kMemoryColumnValues; ++i) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        std::size_t digits = pos;
        if (digits < line.size() && (line[digits] == '-' || line[digits] == '+'))
            ++digits;
        const std::size_t firstDigit = digits;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
            ++digits;
        // No digit here, as at the end of the line or on a letter: this entry and those after it
        // keep their values.
        if (digits == firstDigit)
            return;
        const int value = NumberText::LeadingInt(line.substr(pos, digits - pos));
        if (value == 0)
            return;
        // A refused value still uses up its index, so the values after it stay with their own
        // columns. The size check covers a list shorter than the line.
        if (value >= -1 && value <= 16 && static_cast<std::size_t>(i) < visible.size())
            visible[static_cast<std::size_t>(i)] = value;
        pos = digits;
        if (pos < line.size() && line[pos] == ',')
            ++pos;
    }
}

// Line 19: the name alone for a database in the program folder, else the full path, which the
// reader takes as it stands (a name alone would point the next start at the program folder).
std::string DatabaseLine(const std::string& path, const ChannelDocument& doc)
{
    // A path without a slash, the empty one included, is written as the default name.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "database.qxd";
    const std::string name = path.substr(slash + 1);
    return doc.InProgramFolder(name) == path ? name : path;
}

// "%11.5f"; a scale above 0 that would print as 0 is written as the smallest one that reads
// back above 0, since the reader refuses 0 and would fall back to the old scale.
std::string ScaleText(double scale)
{
    constexpr double kSmallestScale = 0.00001;
    // Five decimals turn 0.000004 into 0.00000, which reads back as 0, so 0.00001 is written
    // instead. A scale of 0 or below is written unchanged, and LoadRest then keeps its old one.
    std::string text = NumberText::Fixed(scale, 11, 5, false);
    if (scale > 0.0 && !(NumberText::LeadingDouble(text) > 0.0))
        text = NumberText::Fixed(kSmallestScale, 11, 5, false);
    return text;
}

// A line end inside a value, such as a path, becomes a blank: it would otherwise add a line and
// shift every later value to the wrong place.
void AppendLine(std::string& out, std::string_view text)
{
    for (char c : text)
        out += (c == '\r' || c == '\n') ? ' ' : c;
    out += '\n';
}

} // namespace

void EnvironmentFile::SetDefaultPaths(const std::string& programFolder, EnvironmentSettings& env,
                                      ChannelDocument& doc)
{
    // The folder goes in first because the paths below are built from it.
    doc.SetProgramFolder(programFolder);
    env.environmentPath = doc.InProgramFolder("rcvenv.qxe");
    env.databasePath = doc.InProgramFolder("database.qxd");
}

void EnvironmentFile::SetDefaultEnvironment(EnvironmentSettings& env, ChannelDocument& doc)
{
    // The file has no line for peakCount, so loading leaves this value as it is.
    env.peakCount = 3;
    env.paneVisible.fill(0);
    env.panePosition.fill(PanePosition{});
    env.paneScale.fill(PaneScale{});
    env.paneVisible[0] = 1; // main window
    env.paneVisible[1] = 1; // main frequency panel
    env.paneVisible[6] = 1; // S-meter
    env.lineInDevice = -1;
    doc.untitled = true;
}

// "com3,1" gives port 3 and area 1. Just the one character after the first comma counts; with
// anything but 0 to 2 there, bandPlanArea keeps its initial value.
EnvironmentFirstLine EnvironmentFile::ParseFirstLine(std::string_view line)
{
    EnvironmentFirstLine first;
    const std::size_t com = line.find("com");
    if (com != std::string_view::npos) {
        first.hasCom = true;
        first.comPort = NumberText::LeadingInt(line.substr(com + 3));
    }
    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos && comma + 1 < line.size() && line[comma + 1] >= '0' &&
        line[comma + 1] <= '2')
        first.bandPlanArea = line[comma + 1] - '0';
    return first;
}

// Returns nothing, with env, lists and doc untouched, when the file does not open. The first
// line's values go back to the caller and are not stored in env. An empty file still counts as
// loaded and gets LoadRest's fallback paths.
std::optional<EnvironmentFirstLine> EnvironmentFile::Load(EnvironmentSettings& env,
                                                          ViewLists& lists, ChannelDocument& doc,
                                                          WorkArea area)
{
    LineReader file(env.environmentPath);
    if (!file.IsOpen())
        return std::nullopt;
    std::string_view line;
    EnvironmentFirstLine first;
    if (file.Next(line))
        first = ParseFirstLine(line);
    LoadRest(file, env, lists, doc, area);
    return first;
}

void EnvironmentFile::LoadRest(LineReader& file, EnvironmentSettings& env, ViewLists& lists,
                               ChannelDocument& doc, WorkArea area)
{
    // From here on, more means that line holds a line not yet used. Each step uses it and fetches
    // the next, so once the file ends the remaining steps are skipped or fall back.
    std::string_view line;
    bool more = file.Next(line);
    if (more) {
        // A flag line shorter than the pane count hides the panes it does not reach.
        for (int i = 0; i < kPaneSlotCount; ++i)
            env.paneVisible[static_cast<std::size_t>(i)] =
                static_cast<std::size_t>(i) < line.size() &&
                        line[static_cast<std::size_t>(i)] == '1'
                    ? 1
                    : 0;
        more = file.Next(line);
    }
    if (more) {
        ParseMemoryColumns(line, lists.display[LIST_MEMORY].visibleColumns);
        more = file.Next(line);
    }
    for (int i = 0; i < kPaneSlotCount && more; ++i) {
        PanePosition& p = env.panePosition[static_cast<std::size_t>(i)];
        // Fixed columns, as Format writes them: "00120,00045" has x in characters 0 to 4, the
        // comma at 5 and y from 6. The size test keeps substr from throwing on a short line.
        p.x = ClampToArea(NumberText::LeadingInt(line.substr(0, 5)), area.width);
        p.y =
            ClampToArea(NumberText::LeadingInt(line.size() > 6 ? line.substr(6) : ""), area.height);
        more = file.Next(line);
    }
    env.paneVisible[1] = 1; // the main frequency panel is always shown

    if (more && Contains(line, ".qxd"))
        env.databasePath = NamedPath(line, doc);
    else
        env.databasePath = doc.InProgramFolder("database.qxd");
    // The line is used up even when it named no database, so the channel file is still looked for
    // on the next one.
    if (more)
        more = file.Next(line);

    if (more && Contains(line, ".qxc")) {
        doc.channelFilePath = NamedPath(line, doc);
    } else {
        doc.channelFilePath = doc.InProgramFolder("rcvdata.qxc");
        // Loading sets this flag but never clears it, even when the file names a channel file.
        doc.untitled = true;
    }
    if (more)
        more = file.Next(line);

    // Scales are gathered first and applied only when all lines are there; a file that ends among
    // them changes no pane.
    double scales[kScaleLines];
    int count = 0;
    while (more && count < kScaleLines) {
        scales[count++] = NumberText::LeadingDouble(line);
        more = file.Next(line);
    }
    if (count == kScaleLines) {
        // A scale that is not a finite number above 0 would make a pane vanish.
        auto keep = [](double value, double old) {
            return std::isfinite(value) && value > 0.0 ? value : old;
        };
        for (int i = 0; i < kPaneSlotCount; ++i) {
            PaneScale& s = env.paneScale[static_cast<std::size_t>(i)];
            // Two lines a pane, sx then sy: pane 1 takes scales[2] and scales[3].
            s.sx = keep(scales[2 * i], s.sx);
            s.sy = keep(scales[2 * i + 1], s.sy);
        }
    }

    if (more) {
        env.iqFolder = std::string(line);
        more = file.Next(line);
    }
    if (more)
        env.lineInDevice = NumberText::LeadingInt(line);
}

std::string EnvironmentFile::Format(int comPort, const EnvironmentSettings& env,
                                    const ViewLists& lists, const ChannelDocument& doc,
                                    WorkArea area)
{
    std::string out;
    AppendLine(out, "com" + std::to_string(comPort));

    std::string flags;
    for (int visible : env.paneVisible)
        flags += visible == 1 ? '1' : '0';
    AppendLine(out, flags);

    std::string columns;
    const std::vector<int>& visible = lists.display[LIST_MEMORY].visibleColumns;
    for (int i = 0; i < kMemoryColumnValues; ++i) {
        // Missing entries are written as -1, not 0, because a 0 would make the reader stop there.
        const int value = static_cast<std::size_t>(i) < visible.size()
                              ? visible[static_cast<std::size_t>(i)]
                              : -1;
        columns += std::to_string(value) + ",";
    }
    AppendLine(out, columns);

    // Clamped on writing as well, so a pane outside the area is saved at 0 on that axis. Padding
    // to five digits keeps y where the reader expects it.
    for (const PanePosition& p : env.panePosition)
        AppendLine(out, NumberText::ZeroPadded(ClampToArea(p.x, area.width), 5) + "," +
                            NumberText::ZeroPadded(ClampToArea(p.y, area.height), 5));

    AppendLine(out, DatabaseLine(env.databasePath, doc));
    AppendLine(out, doc.channelFilePath);

    for (const PaneScale& s : env.paneScale) {
        AppendLine(out, ScaleText(s.sx));
        AppendLine(out, ScaleText(s.sy));
    }

    AppendLine(out, env.iqFolder);
    AppendLine(out, std::to_string(env.lineInDevice));
    return out;
}

// The whole text is built in memory before the write begins, and it goes to the path Load reads
// from.
bool EnvironmentFile::Save(int comPort, const EnvironmentSettings& env, const ViewLists& lists,
                           const ChannelDocument& doc, WorkArea area, std::string* error)
{
    return AtomicFile::Write(env.environmentPath, Format(comPort, env, lists, doc, area), error);
}
