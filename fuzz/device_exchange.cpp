// Every device operation against answers from the fuzzer (see answer_script.h): the answer
// checks and decoders of the firmware version, clock, key, registrator table, log header,
// memory window blocks, log reads, current-state blocks, setpoints, start/stop, the
// registrator clear and the link test's probes, run through the link as the programs run them.
//
// Input: [operation][slave address][parameter][parameter] then the answers.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "answer_script.h"
#include "core/acquire/controller_read.h"
#include "core/acquire/log_header.h"
#include "core/acquire/registrator_clear.h"
#include "core/acquire/registrator_read.h"
#include "core/acquire/registrator_state.h"
#include "core/acquire/window_read.h"
#include "core/eventlog/fls_format.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/link/serial_port.h"
#include "core/service/clock.h"
#include "core/service/key.h"
#include "core/setpoints/read.h"
#include "core/state/polling.h"
#include "core/state/start_stop.h"
#include "core/state/status.h"
#include "core/text/locale.h"
#include "scratch.h"

namespace {

using namespace lumo;

// One version of every family, an unknown one and 9999 (no version read).
constexpr std::uint16_t kVersions[] = {1421, 1405, 1409, 1410, 1412, 1413, 1415, 1417, 1419, 1422, 1423, 1424,
                                       1433, 1403, 1301, 1302, 1303, 1304, 1308, 1201, 1202, 1111, 9999};

const eventlog::EventTime kNow{2024, 3, 5, 14, 7, 9};

link::Link& fuzzLink() {
    static link::Link link(fuzz::privateLockName());
    static const bool cleaned = (fuzz::removeLockFileAtExit(fuzz::privateLockName()), true);
    (void)cleaned;
    return link;
}

// Log reads write into an archive of this process, emptied after every input.
const std::filesystem::path& archiveRoot() { return fuzz::scratchFolder(); }

void emptyArchive() {
    std::error_code ec;
    std::filesystem::remove_all(archiveRoot() / "Archivs", ec);
}

// The archive holds exactly these files, each of the standard size.
void expectOnlyFiles(const std::vector<std::filesystem::path>& named) {
    std::error_code ec;
    std::size_t found = 0;
    for (std::filesystem::recursive_directory_iterator it(archiveRoot(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        ++found;
        if (std::find(named.begin(), named.end(), it->path()) == named.end())
            std::abort();  // a file (or a temporary one) the read did not report
        if (it->file_size() != eventlog::kStandardFileSize) std::abort();  // a reported file that is not a whole image
    }
    if (found != named.size()) std::abort();  // a reported file that is not there
}

void windowBlocks(link::Link& link, std::uint8_t p1, std::uint8_t p2, const std::atomic<bool>& stop) {
    const std::uint32_t address = static_cast<std::uint32_t>(p1) * 0x42000u;
    if (!acquire::setWindowAddress(link, address, &stop)) return;
    // A small image, so that answers meet its end.
    std::vector<std::uint8_t> image(2048, 0);
    std::size_t position = p2 * 8u;
    acquire::BlockLoop loop;
    loop.blocks = 1 + p2 % 24;
    const bool registrator = p1 & 0x80;
    loop.expectedLength = [registrator](int i) {
        return registrator ? acquire::registratorBlockLength(i) : acquire::kBlockAnswerLength;
    };
    loop.onBlock = [&image](std::size_t at) {
        if (at > image.size()) std::abort();  // the loop wrote past the image
    };
    if (p2 & 0x40)
        loop.reposition = [&](std::size_t dataBytes) {
            return acquire::setWindowAddress(link, address + static_cast<std::uint32_t>(dataBytes), &stop);
        };
    // Whatever ended the loop, the position must stay inside the image.
    acquire::readBlocks(link, loop, image, position, &stop).ignore();
    if (position > image.size()) std::abort();
    (void)acquire::controllerLogFileName(image, position, kVersions[p1 % std::size(kVersions)], kNow);
    acquire::LogTableEntry entry;
    (void)acquire::registratorLogFileName(image, position, entry, kNow);
}

// The link test opens its port by name: "fuzz:line" reaches the answers of the input.
fuzz::AnswerScript* g_script = nullptr;

void linkTest(link::Link& link, std::uint8_t p1, std::uint8_t p2, const std::atomic<bool>& stop) {
    static const bool registered = [] {
        link::registerPortScheme("fuzz:", [](const std::string&) -> std::unique_ptr<link::SerialPort> {
            return std::make_unique<fuzz::ScriptedPort>(*g_script);
        });
        return true;
    }();
    (void)registered;
    link::LinkTestInput input;
    input.ports = {"fuzz:line"};
    input.speeds = p1 & 2 ? std::vector<std::string>{"9600", "115200"} : std::vector<std::string>{"115200"};
    for (int a = 1; a <= 1 + p2 % 3; ++a) input.addresses.push_back(std::to_string(a));
    input.singleTest = p1 & 1;
    const link::LinkTestResult result = link::runLinkTest(link, input, {}, stop, 0);
    const bool found = result->status != link::LinkStatus::None;
    if (found != link.isOpen() || found != (result->portName == "fuzz:line") || link.status() != result->status)
        std::abort();  // the port is held exactly when a device was found, and named
}

void currentState(link::Link& link, const std::atomic<bool>& stop) {
    auto state = state::CurrentState::open(link);
    if (!state) return;
    const text::Locale locale = text::Locale::ruRU();
    state::StatusPanel panel = state::StatusPanel::forFamily(state->family());
    for (int poll = 0; poll < 2; ++poll) {
        const bool linked = state->poll(link, &stop).ok();
        state::updateStatusPanel(panel, state->table(), linked);
        for (std::size_t row = 0; row < state->rows().size(); ++row)
            for (int column = 0; column < 6; ++column) (void)state->text(row, column, locale);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::AnswerScript script(data, size);
    const std::uint8_t operation = script.takeByte();
    const std::uint8_t address = script.takeByte();
    const std::uint8_t p1 = script.takeByte();
    const std::uint8_t p2 = script.takeByte();

    link::Link& link = fuzzLink();
    link.attachPort(std::make_unique<fuzz::ScriptedPort>(script), "fuzz");
    link.setAddress(static_cast<std::uint8_t>(address % 247 + 1));
    link.setSpeed(115200);
    const std::atomic<bool> stop{false};
    const text::Locale locale = text::Locale::ruRU();
    const std::uint16_t version = kVersions[p1 % std::size(kVersions)];

    g_script = &script;
    switch (operation % 15) {
    case 0: (void)link::readFirmwareVersion(link, &stop); break;
    case 1: (void)service::readClock(link); break;
    case 2:
        (void)service::writeClock(link, service::ClockValue{2000 + p1 % 120, 1 + p2 % 12, 1 + p2 % 28, 12, 30, 0});
        break;
    case 3: (void)service::readKey(link); break;
    case 4: (void)service::writeKey(link, static_cast<service::KeyLevel>(p1 % 4), "Мастер 01"); break;
    case 5: {
        const acquire::RegistratorState state = acquire::howFullRegistrator(link, locale, [] { return kNow; }).value();
        std::vector<std::string> lines;
        for (const auto& line : state.lines) lines.push_back(line.text);
        (void)acquire::selectionFromLines(lines, state);
        (void)acquire::checkReadStart(state);
        break;
    }
    case 6: (void)acquire::readLogHeader(link, version, &stop); break;
    case 7: windowBlocks(link, p1, p2, stop); break;
    case 8: currentState(link, stop); break;
    case 9: (void)acquire::confirmRegistrator(link, &stop); break;
    case 10: (void)state::startStop(link, p1 & 1); break;
    case 11: setpoints::openFromController(link).ignore(); break;  // any answer is fine, a crash is not
    case 12: (void)acquire::clearRegistrator(link); break;
    case 13: {
        // A read leaves exactly the files it names, each a whole image, and nothing else.
        std::vector<std::filesystem::path> named;
        if (p1 & 1) {
            acquire::ControllerReadOptions options{archiveRoot(), [] { return kNow; }, nullptr};
            const auto result = acquire::readControllerLog(link, options, {}, stop);
            if (result) named.push_back(result->file);
        } else {
            acquire::RegistratorState state = acquire::howFullRegistrator(link, locale, [] { return kNow; }).value();
            std::vector<acquire::SelectedLog> selection;
            for (const auto& line : state.lines)
                selection.push_back({acquire::registratorLogAddress(line.number), state.table[line.number - 1]});
            acquire::RegistratorReadOptions options{archiveRoot(), [] { return kNow; }, nullptr};
            named = acquire::readRegistratorLogs(link, selection, options, {}, stop).value();
        }
        expectOnlyFiles(named);
        emptyArchive();
        break;
    }
    case 14: linkTest(link, p1, p2, stop); break;
    }
    link.closePort();
    return 0;
}
