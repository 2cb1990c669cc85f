#pragma once

#include <string>
#include <vector>

// The stand-in receiver's SD card: a few files in memory and what the card is doing.
struct SimSdCard
{
    struct File
    {
        std::string name; // at most 12 characters, no blanks
        std::string info; // shown beside the name in the listing, at most 12 characters
    };

    static constexpr std::size_t kNameMax = 12;

    bool inserted = true;
    std::string info = "3.7GB 3.6GB FREE";
    std::vector<File> files = {
        {"00000001.WAV", "00:00:12"}, {"00000002.WAV", "00:01:05"}, {"00000003.MEM", "MEMORY"}};
    std::vector<std::string> unloadable; // listed clone files whose load never completes
    int state = 0;       // 0 idle, 1 recording, 2 playing, 3 recording while the squelch skips
    std::string current; // the file being recorded or played
    bool squelchSkip = false;
    double memoryFileMs = 200.0; // how long saving or loading the memory data takes
};
