#pragma once
// The settings the windows show and edit, bound to the settings files beside the program
// (OptSPO.ini, SPO.ini).

#include <filesystem>
#include <string>
#include <vector>

namespace lumo::gui {

struct AppSettings {
    std::filesystem::path archiveRoot = std::filesystem::current_path();
    int languageFlag = 1;
    std::string portName = "COM1";
    std::string speed = "38400";
    std::string address = "1";
    int pollingPeriod = 5;
    std::vector<std::string> recentFiles;  // most recent first, at most 10
    // Where "Высказать замечания" and "Обновить версию " lead.
    std::string feedbackMail = "lumo@example.com";
    std::string updateUrl = "https://example.com/lumo/";
};

inline constexpr std::size_t kMaxRecentFiles = 10;

// Start-up: SPO.ini's recent files, then OptSPO.ini by its read rules, and the archive tree.
AppSettings loadSettings(const std::filesystem::path& folder);
// "Применить": writes the six keys of OptSPO.ini; false with a reason when it failed.
bool saveOptions(const std::filesystem::path& folder, const AppSettings& s, std::string* error = nullptr);
// The main window's close: SPO.ini's FilesGEv section from the recent list.
bool saveRecentFiles(const std::filesystem::path& folder, const AppSettings& s);
// The front of the recent list: the path moves (or is put) first; the 11th entry is dropped.
void addRecentFile(AppSettings& s, const std::string& path);
// Makes sure the archive folders exist under the archive root.
bool ensureArchive(const AppSettings& s);

}  // namespace lumo::gui
