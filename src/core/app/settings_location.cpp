#include "core/app/settings_location.h"

#include "core/platform/config_dir.h"
#include "core/platform/program_dir.h"

#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace lumo::app {
namespace {

std::filesystem::path readable(const SettingsLocation& loc, const char* name) {
    std::error_code ec;
    const std::filesystem::path own = loc.folder / name;
    if (std::filesystem::exists(own, ec) || loc.besideProgram) return own;
    const std::filesystem::path shipped = loc.programFolder / name;
    if (std::filesystem::exists(shipped, ec)) return shipped;
    return own;
}

}  // namespace

std::filesystem::path SettingsLocation::optSpoForReading() const { return readable(*this, kOptSpoFileName); }

std::filesystem::path SettingsLocation::spoForReading() const { return readable(*this, kSpoFileName); }

bool isWritableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    std::random_device rd;
    const std::filesystem::path probe = folder / (".lumo_write_probe_" + std::to_string(rd()) + std::to_string(rd()));
    if (std::filesystem::exists(probe, ec)) return false;  // never touch a file we did not make
    bool made = false;
    {
        std::ofstream out(probe, std::ios::binary);
        made = static_cast<bool>(out);
    }
    if (made) std::filesystem::remove(probe, ec);
    return made;
}

SettingsLocation chooseSettingsLocation(const std::filesystem::path& programFolder,
                                        const std::optional<std::filesystem::path>& configDir) {
    SettingsLocation loc;
    loc.programFolder = programFolder;
    loc.folder = programFolder;
    loc.besideProgram = true;
    if (isWritableFolder(programFolder) || !configDir) return loc;
    std::error_code ec;
    std::filesystem::create_directories(*configDir, ec);
    if (!std::filesystem::is_directory(*configDir, ec)) return loc;
    loc.folder = *configDir;
    loc.besideProgram = false;
    return loc;
}

SettingsLocation defaultSettingsLocation() {
    // Without a configuration folder the settings stay beside the program, where saving
    // says what went wrong.
    const auto configDir = platform::userConfigDir();
    return chooseSettingsLocation(platform::programFolder(),
                                  configDir ? std::optional(configDir.value()) : std::nullopt);
}

}  // namespace lumo::app
