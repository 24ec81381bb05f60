#pragma once
// The archive file search: every ".fls" and ".ust" file (extension compared exactly, so
// "LOG.FLS" is not found) under one folder, or under every ready drive when the browser
// shows "Мой компьютер", depth first, hidden and system entries skipped, symbolic links
// never followed. A search of the whole computer stays on each drive's own file system
// (the other mounts are drives of their own).
//
// The search is a synchronous function: the GUI runs it on a worker, shows the folder of
// each progress call in the search status and sets the stop flag when "Cтоп" is
// released. The flag is looked at once per folder, before the folder is read.

#include "core/app/browser.h"
#include "core/app/computer_folder.h"
#include "core/text/outcome.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

// Button texts and hints. "Cтоп" begins with the Latin capital C.
inline constexpr const char* kSearchButton = "Поиск";
inline constexpr const char* kSearchHint = "Поиск архивных файлов *.fls, *.ust";
inline constexpr const char* kSearchHintAfter = "Поиск архивных файлов";
inline constexpr const char* kStopButton = "Cтоп";
inline constexpr const char* kStopHint = "Остановить поиск файлов";
inline constexpr const char* kHintClearResults = "Очистить окно результата поиска";
inline constexpr const char* kHintGoToFile = "Перейти к файлу в окно проводника";
inline constexpr const char* kHintRemoveFile = "Удалить выбранный файл";
inline constexpr const char* kResultColumn = "Результат поиска";
inline constexpr const char* kResultColumnDuring = "Результат поиска на ";
inline constexpr const char* kNothingFound = "[Файлы *.fls, *.ust не найдены]";
inline constexpr const char* kNothingSelected = "Ничего не выбрано";

// True for a file name whose extension (from its last full stop) is ".fls" or ".ust".
bool isArchiveFileName(std::string_view fileName);

struct SearchProgress {
    // Called with each folder as it is entered (native path text, ending in the separator).
    std::function<void(const std::string& folderText)> folderEntered;
    // Called with each file found, in the order found.
    std::function<void(const std::filesystem::path& file)> fileFound;
};

// The files found, in the order found. A search stopped by the flag fails with
// Fault::Stopped and no text, and its value holds the files found until then.
using FoundFiles = Result<std::vector<std::filesystem::path>>;

// Searches one folder.
FoundFiles searchFolder(const std::filesystem::path& folder, const std::atomic<bool>& stop,
                        const SearchProgress& progress = {});
// Searches the ready drives in the given order (the computer's list is in letter order).
FoundFiles searchDrives(const std::vector<DriveEntry>& drives, const std::atomic<bool>& stop,
                        const SearchProgress& progress = {});
// What "Поиск" searches for a location: its folder, or every ready drive of `drives`
// (pass computerDrives() read when the search starts: a disc put in since the browser
// listed the drives counts).
FoundFiles searchLocation(const Location& where, const std::vector<DriveEntry>& drives, const std::atomic<bool>& stop,
                          const SearchProgress& progress = {});

// The result list: row 0 carries the summary and is never a file.
class SearchResults {
public:
    // A search starts: rows become the single " " row, the column caption names the place.
    void begin(std::string_view pathText);
    void addFile(const std::filesystem::path& file);
    // The search ended (also after a stop): row 0 gets the summary of the files found.
    void finish();
    // "Очистить окно результата поиска" (the caller refuses it while a search runs).
    void clear();

    std::size_t rowCount() const { return m_rows.size(); }
    const std::string& rowText(std::size_t row) const { return m_rows.at(row); }
    const std::vector<std::string>& rows() const { return m_rows; }
    std::size_t fileCount() const { return m_rows.empty() ? 0 : m_rows.size() - 1; }
    const std::string& columnCaption() const { return m_caption; }
    // The path of a file row; nullopt for row 0 and rows out of range.
    std::optional<std::filesystem::path> filePath(std::size_t row) const;
    // Removes a file row (never row 0).
    void removeRow(std::size_t row);

private:
    std::vector<std::string> m_rows;
    std::string m_caption = kResultColumn;
};

// "[Найдено " + count + " файлов]" or kNothingFound.
std::string searchSummary(std::size_t fileCount);

// Double click on a result row: ".fls" opens a viewer, ".ust" the setpoints window.
RowAction resultRowAction(const SearchResults& results, std::size_t row);

// "Перейти к файлу в окно проводника": the file's folder for a file row; for row 0 the
// message kNothingSelected; for no row (nullopt) nothing.
struct GoToFile {
    std::optional<Location> location;
    std::optional<std::string> message;
};
GoToFile goToFile(const SearchResults& results, std::optional<std::size_t> selectedRow);

}  // namespace lumo::app
