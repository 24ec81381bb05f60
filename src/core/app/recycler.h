#pragma once
// "Удалить выбранный файл": a found file is removed into the archive's recycle folder
// (<archive root>/Archivs/Recycler) rather than deleted: it is copied there under its own
// name, replacing a file of that name, and deleted from its folder only when the copy is
// complete. A copy that fails, for any reason, leaves the file where it was.

#include "core/text/outcome.h"

#include <filesystem>
#include <string>

namespace lumo::app {

// The question asked first (buttons OK and Cancel, title "Предупреждение").
std::string removeQuestion(const std::filesystem::path& file);

// The value is where the copy went. Success: copied into the recycle folder and deleted
// (drop the row). On failure the file and its row stay:
// - Fault::NotFound, no text: the file does not exist (nothing asked, nothing done);
// - Fault::CannotRead or Fault::CannotWrite with "Файл <file> не удалён: не удалось
//   скопировать его в папку ..." and the reason: nothing changed, the value is empty;
//   a file already inside the recycle folder cannot be copied onto itself;
// - Fault::CannotWrite with "Файл <file> скопирован в <copy>, но не удалён: ...": the copy
//   is in the recycle folder (the value) but the file could not be deleted.
Result<std::filesystem::path> removeToRecycler(const std::filesystem::path& file,
                                               const std::filesystem::path& archiveRoot);

}  // namespace lumo::app
