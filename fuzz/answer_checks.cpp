// The pure answer checks and decoders of the device operations, on any bytes: the frame
// checks, the memory window's block test, a registrator slot's first block, the clock
// registers and texts, the key's identifier and level, the log header's clock and the
// setpoint-write scan the log file names are made from.
//
// Input: [selector] then the bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/acquire/controller_read.h"
#include "core/acquire/log_naming.h"
#include "core/acquire/registrator_read.h"
#include "core/acquire/registrator_state.h"
#include "core/acquire/window_read.h"
#include "core/link/crc.h"
#include "core/link/frames.h"
#include "core/service/clock.h"
#include "core/service/key.h"
#include "core/text/locale.h"

namespace {

using namespace lumo;

const eventlog::EventTime kNow{2024, 3, 5, 14, 7, 9};

void frameChecks(std::span<const std::uint8_t> read, std::uint8_t selector) {
    const std::uint8_t function = read.size() > 1 ? static_cast<std::uint8_t>(read[1] & 0x7F) : 3;
    (void)link::isEcho(read, read);
    (void)link::hasLength(read, selector);
    (void)link::crcOfFirst(read, selector);
    const bool crc = link::crcOfRead(read);
    if (crc != (read.size() >= 4 && link::crcMatches(read))) std::abort();  // the two CRC checks disagree
    (void)link::isAck16(read);
    (void)link::isException(read, function, selector);
    (void)link::exceptionCode(read, function);
    for (std::size_t i = 0; i < read.size() / 2 + 1; ++i)
        if (link::answerRegister(read, i) && 7 + 2 * i > read.size())
            std::abort();  // a register taken from the CRC bytes or beyond
    if (acquire::isBlockAnswer(read, selector)) {
        if (read.size() < 6 || read[2] != read.size() - 5 || read[0] != selector || read[1] != 3)
            std::abort();  // a block answer the documented test refuses
    }
}

void clockChecks(std::span<const std::uint8_t> bytes, bool hoursFirst) {
    service::ClockRegisters registers{};
    for (std::size_t i = 0; i < registers.size() && 2 * i + 1 < bytes.size(); ++i)
        registers[i] = static_cast<std::uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    if (const auto value = service::clockFromRegisters(registers, hoursFirst)) {
        if (!service::isValidClock(*value)) std::abort();
        (void)service::formatClock(*value, text::Locale::ruRU());
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const auto parsed = service::parseClockText(text); parsed && !service::isValidClock(*parsed)) std::abort();
    (void)service::parseControllerClock(text);
}

void keyChecks(std::span<const std::uint8_t> bytes) {
    const std::string identifier = service::decodeKeyIdentifier(bytes);
    if (service::keyIdentifierFits(identifier)) {
        const auto encoded = service::encodeKeyIdentifier(identifier);
        if (service::decodeKeyIdentifier(encoded) != identifier)
            std::abort();  // an identifier that fits did not survive the trip
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    (void)service::keyLevelFromText(text);
    if (!bytes.empty()) (void)service::keyLevelName(bytes[0]);
}

void slotChecks(std::span<const std::uint8_t> bytes) {
    acquire::LogTableEntry entry;
    std::string tail;
    if (acquire::parseSlotStart(bytes, text::Locale::ruRU(), kNow, entry, tail)) {
        acquire::RegistratorState state;
        state.table[0] = entry;
        state.lines.push_back({1, "1:" + tail});
        (void)acquire::selectionFromLines({state.lines[0].text}, state);
    }
    const std::string line(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    (void)acquire::logNumberOfLine(line);
}

void namingChecks(std::span<const std::uint8_t> image, std::uint8_t selector) {
    (void)acquire::hasHeaderMarker(image);
    (void)acquire::headerClock(image);
    const std::size_t limit = image.size() - (selector % 4 == 0 ? 0 : std::min<std::size_t>(image.size(), selector));
    (void)acquire::firstSetpointWrite(image, limit, 3, 1);
    (void)acquire::latestSetpointWrite(image, limit, 3, 2);
    (void)acquire::controllerLogFileName(image, limit, selector % 2 ? 1304 : 1421, kNow);
    acquire::LogTableEntry entry;
    (void)acquire::registratorLogFileName(image, limit, entry, kNow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    switch (selector % 5) {
    case 0: frameChecks(bytes, static_cast<std::uint8_t>(selector >> 3)); break;
    case 1: clockChecks(bytes, selector & 8); break;
    case 2: keyChecks(bytes); break;
    case 3: slotChecks(bytes); break;
    case 4: namingChecks(bytes, static_cast<std::uint8_t>(selector >> 3)); break;
    }
    return 0;
}
