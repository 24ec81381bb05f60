// The address-space export: for a log of the versions 1429 and 1431, a spreadsheet that
// documents the controller's Modbus address space, one row per register of the blocks
// the program reads, with its cell, the functions that read and write it, its
// description with the meaning of list values, its unit and its scale. The descriptions
// come from the log's parameter table (family 1424).
//
// Table: 501 rows × 7 columns of text. Row 0 the headings "Адрес, hex", "Группа,
// параметр dec", "Чтение", "Запись", "Описание", "Единицы изм.", "Примечание"; then the
// blocks 0x5000 (70 registers, rows 1..70, read "3", write "-"), three empty rows, and
// 0x5100 (64), 0x5140 (35), 0x5200 (64), 0x5240 (48), 0x5300 (105), 0x5369 (104) in rows
// 74..493 (read "3", write "6,16"); rows 494..500 empty. A register row:
//   0 the register as four upper-case hex digits ("5369");
//   1 group and parameter, two decimal digits each, joined by "," ("03,00");
//   4 the name; a list (kinds 0, 2) outside group 32 adds "(0 - Откл.; 1 - Вкл.)" for
//     its values min..max (nothing when max < min);
//   5 a number's unit (label 0); 6 "/" + divisor for a divisor of 2 or more.
// The spreadsheet holds every one of the 7 × 501 cells as a text cell, written column by
// column.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/param_table.h"
#include "core/reports/table_export.h"
#include "core/reports/text_table.h"

namespace lumo::reports {

inline constexpr std::size_t kAddressSpaceRows = 501;
inline constexpr std::size_t kAddressSpaceColumns = 7;

// The command acts for these versions only.
bool addressSpaceSupported(std::uint16_t version);

// The table; nullopt ("does nothing") for any version but 1429 and 1431.
std::optional<TextTable> buildAddressSpaceTable(std::uint16_t version, const model::ParamTable& table);

// Column 4 of a register row: the record's name with its list values.
std::string addressSpaceDescription(const model::ParamRecord& r, int group);

// "Адресное_пространство_" + the log file's name without folder, extension ".xls".
std::string addressSpaceFileName(std::string_view logPath);

// Every cell a text cell, columns 0..6 of every row, column by column.
SheetOptions addressSpaceSheetOptions();

// Builds and writes the spreadsheet (atomically). Fault::Unsupported with no text when the
// version is not supported (nothing written: a caller asks addressSpaceSupported first and
// says so in its own words); else writeSpreadsheetFile's failure.
Outcome writeAddressSpace(const std::filesystem::path& path, std::uint16_t version, const model::ParamTable& table);

}  // namespace lumo::reports
