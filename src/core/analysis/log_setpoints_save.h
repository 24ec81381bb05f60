#pragma once
// "Сохранить уставки" of the page "Уставки": the setpoints carried in a log, as the last
// evaluation left them, written to a setpoints file (.ust).
//
// SaveLogSetpoints:
//   1. refused ("Не поддерживается для текущей версии контроллера!", a warning titled
//      with the main window's caption) when the (3, 0) value of the page's table belongs
//      to no family or to the family 1403;
//   2. the clock cells (11, 0) … (11, 5) take the date and time `laUst` reads as (hour,
//      minute, second, day, month, year - 2000 but at least 5); a label that is no date
//      and time leaves them as they are;
//   3. the master password of the family is cleared (value, target, write mark 0);
//   4. the save dialog proposes the log's name with the extension ".ust" in
//      (archive root)\Archivs\Ust;
//   5. the whole table is written, atomically, in the setpoints-file format.
// Steps 2 and 3 change the page's table, as the viewer's own table is changed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/analysis/log_setpoints.h"
#include "core/model/param_table.h"
#include "core/text/outcome.h"

namespace lumo::analysis {

inline constexpr const char* kSaveNotSupported = "Не поддерживается для текущей версии контроллера!";
// The save dialog.
inline constexpr const char* kUstDialogFilter = "Файл уставок (*.ust)|*.ust";
inline constexpr const char* kUstExtension = "ust";

// Steps 1 to 3 on a table. The value is the table's family when it is ready to be
// written; step 1's refusal is Fault::Unsupported with kSaveNotSupported.
Result<std::uint16_t> prepareLogSetpointsSave(model::ParamTable& table, std::string_view label,
                                              const text::Locale& locale, const model::FamilyMap& families);

// The log's file name without its folder (either separator), its extension replaced by
// ".ust" ("C:\\Archivs\\Fls\\a.fls" -> "a.ust"; a name without extension gets one).
std::string logSetpointsFileName(std::string_view logPath);
// The proposed path of step 4: archiveRoot/Archivs/Ust/<logSetpointsFileName>.
std::filesystem::path proposedLogSetpointsPath(const std::filesystem::path& archiveRoot, std::string_view logPath);

// Steps 1 to 3 on the page's table, then step 5 to `path` (the name the dialog
// confirmed). Refused before anything was written (step 1): Fault::Unsupported with
// kSaveNotSupported. A failed write (the atomic writer's Fault::CannotWrite) leaves any
// earlier file of that name as it was.
Outcome saveLogSetpoints(LogSetpoints& page, const std::filesystem::path& path);

}  // namespace lumo::analysis
