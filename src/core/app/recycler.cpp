#include "core/app/recycler.h"

#include "core/app/archive_tree.h"
#include "core/app/path_text.h"
#include "core/text/atomic_file.h"

#include <system_error>

namespace lumo::app {
namespace {

Outcome copyFailed(Fault fault, const std::filesystem::path& file, const std::string& reason) {
    return Outcome::failure(fault, "Файл " + pathToUtf8(file) + " не удалён: не удалось скопировать его в папку " +
                                       std::string(kArchiveTopName) + "/" + archiveFolderName(ArchiveFolder::Recycler) +
                                       " (" + reason + ")");
}

}  // namespace

std::string removeQuestion(const std::filesystem::path& file) {
    return "Вы уверены, что хотите удалить файл " + pathToUtf8(file);
}

Result<std::filesystem::path> removeToRecycler(const std::filesystem::path& file,
                                               const std::filesystem::path& archiveRoot) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Outcome::failure(Fault::NotFound, {});

    const std::filesystem::path recycler = archiveFolder(archiveRoot, ArchiveFolder::Recycler);
    const std::filesystem::path target = recycler / file.filename();
    if (std::filesystem::exists(target, ec) && std::filesystem::equivalent(file, target, ec))
        return copyFailed(Fault::CannotWrite, file, "файл уже находится в этой папке");

    // The tree is made at start-up, but the root may have changed or the folder been
    // removed since; a missing folder is no reason to refuse.
    std::filesystem::create_directories(recycler, ec);

    // Written atomically: a copy cut short never replaces an earlier file of that name,
    // and the original is deleted only after the copy is complete and on the device.
    std::string bytes;
    if (!text::readFile(file, bytes)) return copyFailed(Fault::CannotRead, file, "файл не читается");
    if (const Outcome written = text::writeFileAtomically(target, bytes); !written) {
        const std::string& error = written.text();
        const std::string prefix = "Не удалось записать файл " + target.string() + ": ";
        return copyFailed(Fault::CannotWrite, file, error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
    }

    std::filesystem::remove(file, ec);
    if (ec)
        return {Outcome::failure(Fault::CannotWrite, "Файл " + pathToUtf8(file) + " скопирован в " +
                                                         pathToUtf8(target) + ", но не удалён: " + ec.message()),
                target};
    return target;
}

}  // namespace lumo::app
