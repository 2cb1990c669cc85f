#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The stand-in receiver's stored data: memory channels, bank titles, memory and search groups,
// search banks with their pass lists, and the antenna program. Values are kept the way the
// receiver understands them, not as the texts that wrote them.
struct SimStoredData
{
    static constexpr int kBanks = 40;
    static constexpr int kChannels = 50;
    static constexpr int kGroups = 20;
    static constexpr int kAntennas = 4;
    static constexpr std::size_t kPassesPerBank = 30;
    static constexpr std::size_t kProgramItemsPerAntenna = 10;

    struct Channel
    {
        std::int64_t frequencyHz = 0;
        bool pass = false;
        int mode = 24;
        int attenuator = 0;
        int antenna = 0;
        std::string memo;
    };

    struct BankTitle
    {
        int channelCount = kChannels;
        std::string title;
    };

    struct Group
    {
        int delayTenths = 20;
        int freeTime = 0;
        std::optional<int> bq;         // search groups of the later models
        std::optional<std::string> xm; // memory groups of the later models
        std::optional<int> ml;
        std::string link; // bank numbers, two digits each
    };

    struct SearchBank
    {
        std::int64_t lowerHz = 0;
        std::int64_t upperHz = 0;
        double stepKhz = 0.0;
        bool autoMode = false;
        std::string mode; // two digits
        int ifBand = 5;
        std::string shift = "+00.000";
        int attenuator = 0; // 0..8; 4 and above read back as automatic
        int antenna = 0;
        std::string text;
    };

    struct Pass
    {
        std::int64_t frequencyHz = 0;
        std::optional<std::int64_t> bandHz;
    };

    struct ProgramItem
    {
        std::int64_t lowerHz = 0;
        std::int64_t upperHz = 0;
    };

    std::array<std::array<std::optional<Channel>, kChannels>, kBanks> memory{};
    std::array<BankTitle, kBanks> titles{};
    std::array<Group, kGroups> memoryGroups{};
    std::array<Group, kGroups> searchGroups{};
    int selectedSearchGroup = 0;
    std::array<std::optional<SearchBank>, kBanks> searchBanks{};
    std::array<std::vector<Pass>, kBanks> passes{};
    std::array<std::vector<ProgramItem>, kAntennas> antennaProgram{}; // antenna 1 at index 0
};
