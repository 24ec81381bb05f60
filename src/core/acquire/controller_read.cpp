#include "core/acquire/controller_read.h"

#include <cmath>
#include <vector>

#include "core/acquire/log_header.h"
#include "core/acquire/read_steps.h"
#include "core/acquire/texts.h"
#include "core/acquire/window_read.h"
#include "core/eventlog/fls_format.h"

namespace lumo::acquire {

int remainingMinutes(std::int64_t value, int speed) {
    if (speed <= 0) return 0;
    const double left = 1.0 - static_cast<double>(value) / static_cast<double>(kProgressMaximum);
    return static_cast<int>(std::lround(115200.0 / speed * left));
}

std::string controllerLogFileName(ByteSpan image, std::size_t position, std::uint16_t version,
                                  const eventlog::EventTime& now) {
    if (hasHeaderMarker(image)) {
        const auto clock = headerClock(image);
        return logFileName(std::to_string(static_cast<std::int16_t>(wordAt(image, eventlog::kHeaderPadOffset))),
                           std::to_string(static_cast<std::int16_t>(wordAt(image, eventlog::kHeaderWellOffset))),
                           clock ? *clock : now);
    }
    const PadWellCells cells = padWellCells(version);
    const auto pad = latestSetpointWrite(image, position, kIdentityGroup, cells.pad);
    const auto well = latestSetpointWrite(image, position, kIdentityGroup, cells.well);
    return logFileName(pad ? std::to_string(*pad) : "XX", well ? std::to_string(*well) : "XX", now);
}

ControllerReadResult readControllerLog(link::Link& link, const ControllerReadOptions& options,
                                       const ProgressCallback& progress, const std::atomic<bool>& stop) {
    ControllerLog result;
    ReadReporter out{options.status, progress, ProgressKind::Controller, {}};
    std::vector<std::uint8_t> image(eventlog::kStandardFileSize, 0);
    std::size_t position = 0;

    out.setStatus(texts::kControllerReadingThread);
    out.report(1, true);

    result.version = link::readFirmwareVersion(link, &stop);
    if (result.version) {
        if (auto header = readLogHeader(link, *result.version, &stop)) {
            std::copy(header->begin(), header->end(), image.begin());
            position = header->size();
            result.headerWritten = true;
        }
    }

    Outcome error;
    bool stopped = stop.load();
    if (!stopped) {
        out.setStatus(texts::kControllerReadingThread);
        out.report(position > 0 ? static_cast<std::int64_t>(position) : 1, true);
        error = setWindowAddress(link, 0, &stop);
        if (error) {
            BlockLoop loop;
            loop.blocks = kControllerBlocks;
            loop.onBlock = [&](std::size_t pos) { out.report(static_cast<std::int64_t>(pos), false); };
            // The controller's window counts bytes from the start of its memory.
            loop.reposition = [&](std::size_t dataBytes) {
                return setWindowAddress(link, static_cast<std::uint32_t>(dataBytes), &stop);
            };
            error = readBlocks(link, loop, image, position, &stop);
            stopped = error.is(Fault::Stopped);
        }
        stopped = stopped || stop.load();
    }

    if (!stopped && error) {
        const eventlog::EventTime now = options.now ? options.now() : currentLocalTime();
        const std::string name = controllerLogFileName(image, position, result.version.value_or(0), now);
        // The product would claim success when the file cannot be written; here the read fails.
        Result<std::filesystem::path> file = saveLogImage(options.archiveRoot, name, image, out);
        if (file) result.file = std::move(*file);
        else error = file.outcome();
    }

    Outcome end = finishRead(out, stopped, std::move(error), texts::kControllerStopped, texts::kControllerDone);
    return ControllerReadResult(std::move(end), std::move(result));
}

}  // namespace lumo::acquire
