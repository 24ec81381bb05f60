#pragma once
// The options many lumo-cli commands share, read the same way wherever they appear: the
// port and line options of the device commands, --locale, --spo, the paths given on the
// command line (UTF-8 text on every system), and the times and line numbers of the log
// commands. A command file of its own (a new verb) includes this header and reads its
// options with these functions; cli/command.h holds the verb tables and --help.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/command.h"
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/text/locale.h"

namespace lumo::analysis {
class LogSetpoints;
}

namespace lumo::cli {

// --- The device commands ---------------------------------------------------------------

struct PortOptions {
    std::string port;
    std::string speed = "115200";
    std::string address = "1";
    int probePauseMs = 100;  // the pause after each probe attempt; scripts and tests may shorten it
    bool quiet = false;      // no progress on stderr
    bool trace = false;      // every frame on the line, decoded, on stderr (--trace)
};

// The slave addresses --address takes (Modbus unicast addresses).
inline constexpr int kFirstSlaveAddress = 1;
inline constexpr int kLastSlaveAddress = 247;

// Reads exactly one --port, and --speed, --address, --probe-pause MS, --quiet, --trace. Returns the exit
// code of a usage error, or nullopt when the options are fine: an empty --port and an
// --address that is no whole number from 1 to 247 are usage errors naming what is allowed.
std::optional<int> readPortOptions(Args& args, PortOptions& o, const std::string& what);
// The same without --port, for commands that take a list of ports.
std::optional<int> readLineOptions(Args& args, PortOptions& o, const std::string& what);

// --- Locale and SPO.ini ----------------------------------------------------------------

// --locale NAME (ru_RU or C) into `locale`, which holds the command's default. An unknown
// name is a usage error, prefixed with `what` when it is not empty.
std::optional<int> readLocaleOption(Args& args, text::Locale& locale, const std::string& what);

// --spo FILE: the SPO.ini whose version lists and snapshot-block settings a command uses in
// place of the one beside the program.
struct SpoOption {
    std::optional<model::FamilyMap> map;
    const model::FamilyMap& families() const { return map ? *map : model::familyMap(); }
    // Null without --spo: the process-wide map, as eventlog::OpenOptions takes it.
    const model::FamilyMap* given() const { return map ? &*map : nullptr; }
};
void readSpoOption(Args& args, SpoOption& spo);

// What every event-log file command reads: --locale (default from the environment) and --spo.
struct LogFileOptions {
    text::Locale locale = text::Locale::fromEnvironment();
    SpoOption spo;
    // The document's options; `families` points into this object.
    eventlog::OpenOptions open(bool summary = true) const {
        return eventlog::OpenOptions{locale, summary, spo.given()};
    }
};
std::optional<int> readLogFileOptions(Args& args, LogFileOptions& o, const std::string& what);

// --- Paths -------------------------------------------------------------------------------

// An output path as given (UTF-8); an existing folder receives the proposed file name.
std::filesystem::path outputPath(const std::string& given, const std::string& proposedName);

// Opens the log FILE (a UTF-8 path) as the viewer does; nullptr, with the load message on
// stderr, when it cannot be loaded.
std::unique_ptr<eventlog::ListDocument> openLogDocument(const std::string& file, const eventlog::OpenOptions& options);

// --- Times and lines of a log ------------------------------------------------------------

// "dd.MM.yyyy HH:mm:ss" as the pickers take it, or "yyyy-MM-dd HH:mm:ss".
std::optional<eventlog::EventTime> parsePickerDateTime(const std::string& text);
// A list line's "№": 1 to 9 digits.
std::optional<std::uint32_t> parseLineNumber(const std::string& text);

// Sets the page's evaluation point as "Обновить данные" does: the time `at`, else the list
// line whose "№" is `number`, else the whole log ("last"). False, with the message on
// stderr, when the list has no such line.
bool evaluateLogSetpointsAt(analysis::LogSetpoints& page, eventlog::EventListModel& list,
                            const std::optional<eventlog::EventTime>& at, const std::optional<std::uint32_t>& number);

}  // namespace lumo::cli
