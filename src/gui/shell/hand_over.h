#pragma once
// The hand-over messages between a copy started later and the first copy, and the file
// kinds of the command line.

#include <string>
#include <vector>

namespace lumo::gui {

enum class FileKind { EventLog, Setpoints, Other };

// The first command-line argument's kind by its extension (from the last full stop),
// compared case-sensitively: ".fls", ".ust", anything else.
FileKind commandLineFileKind(const std::string& path);

// The message a later copy sends: "s"; "f" + argument when the first argument is longer
// than 4 characters and ends with ".fls"; "u" + argument when it ends with ".ust"
// (case-sensitive).
std::string handOverMessage(const std::vector<std::string>& arguments);

struct HandOver {
    enum class Kind { Show, EventLog, Setpoints };
    Kind kind = Kind::Show;
    std::string path;
};
// Reads a received message: "f…" opens a log, "u…" a setpoints file, anything else shows.
HandOver parseHandOver(const std::string& message);

}  // namespace lumo::gui
