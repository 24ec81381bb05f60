#pragma once
// Navigation of the archive browser: where it is, the visited-folder list of the path
// combo, going up, typed paths and what a double click on a row does.
//
// The top of the hierarchy is "Мой компьютер" (the drives); going up from it is refused
// (the window beeps). A drive root's parent is "Мой компьютер".

#include "core/app/folder_list.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

inline constexpr const char* kHintUp = "На один уровень вверх";
inline constexpr const char* kHintChooseFolder = "Поиск или создание нужной папки";
inline constexpr const char* kHintView = "Меню \"Вид\"";
inline constexpr const char* kArchivePanelTitle = "  Архив журналов";
inline constexpr const char* kFilesPanelTitle = "  Работа с файлами архива";
inline constexpr const char* kViewList = "Список";
inline constexpr const char* kViewTable = "Таблица";
inline constexpr const char* kViewIcons = "Значки";

struct Location {
    bool computer = true;          // "Мой компьютер"
    std::filesystem::path folder;  // the folder when not the computer

    static Location computerFolder() { return {}; }
    static Location at(const std::filesystem::path& folder) { return {false, folder}; }
    bool operator==(const Location&) const = default;
};

// The path text of a location: "Мой компьютер" or the folder's path in the system's form.
std::string locationText(const Location& location);

// The path combo's entries, newest first; a location whose text is already listed is not
// listed again.
class PathHistory {
public:
    struct Entry {
        std::string text;
        Location location;
    };
    // Lists the location at the top unless its text is already there. Returns the index
    // of its entry (the one the combo shows).
    std::size_t visit(const Location& location);
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// The parent: a folder's parent folder, a root's parent the computer; nullopt for the
// computer itself (beep, nothing changes).
std::optional<Location> parentOf(const Location& location);

// A path typed into the combo and confirmed with Enter: "Мой компьютер" is the computer;
// a text ending in ":" gets "\" appended (a drive letter); anything that is not an
// existing folder is not browsed to (nullopt).
std::optional<Location> parseTypedPath(std::string_view text);

// Double click or Enter on a row of the folder list.
enum class RowActionKind { None, Enter, OpenLog, OpenSetpoints };
struct RowAction {
    RowActionKind kind = RowActionKind::None;
    std::filesystem::path path;
};
// A folder or drive is entered. A file whose type is "Файл \"FLS\"" opens as an
// event-log file, "Файл \"UST\"" as a setpoints file, any other file does nothing. The
// path opened is the entry's real path: its name is never changed, since here the name
// shown is always the full file name.
RowAction rowAction(const FolderItem& item);

// A browser that keeps the listing, the location and the history together.
class Browser {
public:
    // Browse to a location; drives are read for the computer. When the folder cannot be
    // read the browser stays where it was: FolderListing::readFolder's failure.
    Outcome browse(const Location& location);
    // As browse() with prepared drives (tests, or a GUI that keeps its own list).
    Outcome browse(const Location& location, const std::vector<DriveEntry>& drives);
    // Up one level. At the computer: Fault::NotFound and no text (beep, nothing changes);
    // a parent that cannot be read fails as browse() does.
    Outcome up();

    const Location& location() const { return m_location; }
    std::string pathText() const { return locationText(m_location); }
    FolderListing& listing() { return m_listing; }
    const FolderListing& listing() const { return m_listing; }
    const PathHistory& history() const { return m_history; }
    // The combo entry showing the current location.
    std::size_t historyIndex() const { return m_historyIndex; }

private:
    Location m_location;
    FolderListing m_listing;
    PathHistory m_history;
    std::size_t m_historyIndex = 0;
};

}  // namespace lumo::app
