#pragma once
// What the controller read and the registrator read share: the status text and progress
// reports kept in step, the written log file, and the end of a read (stopped, done or failed).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/acquire/controller_read.h"
#include "core/acquire/log_naming.h"
#include "core/acquire/progress.h"

namespace lumo::acquire {

// Keeps the shared status text and the result's text the same.
struct ReadReporter {
    StatusText* status;
    const ProgressCallback& progress;
    ProgressKind kind;
    std::string text;

    void setStatus(std::string t);
    void report(std::int64_t value, bool waited, const std::string& file = {});
};

// Writes a log image read whole as archiveRoot/Archivs/Fls/`name`, atomically, and reports
// it (status and progress value 0 with the file). Fails with CannotWrite and the text for
// the status when it could not be written: a log that was not saved must not pass for read.
Result<std::filesystem::path> saveLogImage(const std::filesystem::path& archiveRoot, const std::string& name,
                                           ByteSpan image, ReadReporter& out);

// The end of a read, its text set as the status: Stopped with the stopped text when
// stopped, whatever else went wrong; success (the done text) when `error` is one; else
// `error` itself.
Outcome finishRead(ReadReporter& out, bool stopped, Outcome error, const char* stoppedText, const char* doneText);

}  // namespace lumo::acquire
