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

std::optional<std::string> readStartRefusal(const RegistratorState& state) {
    if (state.lines.empty()) return std::string(texts::kRegistratorEmpty);
    return std::nullopt;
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

namespace {}  // namespace

RegistratorReadResult ReadRegistratorLogs(link::Link& link, std::vector<SelectedLog>& selection,
                                          const RegistratorReadOptions& options, const ProgressCallback& progress,
                                          const std::atomic<bool>& stop) {
    RegistratorReadResult result;
    ReadReporter out{options.status, progress, ProgressKind::Registrator,
                     options.status ? options.status->get() : std::string()};
    std::vector<std::uint8_t> image(eventlog::kStandardFileSize, 0);
    std::string error;
    bool stopped = false;

    for (SelectedLog& log : selection) {
        if (stop.load()) {
            stopped = true;
            break;
        }
        out.report(1, true);
        switch (setWindowAddress(link, log.address, &stop)) {
        case WindowStatus::Ok: break;
        case WindowStatus::HighNoAnswer: error = texts::kHighNoAnswer; break;
        case WindowStatus::HighWrong: error = texts::kHighWrong; break;
        case WindowStatus::LowNoAnswer:
        case WindowStatus::LowWrong: error = texts::kLowWrong; break;
        }
        if (!error.empty()) break;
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
        switch (readBlocks(link, loop, image, position, &stop)) {
        case BlockStatus::Done: break;
        case BlockStatus::NoData: error = texts::kNoData; break;
        case BlockStatus::BadCrc: error = texts::kBadChecksum; break;
        case BlockStatus::Stopped: stopped = true; break;
        }
        if (stopped || !error.empty()) break;

        const eventlog::EventTime now = options.now ? options.now() : currentLocalTime();
        const std::string name = registratorLogFileName(image, position, log.entry, now);
        auto file = saveLogImage(options.archiveRoot, name, image, out, error);
        if (!file) break;
        result.files.push_back(std::move(*file));
    }
    // A stop that cut a log short wins over the error it caused (an exchange given up).
    stopped = stopped || (stop.load() && result.files.size() < selection.size());

    result.outcome = finishRead(out, stopped, error, texts::kRegistratorStopped, texts::kRegistratorDone);
    result.statusText = out.text;
    return result;
}

}  // namespace lumo::acquire
