#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

// A fresh program folder for one test: RXDESK_HOME points at it and it is the working folder
// until the test ends.
class TempProgramFolder
{
public:
    TempProgramFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rxdesk-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
        if (const char* old = std::getenv("RXDESK_HOME")) {
            oldHome_ = old;
        }
        oldCwd_ = std::filesystem::current_path();
        ::setenv("RXDESK_HOME", path_.c_str(), 1);
        std::filesystem::current_path(path_);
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
        std::filesystem::remove_all(path_, ec);
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::string& Path() const { return path_; }

    // Makes ports/COM<port> a link to target, as the stand-in receiver does.
    void LinkPort(int port, const std::string& target) const
    {
        const std::filesystem::path folder = std::filesystem::path(path_) / "ports";
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(target, folder / ("COM" + std::to_string(port)));
    }

private:
    std::string path_;
    std::optional<std::string> oldHome_;
    std::filesystem::path oldCwd_;
};
