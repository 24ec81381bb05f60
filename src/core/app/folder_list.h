#pragma once
// The archive browser's folder list without a window: the entries of one folder (or of
// "Мой компьютер") as rows of the five columns "Name", "Size", "Type", "Modified",
// "Attributes".
//
// Listing a folder reads the names only (hidden entries included), sorted as the shell
// sorts by name: folders first, then files, names compared without regard to letter case
// with runs of digits compared as numbers ("log2" before "log10"). The details (type,
// size, time, attributes) are read only for the rows about to be shown:
// ensureDetails(first, last) before asking for their texts.
//
// Texts:
//   Size        "" for a folder or drive; "%dKB" with (bytes + 1023) / 1024, at least 1
//   Type        "Папка с файлами" for a folder; for a file "Файл \"EXT\"" with the
//               extension in capitals (the shell's words for a file type nobody
//               registered), "Файл" when the name has none; a drive's type for drives
//   Modified    the last-write time in local time as the locale's short date, a blank and
//               its long time; "" when there is none
//   Attributes  "R", "H", "S", "A" in that order for the bits that are set

#include "core/app/computer_folder.h"
#include "core/app/file_details.h"
#include "core/text/locale.h"
#include "core/text/outcome.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

enum class Column { Name, Size, Type, Modified, Attributes };
inline constexpr std::array<const char*, 5> kColumnTitles = {"Name", "Size", "Type", "Modified", "Attributes"};

enum class ItemKind { Folder, File, Drive };

inline constexpr const char* kFolderTypeName = "Папка с файлами";
inline constexpr const char* kFileTypeName = "Файл";

struct FolderItem {
    std::string displayName;     // UTF-8, the entry's file name (or the drive's text)
    std::filesystem::path path;  // full path; a drive's root
    ItemKind kind = ItemKind::File;
    bool detailsWanted = true;  // details below not read yet
    std::string typeName;
    std::uint64_t size = 0;  // bytes
    EntryAttributes attributes;
    std::optional<LocalDateTime> modified;
};

std::uint64_t sizeInKb(std::uint64_t bytes);
// "%dKB", e.g. "1KB" for 0 bytes.
std::string sizeText(std::uint64_t bytes);
std::string attributesText(const EntryAttributes& attributes);
std::string modifiedText(const std::optional<LocalDateTime>& time, const text::Locale& locale);
// The type name of a file name (never of a folder).
std::string fileTypeName(std::string_view fileName);

// Shell order: negative, 0 or positive.
int compareItems(const FolderItem& a, const FolderItem& b);
// Natural, case-folded comparison of two names (ASCII and Cyrillic letters folded).
int compareNames(std::string_view a, std::string_view b);

// Incremental find: the first item from `start` to the last whose name begins with
// `typed`, Latin a..z folded to capitals on both sides and every other character
// (Cyrillic letters included) compared as it is; with `wrap`, then from the first item
// up to the one before `start`. nullopt when none matches.
std::optional<std::size_t> findByPrefix(const std::vector<FolderItem>& items, std::string_view typed, std::size_t start,
                                        bool wrap);

class FolderListing {
public:
    FolderListing() = default;

    // Reads the entry names of `folder`. When the folder cannot be read: Fault::CannotRead
    // and "Не удалось открыть папку <folder>: <reason>" (or "прочитать" when the listing
    // broke off), the listing left unchanged.
    Outcome readFolder(const std::filesystem::path& folder);
    // The computer folder: one item per drive, in the given order, details known.
    void setDrives(const std::vector<DriveEntry>& drives);

    bool isComputer() const { return m_computer; }
    const std::filesystem::path& folder() const { return m_folder; }
    std::size_t size() const { return m_items.size(); }
    const FolderItem& item(std::size_t row) const { return m_items.at(row); }
    const std::vector<FolderItem>& items() const { return m_items; }

    // Reads the details of the rows first..last (inclusive, clipped) that still want them.
    void ensureDetails(std::size_t first, std::size_t last);
    // The text of a cell; details are read for that row when still wanted.
    std::string cellText(std::size_t row, Column column, const text::Locale& locale);

private:
    std::filesystem::path m_folder;
    bool m_computer = false;
    std::vector<FolderItem> m_items;
};

}  // namespace lumo::app
