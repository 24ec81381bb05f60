// The fixed texts of the window exports: proposed file names, heading rows and the
// small cell rewrites (an address "30,04" is written "30_04", so that a spreadsheet
// opening the CSV file does not read it as the number 30.04).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumo::reports {

inline constexpr const char* kNothingSelected = "Ничего не выбрано";

// Row 0 of the current-state export (six cells).
std::vector<std::string> stateExportHeadings();
// Row 0 of the controller-setpoints export (eight cells).
std::vector<std::string> setpointsExportHeadings();

// The address text with its first comma, if any, replaced by "_".
std::string addressCell(std::string_view address);
// The setpoints export's address cell: the first five characters of the address
// text, then the first comma replaced by "_" ("02,09;2;9" -> "02_09").
std::string shortAddressCell(std::string_view address);
// A menu name made fit for a file name: blanks become "_", commas are removed.
std::string groupText(std::string_view menuName);

// "СостКонтроллера_куст_12_скважина_305_03-02-2007_14-05-09" + "." + extension, from
// the PC's date and time.
std::string stateExportFileName(int pad, int well, int year, int month, int day, int hour, int minute, int second,
                                std::string_view extension);
// "Уставки_контроллера_" + group + "_куст_7_скважина_12_05-03-2007_09-04-03" + "." +
// extension, from the controller's clock (`year` the full year, e.g. 2007).
std::string setpointsExportFileName(std::string_view group, int pad, int well, int year, int month, int day, int hour,
                                    int minute, int second, std::string_view extension);
// The event-log file's name without its folder (either separator), its extension
// replaced: ("C:\\Archivs\\Fls\\a.fls", "csv") -> "a.csv"; a name without extension
// gets one.
std::string logExportFileName(std::string_view logPath, std::string_view extension);
// "Уставки_" + logExportFileName(...), for the setpoints carried in a log.
std::string logSetpointsExportFileName(std::string_view logPath, std::string_view extension);

}  // namespace lumo::reports
