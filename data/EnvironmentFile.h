#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/EnvironmentSettings.h"

class ChannelDocument;
class LineReader;
class ViewLists;

// The environment file "rcvenv.qxe": port, pane visibility, Memory columns, pane positions,
// database and channel data paths, pane scales, IQ folder and line-in device, one item a line
// in a fixed order. The database file is read and written apart (DatabaseFile), so that it is
// read also when no environment file exists.
class EnvironmentFile
{
public:
    // environmentPath, databasePath and the document's default path in programFolder.
    static void SetDefaultPaths(const std::string& programFolder, EnvironmentSettings& env,
                                ChannelDocument& doc);

    // The settings that hold before the file is read.
    static void SetDefaultEnvironment(EnvironmentSettings& env, ChannelDocument& doc);

    static EnvironmentFirstLine ParseFirstLine(std::string_view line);

    // Reads env.environmentPath whole. Nothing changes and nullopt comes back when the file
    // cannot be read.
    static std::optional<EnvironmentFirstLine> Load(EnvironmentSettings& env, ViewLists& lists,
                                                    ChannelDocument& doc, WorkArea area);

    // Lines 2 on, from a reader that has just given line 1.
    static void LoadRest(LineReader& file, EnvironmentSettings& env, ViewLists& lists,
                         ChannelDocument& doc, WorkArea area);

    // The file's text. The caller first brings slot 0's position and the sizable panes'
    // scales up to date.
    static std::string Format(int comPort, const EnvironmentSettings& env, const ViewLists& lists,
                              const ChannelDocument& doc, WorkArea area);

    // Writes the file (never half: a failed write leaves the old one). error gets the reason.
    static bool Save(int comPort, const EnvironmentSettings& env, const ViewLists& lists,
                     const ChannelDocument& doc, WorkArea area, std::string* error = nullptr);
};
