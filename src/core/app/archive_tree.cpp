#include "core/app/archive_tree.h"

#include "core/app/path_text.h"

#include <system_error>

namespace lumo::app {

const char* archiveFolderName(ArchiveFolder folder) {
    switch (folder) {
    case ArchiveFolder::Fls: return "Fls";
    case ArchiveFolder::Ust: return "Ust";
    case ArchiveFolder::Report: return "Report";
    case ArchiveFolder::PlantUst: return "PlantUst";
    case ArchiveFolder::Recycler: return "Recycler";
    }
    return "";
}

std::filesystem::path archiveTop(const std::filesystem::path& root) { return root / kArchiveTopName; }

std::filesystem::path archiveFolder(const std::filesystem::path& root, ArchiveFolder folder) {
    return archiveTop(root) / archiveFolderName(folder);
}

Outcome ensureArchiveTree(const std::filesystem::path& root) {
    Outcome out;
    for (ArchiveFolder f : kArchiveFolders) {
        const std::filesystem::path folder = archiveFolder(root, f);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // create_directories reports nothing for an existing folder, and an error for a
        // file standing where the folder should be: the check below decides.
        std::error_code statEc;
        if (std::filesystem::is_directory(folder, statEc)) continue;
        if (out.ok()) {
            const std::string reason = ec ? ec.message() : std::string("это не папка");
            out =
                Outcome::failure(Fault::CannotWrite, "Не удалось создать папку " + pathToUtf8(folder) + ": " + reason);
        }
    }
    return out;
}

}  // namespace lumo::app
