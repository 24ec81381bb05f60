#include "gui/shell/app_settings.h"

#include <algorithm>
#include <system_error>

#include "core/app/archive_tree.h"
#include "core/app/ini.h"
#include "core/app/path_text.h"

namespace lumo::gui {

namespace fs = std::filesystem;

AppSettings loadSettings(const fs::path& folder) {
    AppSettings s;
    if (auto spo = app::IniFile::load(folder / "SPO.ini")) {
        for (const auto& key : spo->keys("FilesGEv"))
            if (auto v = spo->value("FilesGEv", key); v && !v->empty() && s.recentFiles.size() < kMaxRecentFiles)
                s.recentFiles.push_back(*v);
    }
    const auto opt = app::IniFile::load(folder / "OptSPO.ini");
    if (!opt) {
        std::error_code ec;
        if (fs::create_directories(app::archiveTop(s.archiveRoot), ec) || fs::is_directory(app::archiveTop(s.archiveRoot)))
            app::ensureArchiveTree(s.archiveRoot);
        return s;
    }
    const std::string path = opt->value("Common", "Path", "?");
    if (path != "?") {
        std::error_code ec;
        const fs::path p = app::pathFromUtf8(path);
        if (fs::is_directory(p, ec) || fs::create_directories(p, ec)) s.archiveRoot = p;
    }
    if (int v = opt->intValue("Common", "LanguageRus", 99); v != 99) s.languageFlag = v;
    if (auto v = opt->value("COM-port", "Num", "?"); v != "?") s.portName = v;
    if (auto v = opt->value("COM-port", "Speed", "?"); v != "?") s.speed = v;
    if (auto v = opt->value("COM-port", "Address", "?"); v != "?") s.address = v;
    if (int v = opt->intValue("CurrentStat", "freq", -99); v != -99) s.pollingPeriod = v;
    s.feedbackMail = opt->value("Maker", "Mail", s.feedbackMail);
    s.updateUrl = opt->value("Maker", "Update", s.updateUrl);
    app::ensureArchiveTree(s.archiveRoot);
    return s;
}

bool saveOptions(const fs::path& folder, const AppSettings& s, std::string* error) {
    app::IniFile ini = app::IniFile::load(folder / "OptSPO.ini").value_or(app::IniFile{});
    ini.setValue("Common", "Path", app::pathToUtf8(s.archiveRoot));
    ini.setValue("Common", "LanguageRus", std::to_string(s.languageFlag));
    ini.setValue("COM-port", "Num", s.portName);
    ini.setValue("COM-port", "Speed", s.speed);
    ini.setValue("COM-port", "Address", s.address);
    ini.setValue("CurrentStat", "freq", std::to_string(s.pollingPeriod));
    return ini.save(folder / "OptSPO.ini", error);
}

bool saveRecentFiles(const fs::path& folder, const AppSettings& s) {
    app::IniFile ini = app::IniFile::load(folder / "SPO.ini").value_or(app::IniFile{});
    ini.eraseSection("FilesGEv");
    for (std::size_t i = 0; i < s.recentFiles.size(); ++i) ini.setValue("FilesGEv", std::to_string(i), s.recentFiles[i]);
    return ini.save(folder / "SPO.ini");
}

void addRecentFile(AppSettings& s, const std::string& path) {
    auto& r = s.recentFiles;
    r.erase(std::remove(r.begin(), r.end(), path), r.end());
    r.insert(r.begin(), path);
    if (r.size() > kMaxRecentFiles) r.resize(kMaxRecentFiles);
}

bool ensureArchive(const AppSettings& s) { return app::ensureArchiveTree(s.archiveRoot); }

}  // namespace lumo::gui
