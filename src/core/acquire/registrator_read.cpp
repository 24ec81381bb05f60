#include "core/acquire/registrator_read.h"

#include "core/acquire/read_steps.h"
#include "core/acquire/texts.h"
#include "core/acquire/window_read.h"
#include "core/eventlog/fls_format.h"

namespace lumo::acquire {

std::vector<SelectedLog> selectionFromLines(const std::vector<std::string>& tickedLines,
                                            const RegistratorState& state) {
    std::vector<SelectedLog> selection;
    for (const std::string& line : tickedLines) {
        const auto n = logNumberOfLine(line);
        if (!n) continue;
        selection.push_back({registratorLogAddress(*n), state.table[static_cast<std::size_t>(*n - 1)]});
    }
    return selection;
}

Outcome checkReadStart(const RegistratorState& state) {
    if (state.lines.empty()) return Outcome::failure(Fault::NotFound, texts::kRegistratorEmpty);
    return Outcome::success();
}

std::string registratorLogFileName(ByteSpan image, std::size_t position, LogTableEntry& entry,
                                   const eventlog::EventTime& now) {
    if (hasHeaderMarker(image)) return logFileName(entry.pad, entry.well, entry.clock.value_or(now));
    const std::uint16_t version =
        static_cast<std::uint16_t>(firstSetpointWrite(image, position, kIdentityGroup, 0).value_or(0));
    const PadWellCells cells = padWellCells(version);
    const auto pad = latestSetpointWrite(image, position, kIdentityGroup, cells.pad);
    const auto well = latestSetpointWrite(image, position, kIdentityGroup, cells.well);
    entry.pad = pad ? std::to_string(*pad) : "XX";
    entry.well = well ? std::to_string(*well) : "XX";
    return logFileName(entry.pad, entry.well, now);
}

RegistratorReadResult readRegistratorLogs(link::Link& link, std::vector<SelectedLog>& selection,
                                          const RegistratorReadOptions& options, const ProgressCallback& progress,
                                          const std::atomic<bool>& stop) {
    std::vector<std::filesystem::path> files;
    ReadReporter out{options.status, progress, ProgressKind::Registrator,
                     options.status ? options.status->get() : std::string()};
    std::vector<std::uint8_t> image(eventlog::kStandardFileSize, 0);
    Outcome error;
    bool stopped = false;

    for (SelectedLog& log : selection) {
        if (stop.load()) {
            stopped = true;
            break;
        }
        out.report(1, true);
        error = setWindowAddress(link, log.address, &stop);
        if (!error) break;
        out.setStatus(texts::kRegistratorReading + std::to_string(registratorLogNumber(log.address)));

        std::fill(image.begin(), image.end(), std::uint8_t{0});
        std::size_t position = 0;
        BlockLoop loop;
        loop.blocks = kRegistratorBlocks;
        loop.expectedLength = registratorBlockLength;
        loop.onBlock = [&](std::size_t pos) { out.report(static_cast<std::int64_t>(pos), false); };
        // The registrator's window counts 16-bit words from the log's start address.
        loop.reposition = [&](std::size_t dataBytes) {
            return setWindowAddress(link, log.address + static_cast<std::uint32_t>(dataBytes / 2), &stop);
        };
        error = readBlocks(link, loop, image, position, &stop);
        stopped = error.is(Fault::Stopped);
        if (!error) break;

        const eventlog::EventTime now = options.now ? options.now() : currentLocalTime();
        const std::string name = registratorLogFileName(image, position, log.entry, now);
        Result<std::filesystem::path> file = saveLogImage(options.archiveRoot, name, image, out);
        if (!file) {
            error = file.outcome();
            break;
        }
        files.push_back(std::move(*file));
    }
    // A stop that cut a log short wins over the error it caused (an exchange given up).
    stopped = stopped || (stop.load() && files.size() < selection.size());

    Outcome end = finishRead(out, stopped, std::move(error), texts::kRegistratorStopped, texts::kRegistratorDone);
    return RegistratorReadResult(std::move(end), std::move(files));
}

}  // namespace lumo::acquire
