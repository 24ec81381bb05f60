#pragma once
// The list of recently opened files, most recent first, at most ten, kept in the
// section FilesGEv of SPO.ini under the keys "0" (most recent) to "9".
//
// Reading takes the section's key=value lines in file order (the key itself is not
// trusted for order); empty values are skipped, a path listed twice is kept once, and
// entries past the tenth are dropped. Saving (at the main window's close) rewrites only
// that section and keeps every other line of SPO.ini, the firmware-family sections
// included.
//
// Paths compare as the file system does: without regard to letter case on Windows,
// exactly elsewhere.

#include "core/app/ini.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

inline constexpr std::size_t kMaxRecentFiles = 10;
inline constexpr const char* kSectionRecentFiles = "FilesGEv";

class RecentFiles {
public:
    RecentFiles() = default;

    static RecentFiles fromIni(const IniFile& spo);

    const std::vector<std::string>& paths() const { return m_paths; }
    bool empty() const { return m_paths.empty(); }
    std::size_t size() const { return m_paths.size(); }

    // Opening an existing file: removed where it was, put in front, the eleventh dropped.
    void add(std::string_view path);

    // Replaces the FilesGEv section of `spo` with the list.
    void writeTo(IniFile& spo) const;

    // Loads `readPath` (when it exists), replaces the section and writes `writePath`
    // atomically. An existing file that cannot be read is left alone: Fault::CannotRead and
    // "Не удалось прочитать файл <path>: он не перезаписан, ..."; a failed write is
    // IniFile::save's failure.
    Outcome save(const std::filesystem::path& readPath, const std::filesystem::path& writePath) const;

    // The File-menu captions: position (from 0), a space and the path.
    std::vector<std::string> menuCaptions() const;

private:
    std::vector<std::string> m_paths;
};

bool samePathText(std::string_view a, std::string_view b);

}  // namespace lumo::app
