#pragma once
// Reading the controller's event log into a new event-log file, on the caller's worker thread.
//
// The read takes the firmware version and the header registers, sets the memory window to
// address 0 and reads 4096 blocks of 128 bytes into a 524 488-byte file image, which is saved
// whole under <archive root>/Archivs/Fls/ with a name made of the pad, the well and the
// controller's clock (see log_naming.h). A failed version or header read is not reported:
// the file is then written without a header and named from its records.
//
// A synchronous operation for a worker thread. Progress goes to the callback (kind
// Controller): value 1 twice before the block loop (the second time the image position
// when a header was written), the image position after every block, 0 once the file is
// written. After an error or a stop no file is written; the file is written atomically, so
// an existing file of the name is either replaced whole or left as it was.
//
// The status text at the end is the failure's text, or texts::kControllerDone after a
// success; the shared status text (the options') ends with the same.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/acquire/local_time.h"
#include "core/acquire/log_naming.h"
#include "core/acquire/progress.h"
#include "core/link/link.h"
#include "core/text/outcome.h"

namespace lumo::acquire {

// Blocks of 128 bytes in the controller's 512 KiB event memory.
inline constexpr int kControllerBlocks = 4096;

struct ControllerReadOptions {
    std::filesystem::path archiveRoot;  // the file goes into archiveRoot/Archivs/Fls
    NowFunction now;                    // the PC's clock; empty: currentLocalTime
    StatusText* status = nullptr;       // the shared status text, also kept up to date here
};

struct ControllerLog {
    std::filesystem::path file;            // the file written (success only)
    std::optional<std::uint16_t> version;  // the firmware version, when it could be read
    bool headerWritten = false;            // the header reads all succeeded
};
// A failure keeps the version and whether the header was read. Stopped with
// "Считывание информации из контроллера прервано"; the window's and the blocks' failures
// with their texts (see window_read.h); CannotWrite with the reason the file could not be
// written.
using ControllerReadResult = Result<ControllerLog>;

ControllerReadResult readControllerLog(link::Link& link, const ControllerReadOptions& options,
                                       const ProgressCallback& progress, const std::atomic<bool>& stop);

// The name of the file for a finished image: pad and well from the header when the image
// has one (signed, decimal; the clock, else `now`), else from the latest setpoint writes of
// the pad and well cells of that version below `position` ("XX" when none) and `now`.
// version: the one read from the controller, 0 when that read failed.
std::string controllerLogFileName(ByteSpan image, std::size_t position, std::uint16_t version,
                                  const eventlog::EventTime& now);

}  // namespace lumo::acquire
