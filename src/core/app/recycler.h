#pragma once
// "Удалить выбранный файл": a found file is removed into the archive's recycle folder
// (<archive root>/Archivs/Recycler) rather than deleted: it is copied there under its own
// name, replacing a file of that name, and deleted from its folder only when the copy is
// complete. A copy that fails, for any reason, leaves the file where it was.

#include <filesystem>
#include <string>

namespace lumo::app {

// The question asked first (buttons OK and Cancel, title "Предупреждение").
std::string removeQuestion(const std::filesystem::path& file);

enum class RemoveResult {
    Removed,       // copied into the recycle folder and deleted: drop the row
    Missing,       // the file does not exist (nothing asked, nothing done)
    CopyFailed,    // nothing changed: the file and its row stay
    DeleteFailed,  // the copy is in the recycle folder but the file could not be deleted
};

struct RemoveOutcome {
    RemoveResult result = RemoveResult::Missing;
    std::filesystem::path copy;  // where the copy went (Removed, DeleteFailed)
    std::string error;           // Russian, for CopyFailed and DeleteFailed
};

// A file already inside the recycle folder cannot be copied onto itself: CopyFailed.
RemoveOutcome removeToRecycler(const std::filesystem::path& file, const std::filesystem::path& archiveRoot);

}  // namespace lumo::app
