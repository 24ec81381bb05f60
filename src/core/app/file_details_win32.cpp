#include "core/app/file_details.h"

#include <windows.h>

namespace lumo::app {
namespace {

std::optional<LocalDateTime> localTime(const FILETIME& utc) {
    if (utc.dwLowDateTime == 0 && utc.dwHighDateTime == 0) return std::nullopt;
    SYSTEMTIME utcParts{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utc, &utcParts) || !SystemTimeToTzSpecificLocalTime(nullptr, &utcParts, &local))
        return std::nullopt;
    return LocalDateTime{local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace

EntryDetails readEntryDetails(const std::filesystem::path& path) {
    EntryDetails d;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return d;
    d.exists = true;
    d.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    d.size = d.folder ? 0 : (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    d.attributes.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    d.attributes.hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    d.attributes.system = (data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
    d.attributes.archive = (data.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) != 0;
    d.modified = localTime(data.ftLastWriteTime);
    return d;
}

bool isHiddenOrSystem(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool sameVolume(const std::filesystem::path&, const std::filesystem::path&) { return true; }

bool isKernelFolder(const std::filesystem::path&) { return false; }

}  // namespace lumo::app
