#include "core/app/folder_list.h"

#include "core/app/path_text.h"
#include "core/text/codepage.h"

#include <algorithm>
#include <system_error>

namespace lumo::app {
namespace {

// A run of digits starting at pos: the digits without leading zeros; pos moves past it.
std::string_view digitRun(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
    std::string_view run = s.substr(start, pos - start);
    while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
    return run;
}

char32_t foldLatinOnly(char32_t c) { return (c >= U'a' && c <= U'z') ? c - (U'a' - U'A') : c; }

bool beginsWithFolded(std::string_view name, std::string_view typed) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < typed.size()) {
        if (i >= name.size()) return false;
        const char32_t a = foldLatinOnly(text::decodeUtf8(name, i));
        const char32_t b = foldLatinOnly(text::decodeUtf8(typed, j));
        if (a != b) return false;
    }
    return true;
}

int rank(ItemKind kind) { return kind == ItemKind::File ? 1 : 0; }

void readDetails(FolderItem& item) {
    if (!item.detailsWanted) return;
    item.detailsWanted = false;
    const EntryDetails d = readEntryDetails(item.path);
    item.size = d.size;
    item.attributes = d.attributes;
    item.modified = d.modified;
}

}  // namespace

std::uint64_t sizeInKb(std::uint64_t bytes) {
    const std::uint64_t kb = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    return kb == 0 ? 1 : kb;
}

std::string sizeText(std::uint64_t bytes) { return std::to_string(sizeInKb(bytes)) + "KB"; }

std::string attributesText(const EntryAttributes& a) {
    std::string out;
    if (a.readOnly) out += 'R';
    if (a.hidden) out += 'H';
    if (a.system) out += 'S';
    if (a.archive) out += 'A';
    return out;
}

std::string modifiedText(const std::optional<LocalDateTime>& t, const text::Locale& locale) {
    if (!t || t->month < 1 || t->month > 12 || t->day < 1 || t->day > 31) return {};
    const std::string pattern = locale.shortDate + " " + locale.longTime;
    return text::formatDateTime(t->year, t->month, t->day, t->hour, t->minute, t->second, pattern);
}

std::string fileTypeName(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == fileName.size() || dot == 0) return kFileTypeName;
    std::string ext(fileName.substr(dot + 1));
    for (char& c : ext) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return std::string(kFileTypeName) + " \"" + ext + "\"";
}

int compareNames(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9';
        const bool db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            const std::string_view ra = digitRun(a, i);
            const std::string_view rb = digitRun(b, j);
            if (ra.size() != rb.size()) return ra.size() < rb.size() ? -1 : 1;
            if (const int c = ra.compare(rb); c != 0) return c < 0 ? -1 : 1;
            continue;
        }
        const char32_t ca = text::toLowerChar(text::decodeUtf8(a, i));
        const char32_t cb = text::toLowerChar(text::decodeUtf8(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    // Equal when folded ("Log" and "log"): a fixed order all the same.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareItems(const FolderItem& a, const FolderItem& b) {
    if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind) ? -1 : 1;
    return compareNames(a.displayName, b.displayName);
}

std::optional<std::size_t> findByPrefix(const std::vector<FolderItem>& items, std::string_view typed, std::size_t start,
                                        bool wrap) {
    for (std::size_t i = start; i < items.size(); ++i) {
        if (beginsWithFolded(items[i].displayName, typed)) return i;
    }
    if (wrap) {
        for (std::size_t i = 0; i < std::min(start, items.size()); ++i) {
            if (beginsWithFolded(items[i].displayName, typed)) return i;
        }
    }
    return std::nullopt;
}

Outcome FolderListing::readFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return Outcome::failure(Fault::CannotRead,
                                "Не удалось открыть папку " + pathToUtf8(folder) + ": " + ec.message());
    std::vector<FolderItem> items;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        FolderItem item;
        item.path = entry.path();
        item.displayName = pathToUtf8(entry.path().filename());
        std::error_code kindEc;
        item.kind = entry.is_directory(kindEc) ? ItemKind::Folder : ItemKind::File;
        item.typeName = item.kind == ItemKind::Folder ? std::string(kFolderTypeName) : fileTypeName(item.displayName);
        items.push_back(std::move(item));
    }
    if (ec)
        return Outcome::failure(Fault::CannotRead,
                                "Не удалось прочитать папку " + pathToUtf8(folder) + ": " + ec.message());
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return compareItems(a, b) < 0; });
    m_items = std::move(items);
    m_folder = folder;
    m_computer = false;
    return Outcome::success();
}

void FolderListing::setDrives(const std::vector<DriveEntry>& drives) {
    m_items.clear();
    for (const DriveEntry& d : drives) {
        FolderItem item;
        item.displayName = d.displayName;
        item.path = d.root;
        item.kind = ItemKind::Drive;
        item.typeName = d.typeName;
        item.detailsWanted = false;  // drives show no size, time or attributes
        m_items.push_back(std::move(item));
    }
    m_folder.clear();
    m_computer = true;
}

void FolderListing::ensureDetails(std::size_t first, std::size_t last) {
    if (m_items.empty() || first >= m_items.size()) return;
    last = std::min(last, m_items.size() - 1);
    for (std::size_t i = first; i <= last; ++i) readDetails(m_items[i]);
}

std::string FolderListing::cellText(std::size_t row, Column column, const text::Locale& locale) {
    if (row >= m_items.size()) return {};
    FolderItem& item = m_items[row];
    if (column != Column::Name) readDetails(item);
    switch (column) {
    case Column::Name: return item.displayName;
    case Column::Size: return item.kind == ItemKind::File ? sizeText(item.size) : std::string();
    case Column::Type: return item.typeName;
    case Column::Modified: return modifiedText(item.modified, locale);
    case Column::Attributes: return attributesText(item.attributes);
    }
    return {};
}

}  // namespace lumo::app
