#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "tests/common/TempFolder.h"

// One temporary folder for the whole run of a fuzz target: the file readers take paths, so each
// input is written to a file there first.
class FuzzFolder
{
public:
    static FuzzFolder& Instance()
    {
        static FuzzFolder folder;
        return folder;
    }

    std::string File(const std::string& name) const { return folder_.File(name); }

    // Writes the bytes to the named file and gives its path.
    std::string Put(const std::string& name, const std::uint8_t* data, std::size_t size) const
    {
        const std::string path = File(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

private:
    FuzzFolder() : folder_("rxdesk-fuzz") {}

    TempFolder folder_;
};
