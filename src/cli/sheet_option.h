#pragma once
// The spreadsheet output of an export command: --xls OUT (the MS Excel format of the
// window program's export, Windows-1251, at most 65 536 rows) or --xlsx OUT (Office Open
// XML: UTF-8, any number of rows). The written file's name decides the format, so each
// option insists on its own extension; a folder gets the proposed name with it.

#include <optional>
#include <string>

#include "cli/command.h"

namespace lumo::cli {

struct SheetOutput {
    std::string path;  // as given
    bool xlsx = false;
    const char* extension() const { return xlsx ? "xlsx" : "xls"; }
};

// Takes --xls and --xlsx from args. nullopt when neither is given; sets `error` (a usage
// error) when both are, or when the name's extension belongs to the other format.
std::optional<SheetOutput> takeSheetOutput(Args& args, std::string& error);

}  // namespace lumo::cli
