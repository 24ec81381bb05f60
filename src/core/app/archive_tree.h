#pragma once
// The archive tree under the archive root: the fixed folders into which logs, setpoints
// files and exports are saved and into which the archive browser removes files.
//
//   <root>/Archivs/Fls        event-log files read from devices and saved logs
//   <root>/Archivs/Ust        setpoints files
//   <root>/Archivs/Report     CSV and spreadsheet exports
//   <root>/Archivs/PlantUst   created with the others; nothing writes into it
//   <root>/Archivs/Recycler   files removed through the archive browser
//
// They are real folders joined with the system's separator ("/" on POSIX).

#include "core/text/outcome.h"

#include <array>
#include <filesystem>
#include <string>

namespace lumo::app {

enum class ArchiveFolder { Fls, Ust, Report, PlantUst, Recycler };

inline constexpr std::array<ArchiveFolder, 5> kArchiveFolders = {
    ArchiveFolder::Fls, ArchiveFolder::Ust, ArchiveFolder::Report, ArchiveFolder::PlantUst, ArchiveFolder::Recycler};

inline constexpr const char* kArchiveTopName = "Archivs";
// "Fls", "Ust", "Report", "PlantUst", "Recycler".
const char* archiveFolderName(ArchiveFolder folder);

// <root>/Archivs
std::filesystem::path archiveTop(const std::filesystem::path& root);
// <root>/Archivs/<name>
std::filesystem::path archiveFolder(const std::filesystem::path& root, ArchiveFolder folder);

// Makes sure that Archivs and its five folders exist, creating missing parents. Every
// folder is tried even when an earlier one failed. When any of them is still missing
// afterwards: Fault::CannotWrite and "Не удалось создать папку <folder>: <reason>" for the
// first folder that could not be made.
Outcome ensureArchiveTree(const std::filesystem::path& root);

}  // namespace lumo::app
