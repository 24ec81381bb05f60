#pragma once
// The guarded write shared by "setpoints write" and "setpoints restore": the backup before
// the first request, the write, the journal (core/setpoints/safety.h), and what is printed.

#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "core/setpoints/table_model.h"
#include "core/setpoints/table_model_io.h"

namespace lumo::cli {

struct SafetyOptions {
    std::string archive = ".";  // --archive DIR: the root of Archivs/Ust
    bool backup = true;         // --no-backup turns it off
};
// Reads --archive DIR and --no-backup.
void readSafetyOptions(Args& args, SafetyOptions& s);

// Runs a Ready start on the model and prints the backup's path, the result text and the row
// it stopped at; the journal's path goes to stderr unless quiet. The exit code: 0 when every
// row went and the journal was appended to.
int guardedWrite(link::Link& l, setpoints::TableModel& m, const setpoints::WriteStart& start,
                 const SafetyOptions& safety, bool quiet);

}  // namespace lumo::cli
