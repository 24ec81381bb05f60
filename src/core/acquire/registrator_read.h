#pragma once
// Reading ticked registrator logs into event-log files, one file a log.
//
// Each log is 4469 block reads from its slot address: every 9th answer (the 9th, 18th, …) is
// 37 bytes with 32 data bytes, the others 133 with 128, 524 416 bytes in all, kept in a
// 524 488-byte image that is saved whole under <archive root>/Archivs/Fls/. A log with a
// header is named from its log-table entry (the state read's pad, well and clock); one
// without from the latest pad and well setpoint writes it holds and the PC's clock, and those
// numbers go back into its entry.
//
// Logs are read in selection order until the end, an error or a stop; files written for
// earlier logs are kept when a later one fails. Progress (kind Registrator): 1 at the start
// of each log (waited), the image position after every block (posted), 0 after each file
// (waited).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/acquire/controller_read.h"
#include "core/acquire/registrator_state.h"

namespace lumo::acquire {

inline constexpr int kRegistratorBlocks = 4469;
inline constexpr std::size_t kRegistratorLogBytes = 524416;
inline constexpr std::size_t kShortBlockAnswerLength = 37;
// Expected answer length of block read i (0-based): 37 for every 9th read, else 133.
constexpr std::size_t registratorBlockLength(int index) { return (index + 1) % 9 == 0 ? 37 : 133; }

// One ticked log: its start address and its log-table entry.
struct SelectedLog {
    std::uint32_t address = 0;
    LogTableEntry entry;
};

// The selection list of the ticked lines (see logNumberOfLine), in list order; lines without
// a log number are left out.
std::vector<SelectedLog> selectionFromLines(const std::vector<std::string>& tickedLines, const RegistratorState& state);

// What "Считать" does before a read: NotFound with "Регистратор чист!" when the list of
// logs is empty; else success (an empty selection then does nothing).
Outcome checkReadStart(const RegistratorState& state);

struct RegistratorReadOptions {
    std::filesystem::path archiveRoot;
    NowFunction now;               // empty: currentLocalTime
    StatusText* status = nullptr;  // the shared status text, also kept up to date here
};

// The files written, in order; a failure keeps those written before it. The status text at
// the end is the failure's text (Stopped: "Считывание информации из регистратора прервано";
// the window's, the blocks' and the file's failures as for the controller read), or
// texts::kRegistratorDone after a success.
using RegistratorReadResult = Result<std::vector<std::filesystem::path>>;

// Reads the selection; the entries of logs without header get their pad and well.
RegistratorReadResult readRegistratorLogs(link::Link& link, std::vector<SelectedLog>& selection,
                                          const RegistratorReadOptions& options, const ProgressCallback& progress,
                                          const std::atomic<bool>& stop);

// The file name of a finished log image (and the entry's pad and well for one without header).
std::string registratorLogFileName(ByteSpan image, std::size_t position, LogTableEntry& entry,
                                   const eventlog::EventTime& now);

}  // namespace lumo::acquire
