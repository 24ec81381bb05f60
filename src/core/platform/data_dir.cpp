#include "core/platform/data_dir.h"

#include "core/platform/program_dir.h"

#include <system_error>

namespace lumo::platform {

std::filesystem::path dataFolderFor(const std::filesystem::path& programFolder) {
    const std::filesystem::path shared = programFolder.parent_path() / "share" / "lumo";
    std::error_code ec;
    if (std::filesystem::is_directory(shared, ec)) return shared;
    return programFolder;
}

std::filesystem::path dataFolder() { return dataFolderFor(programFolder()); }

}  // namespace lumo::platform
