#pragma once
// What every device command of lumo-cli does first: read --port/--speed/--address (with
// cli/options.h), and run the single link test, the one way the program opens a port.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/options.h"
#include "core/link/link.h"
#include "core/link/link_test.h"

namespace lumo::cli {

// "controller", "registrator", "key" or "none".
const char* deviceName(link::LinkStatus status);

// Set by Ctrl+C / SIGTERM once catchInterrupt() ran: long operations stop at their next step
// instead of being killed mid-exchange (no half-written file is left behind).
std::atomic<bool>& interruptFlag();
void catchInterrupt();

// A progress bar on stderr for the long reads: one line redrawn in place ("\r") whenever the
// whole percent or the text after the bar changes, ended by a newline when done. Silent when
// quiet.
class ProgressBar {
public:
    explicit ProgressBar(bool quiet) : m_quiet(quiet) {}
    ~ProgressBar() { finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // value of maximum; suffix: shown after the percentage (remaining time, log number).
    void update(std::int64_t value, std::int64_t maximum, const std::string& suffix = {});
    // Ends the bar's line, if one is drawn.
    void finish();

private:
    bool m_quiet;
    bool m_drawn = false;
    int m_percent = -1;
    std::string m_suffix;
};

// Runs the single link test for the wanted device; its progress goes to stderr (the search
// text, then a bar with the port, speed and address tried) unless quiet or `progress` is
// given. A line without modem lines (a
// pseudo-terminal, some adapters) makes a controller answer the probes made with DTR/RTS on,
// which the test takes for a registrator: when a controller is wanted, a device found as a
// registrator that tells its firmware version counts as one; when a registrator is wanted,
// it must be confirmed (acquire::confirmRegistrator). Otherwise prints why the device is not
// usable on stdout ("Контроллер не поддерживает обмен или обрыв линии связи (на линии
// найден регистратор)", or the link test's text) and returns false. Ctrl+C/SIGTERM (once
// catchInterrupt ran) end every wait of the link, the wait for the port lock included.
bool connectDevice(link::Link& l, const PortOptions& o, link::LinkStatus wanted,
                   const link::LinkTestProgress& progress = {});

// With --trace, every frame of the link goes to stderr from now on (connectDevice does this).
void traceLink(link::Link& l, const PortOptions& o);

// Prints kTextPortHeldByUser when the link's last exchange gave up waiting for the port lock.
void explainLockWait(const link::Link& l);

// Makes the command remember a port that goes away during it (connectDevice does this).
void watchPortLoss(link::Link& l);
// At the end of every command: when a watched port went away, prints "Порт NAME отключен"
// after what the operation itself said, and a command that did not fail anyway fails.
int explainPortLoss(int rc);

}  // namespace lumo::cli
