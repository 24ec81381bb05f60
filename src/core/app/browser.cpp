#include "core/app/browser.h"

#include "core/app/path_text.h"

#include <system_error>

namespace lumo::app {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string locationText(const Location& location) {
    if (location.computer) return kComputerText;
    return pathToUtf8(location.folder.lexically_normal().make_preferred());
}

std::size_t PathHistory::visit(const Location& location) {
    const std::string text = locationText(location);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].text == text) return i;
    }
    m_entries.insert(m_entries.begin(), Entry{text, location});
    return 0;
}

std::optional<Location> parentOf(const Location& location) {
    if (location.computer) return std::nullopt;
    std::filesystem::path folder = location.folder.lexically_normal();
    // "/a/b/" names the folder "/a/b".
    if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();
    if (!folder.has_relative_path()) return Location::computerFolder();  // a drive or the file-system root
    const std::filesystem::path parent = folder.parent_path();
    return parent.empty() ? Location::computerFolder() : Location::at(parent);
}

std::optional<Location> parseTypedPath(std::string_view typed) {
    std::string text(trimmed(typed));
    if (text.empty()) return std::nullopt;
    if (text == kComputerText) return Location::computerFolder();
    if (text.back() == ':') text += '\\';
    const std::filesystem::path folder = pathFromUtf8(text);
    std::error_code ec;
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return Location::at(folder);
}

RowAction rowAction(const FolderItem& item) {
    switch (item.kind) {
    case ItemKind::Folder:
    case ItemKind::Drive: return {RowActionKind::Enter, item.path};
    case ItemKind::File: break;
    }
    if (item.typeName == std::string(kFileTypeName) + " \"FLS\"") return {RowActionKind::OpenLog, item.path};
    if (item.typeName == std::string(kFileTypeName) + " \"UST\"") return {RowActionKind::OpenSetpoints, item.path};
    return {};
}

Outcome Browser::browse(const Location& location) {
    return browse(location, location.computer ? computerDrives() : std::vector<DriveEntry>{});
}

Outcome Browser::browse(const Location& location, const std::vector<DriveEntry>& drives) {
    if (location.computer) {
        m_listing.setDrives(drives);
    } else if (Outcome read = m_listing.readFolder(location.folder); !read) {
        return read;
    }
    m_location = location;
    m_historyIndex = m_history.visit(location);
    return Outcome::success();
}

Outcome Browser::up() {
    const auto parent = parentOf(m_location);
    if (!parent) return Outcome::failure(Fault::NotFound, {});
    return browse(*parent);
}

}  // namespace lumo::app
