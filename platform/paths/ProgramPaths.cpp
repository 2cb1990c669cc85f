/*
 * Chooses the program's data folder, creates it if needed and can make it the working directory.
 * The choice goes from RXDESK_HOME to XDG_DATA_HOME to a folder below the user's home, and is made
 * anew on each call.
 */
#include "platform/paths/ProgramPaths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string EnvText(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    std::string home = EnvText("HOME");
    if (!home.empty()) {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> scratch(16384);
    if (::getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &found) == 0 && found &&
        found->pw_dir) {
        // pw_dir points into scratch, so it is copied into the returned string before the buffer
        // goes away.
        return found->pw_dir;
    }
    return "/tmp";
}

fs::path ChooseFolder()
{
    const std::string own = EnvText("RXDESK_HOME");
    if (!own.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(own, ec);
        return ec ? fs::path(own) : absolute;
    }
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const std::string data = EnvText("XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/') {
        return fs::path(data) / "rxdesk";
    }
    return fs::path(HomeFolder()) / ".local" / "share" / "rxdesk";
}

} // namespace

std::string ProgramPaths::ProgramFolder()
{
    const fs::path folder = ChooseFolder();
    std::error_code ec;
    // An error is not reported here; EnterProgramFolder notices it when the folder is not there to
    // enter.
    fs::create_directories(folder, ec);
    return folder.string();
}

bool ProgramPaths::EnterProgramFolder()
{
    const std::string folder = ProgramFolder();
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::chdir(folder.c_str()) == 0;
}
