#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/common/TempFolder.h"

// A fresh program folder for one test: RXDESK_HOME points at it and it is the working folder
// until the test ends.
class TempProgramFolder
{
public:
    TempProgramFolder() : folder_("rxdesk-home")
    {
        if (const char* old = std::getenv("RXDESK_HOME")) {
            oldHome_ = old;
        }
        oldCwd_ = std::filesystem::current_path();
        ::setenv("RXDESK_HOME", folder_.Path().c_str(), 1);
        std::filesystem::current_path(folder_.Path());
    }
    ~TempProgramFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(oldCwd_, ec);
        if (oldHome_) {
            ::setenv("RXDESK_HOME", oldHome_->c_str(), 1);
        } else {
            ::unsetenv("RXDESK_HOME");
        }
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::string& Path() const { return folder_.Path(); }
    std::string File(const std::string& name) const { return folder_.File(name); }

    // Makes ports/COM<port> a link to target, as the stand-in receiver does.
    void LinkPort(int port, const std::string& target) const
    {
        const std::filesystem::path ports = std::filesystem::path(Path()) / "ports";
        std::filesystem::create_directories(ports);
        std::filesystem::create_symlink(target, ports / ("COM" + std::to_string(port)));
    }

private:
    TempFolder folder_;
    std::optional<std::string> oldHome_;
    std::filesystem::path oldCwd_;
};
