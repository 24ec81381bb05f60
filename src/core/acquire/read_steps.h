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
// it (status and progress value 0 with the file). nullopt, with the text for the status in
// `error`, when it could not be written: a log that was not saved must not pass for read.
std::optional<std::filesystem::path> saveLogImage(const std::filesystem::path& archiveRoot, const std::string& name,
                                                  ByteSpan image, ReadReporter& out, std::string& error);

// The end of a read: the stopped text when stopped, the done text without an error, else
// the error itself, set as the status.
ReadOutcome finishRead(ReadReporter& out, bool stopped, const std::string& error, const char* stoppedText,
                       const char* doneText);

}  // namespace lumo::acquire
