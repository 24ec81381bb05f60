#include "core/app/recent_files.h"

#include "core/app/path_text.h"
#include "core/text/codepage.h"

#include <algorithm>
#include <system_error>

namespace lumo::app {

bool samePathText(std::string_view a, std::string_view b) {
#ifdef _WIN32
    return text::equalsIgnoreCase(a, b);
#else
    return a == b;
#endif
}

RecentFiles RecentFiles::fromIni(const IniFile& spo) {
    RecentFiles list;
    for (const std::string& key : spo.keys(kSectionRecentFiles)) {
        if (list.m_paths.size() >= kMaxRecentFiles) break;
        const auto path = spo.value(kSectionRecentFiles, key);
        if (!path || path->empty()) continue;
        const bool listed = std::any_of(list.m_paths.begin(), list.m_paths.end(),
                                        [&](const std::string& p) { return samePathText(p, *path); });
        if (!listed) list.m_paths.push_back(*path);
    }
    return list;
}

void RecentFiles::add(std::string_view path) {
    std::erase_if(m_paths, [&](const std::string& p) { return samePathText(p, path); });
    m_paths.insert(m_paths.begin(), std::string(path));
    if (m_paths.size() > kMaxRecentFiles) m_paths.resize(kMaxRecentFiles);
}

void RecentFiles::writeTo(IniFile& spo) const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < m_paths.size(); ++i) lines.push_back(std::to_string(i) + "=" + m_paths[i]);
    // A list emptied of every path still leaves the (empty) section, as erasing and
    // writing nothing would; then no stale entries survive either way.
    spo.eraseSection(kSectionRecentFiles);
    spo.setSectionLines(kSectionRecentFiles, lines);
}

Outcome RecentFiles::save(const std::filesystem::path& readPath, const std::filesystem::path& writePath) const {
    IniFile spo;
    std::error_code ec;
    if (std::filesystem::exists(readPath, ec)) {
        auto loaded = IniFile::load(readPath);
        if (!loaded) {
            // The family sections live in the same file: better to lose the list of
            // recent files than those.
            return Outcome::failure(Fault::CannotRead, "Не удалось прочитать файл " + pathToUtf8(readPath) +
                                                           ": он не перезаписан, чтобы не потерять его содержимое");
        }
        spo = std::move(*loaded);
    }
    writeTo(spo);
    return spo.save(writePath);
}

std::vector<std::string> RecentFiles::menuCaptions() const {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < m_paths.size(); ++i) captions.push_back(std::to_string(i) + " " + m_paths[i]);
    return captions;
}

}  // namespace lumo::app
