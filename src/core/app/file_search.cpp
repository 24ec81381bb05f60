#include "core/app/file_search.h"

#include "core/app/file_details.h"
#include "core/app/path_text.h"

#include <system_error>

namespace lumo::app {
namespace {

struct Walk {
    const std::atomic<bool>& stop;
    const SearchProgress& progress;
    std::vector<std::filesystem::path>& files;
    bool& stopped;
    std::optional<std::filesystem::path> volumeOf;  // stay on this root's file system
    std::vector<std::filesystem::path> otherRoots;  // drives searched on their own
};

// "/home/ivan/" and "/home/ivan" name one folder.
std::filesystem::path normalFolder(const std::filesystem::path& folder) {
    std::filesystem::path p = folder.lexically_normal();
    if (p.filename().empty() && p.has_relative_path()) p = p.parent_path();
    return p;
}

bool isOtherRoot(const std::filesystem::path& folder, const Walk& w) {
    const std::filesystem::path normal = normalFolder(folder);
    for (const std::filesystem::path& root : w.otherRoots) {
        if (normal == root) return true;
    }
    return false;
}

std::string folderText(const std::filesystem::path& folder) {
    std::string text = pathToUtf8(folder);
    if (text.empty() || text.back() != nativeSeparator()) text += nativeSeparator();
    return text;
}

void walk(const std::filesystem::path& folder, Walk& w) {
    if (w.stop.load()) {
        w.stopped = true;
        return;
    }
    if (w.progress.folderEntered) w.progress.folderEntered(folderText(folder));

    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;  // a folder that cannot be read is passed over, as the system would
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (w.stopped) return;
        const std::filesystem::directory_entry& entry = *it;
        const std::filesystem::path& path = entry.path();
        if (isHiddenOrSystem(path)) continue;
        std::error_code typeEc;
        // Links are never followed: they could lead in circles or out of the drive.
        if (entry.is_symlink(typeEc)) continue;
        if (entry.is_directory(typeEc)) {
            if (isKernelFolder(path) || isOtherRoot(path, w) || (w.volumeOf && !sameVolume(*w.volumeOf, path)))
                continue;
            walk(path, w);
            continue;
        }
        if (entry.is_regular_file(typeEc) && isArchiveFileName(pathToUtf8(path.filename()))) {
            w.files.push_back(path);
            if (w.progress.fileFound) w.progress.fileFound(path);
        }
    }
}

FoundFiles found(std::vector<std::filesystem::path> files, bool stopped) {
    if (stopped) return {Outcome::failure(Fault::Stopped, {}), std::move(files)};
    return files;
}

}  // namespace

bool isArchiveFileName(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view ext = fileName.substr(dot);
    return ext == ".fls" || ext == ".ust";
}

FoundFiles searchFolder(const std::filesystem::path& folder, const std::atomic<bool>& stop,
                        const SearchProgress& progress) {
    std::vector<std::filesystem::path> files;
    bool stopped = false;
    Walk w{stop, progress, files, stopped, std::nullopt, {}};
    walk(folder, w);
    return found(std::move(files), stopped);
}

FoundFiles searchDrives(const std::vector<DriveEntry>& drives, const std::atomic<bool>& stop,
                        const SearchProgress& progress) {
    std::vector<std::filesystem::path> files;
    bool stopped = false;
    for (const DriveEntry& d : drives) {
        if (!d.ready) continue;
        // A drive inside another one (the home folder inside "/") is searched once, as
        // itself, not again as a part of the outer one.
        Walk w{stop, progress, files, stopped, d.root, {}};
        const std::filesystem::path self = normalFolder(d.root);
        for (const DriveEntry& other : drives) {
            const std::filesystem::path root = normalFolder(other.root);
            if (other.ready && root != self) w.otherRoots.push_back(root);
        }
        walk(d.root, w);
        if (stopped) break;
    }
    return found(std::move(files), stopped);
}

FoundFiles searchLocation(const Location& where, const std::vector<DriveEntry>& drives, const std::atomic<bool>& stop,
                          const SearchProgress& progress) {
    return where.computer ? searchDrives(drives, stop, progress) : searchFolder(where.folder, stop, progress);
}

std::string searchSummary(std::size_t fileCount) {
    if (fileCount == 0) return kNothingFound;
    return "[Найдено " + std::to_string(fileCount) + " файлов]";
}

void SearchResults::begin(std::string_view pathText) {
    m_rows.assign(1, " ");
    m_caption = std::string(kResultColumnDuring) + std::string(pathText);
}

void SearchResults::addFile(const std::filesystem::path& file) {
    if (m_rows.empty()) m_rows.assign(1, " ");
    m_rows.push_back(pathToUtf8(file));
}

void SearchResults::finish() {
    if (m_rows.empty()) m_rows.assign(1, " ");
    m_rows.front() = searchSummary(fileCount());
}

void SearchResults::clear() { m_rows.clear(); }

std::optional<std::filesystem::path> SearchResults::filePath(std::size_t row) const {
    if (row == 0 || row >= m_rows.size()) return std::nullopt;
    return pathFromUtf8(m_rows[row]);
}

void SearchResults::removeRow(std::size_t row) {
    if (row == 0 || row >= m_rows.size()) return;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
}

RowAction resultRowAction(const SearchResults& results, std::size_t row) {
    const auto path = results.filePath(row);
    if (!path) return {};
    const std::string name = pathToUtf8(path->filename());
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    if (ext == ".fls") return {RowActionKind::OpenLog, *path};
    if (ext == ".ust") return {RowActionKind::OpenSetpoints, *path};
    return {};
}

GoToFile goToFile(const SearchResults& results, std::optional<std::size_t> selectedRow) {
    if (!selectedRow || *selectedRow >= results.rowCount()) return {};
    if (*selectedRow == 0) return {std::nullopt, std::string(kNothingSelected)};
    const auto path = results.filePath(*selectedRow);
    return {Location::at(path->parent_path()), std::nullopt};
}

}  // namespace lumo::app
