#pragma once
// Where the two settings files live.
//
// Decision: OptSPO.ini and SPO.ini are kept beside the program file, as the field
// installations have always kept them, when that folder is writable (probed by creating
// and removing a file there). When it is not - a program installed into a system folder -
// they are kept in the user's configuration folder (platform::userConfigDir():
// $XDG_CONFIG_HOME/lumo or ~/.config/lumo on POSIX, %APPDATA%\lumo on Windows), which is
// created on demand. In that case a file that does not exist there yet is read from beside
// the program instead, so that an installation can ship a prepared OptSPO.ini (archive
// root, full-access switch) and the SPO.ini with the firmware-family sections; the first
// save then writes the user's copy, starting from that content, so nothing is lost.

#include <filesystem>
#include <optional>

namespace lumo::app {

inline constexpr const char* kOptSpoFileName = "OptSPO.ini";
inline constexpr const char* kSpoFileName = "SPO.ini";

struct SettingsLocation {
    std::filesystem::path folder;         // where both files are written
    std::filesystem::path programFolder;  // the program file's folder
    bool besideProgram = true;            // folder == programFolder

    std::filesystem::path optSpoPath() const { return folder / kOptSpoFileName; }
    std::filesystem::path spoPath() const { return folder / kSpoFileName; }
    // The file to read: the one in `folder` when it exists, else the one beside the
    // program when that exists, else the one in `folder` (which does not exist).
    std::filesystem::path optSpoForReading() const;
    std::filesystem::path spoForReading() const;
};

// True when a file can be created (and was removed again) in `folder`.
bool isWritableFolder(const std::filesystem::path& folder);

// The rule above for given folders: programFolder when writable; else configDir (created
// with its parents when missing) when it is given and usable; else programFolder anyway
// (saving will then fail and say so).
SettingsLocation chooseSettingsLocation(const std::filesystem::path& programFolder,
                                        const std::optional<std::filesystem::path>& configDir);

// chooseSettingsLocation(platform::programFolder(), platform::userConfigDir()).
SettingsLocation defaultSettingsLocation();

}  // namespace lumo::app
