#include "core/app/computer_folder.h"

#include "core/app/path_text.h"

#include <algorithm>
#include <array>

namespace lumo::app {
namespace {

constexpr const char* kLocalDisk = "Локальный диск";
constexpr const char* kRemovableDisk = "Съёмный диск";
constexpr const char* kHomeFolder = "Домашняя папка";

// "\040" and the other octal escapes the kernel writes for blanks in mount points.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
            isOctal(field[i + 3])) {
            out.push_back(
                static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            i += 3;
            continue;
        }
        out.push_back(field[i]);
    }
    return out;
}

bool under(std::string_view path, std::string_view prefix) {
    return path == prefix ||
           (path.size() > prefix.size() && path.substr(0, prefix.size()) == prefix && path[prefix.size()] == '/');
}

bool isRemovableMount(std::string_view mountPoint) {
    return under(mountPoint, "/media") || under(mountPoint, "/mnt") || under(mountPoint, "/run/media");
}

bool isSystemMount(std::string_view mountPoint) {
    static constexpr std::array<std::string_view, 10> kSystem = {"/boot", "/proc", "/sys", "/dev", "/run",
                                                                 "/snap", "/var",  "/usr", "/etc", "/tmp"};
    if (isRemovableMount(mountPoint)) return false;
    return std::any_of(kSystem.begin(), kSystem.end(), [&](std::string_view s) { return under(mountPoint, s); });
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

std::vector<DriveEntry> drivesFromMounts(std::string_view mountsText, const std::filesystem::path& home) {
    std::vector<DriveEntry> drives;
    const auto add = [&drives](const std::string& text, const char* type) {
        const bool listed =
            std::any_of(drives.begin(), drives.end(), [&](const DriveEntry& d) { return d.displayName == text; });
        if (!listed) drives.push_back(DriveEntry{text, pathFromUtf8(text), type, true});
    };
    add("/", kLocalDisk);
    const std::string homeText = pathToUtf8(home);
    if (!homeText.empty() && homeText.front() == '/' && homeText != "/") add(homeText, kHomeFolder);

    std::size_t start = 0;
    while (start < mountsText.size()) {
        auto end = mountsText.find('\n', start);
        if (end == std::string_view::npos) end = mountsText.size();
        const auto f = fields(mountsText.substr(start, end - start));
        start = end + 1;
        if (f.size() < 3 || f[0].substr(0, 5) != "/dev/") continue;
        const std::string mountPoint = unescapeMountField(f[1]);
        if (mountPoint.empty() || mountPoint.front() != '/' || isSystemMount(mountPoint)) continue;
        add(mountPoint, isRemovableMount(mountPoint) ? kRemovableDisk : kLocalDisk);
    }
    return drives;
}

}  // namespace lumo::app
