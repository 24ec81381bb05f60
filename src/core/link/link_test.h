#pragma once
// The link test and the automatic search: the one place where the serial port is opened
// and configured. It tries ports, addresses and speeds, decides which kind of device is on
// the line (controller, registrator, electronic key), and leaves the port open in the Link
// with the settings that worked, or closed when nothing answered.
//
// A synchronous operation for any thread: the programs run it on a worker and turn the
// progress calls into their own messages.

#include "core/link/link.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace lumo::link {

// The speeds a port offers, slowest first; the search tries them from the END of its list.
std::vector<std::string> speedList();
// "1" to "127": every address the search tries.
inline constexpr int kMaxSearchAddress = 127;
std::vector<std::string> allAddresses();
// The address box rule: a text that is not a slave address (a whole number 1..247)
// becomes "1".
std::string addressTextOrDefault(const std::string& text);

struct LinkTestInput {
    std::vector<std::string> ports;      // names, tried in order
    std::vector<std::string> speeds;     // texts, tried from the last to the first
    std::vector<std::string> addresses;  // texts, tried in order
    bool singleTest = false;             // "Тест подключения" rather than "Начать поиск"
};

// The lists as the settings dialog builds them: the whole port list (less its simulated
// ports, see isSchemePortName), speed list or 1..127 for a ticked box, else the text of the box. A search (singleTest
// false) should only be started with at least one box ticked. addressBox is replaced by "1" when it holds no address,
// as the dialog does with its box.
LinkTestInput makeLinkTestInput(bool allPorts, bool allSpeeds, bool allAddresses, bool singleTest,
                                const std::vector<std::string>& portList, const std::string& portBox,
                                const std::string& speedBox, std::string& addressBox);

// What the running test reports (the value of kind 5 is always 0).
enum class LinkProgressKind : int {
    Port = 2,     // value: the port number (the name after its first three characters), -1 if none
    Speed = 3,    // value: the speed being tried (0 for a speed text that is not a number)
    Address = 4,  // value: the address being tried
    Step = 5,     // advance the progress bar by one step
};
using LinkTestProgress = std::function<void(LinkProgressKind kind, int value)>;

// Progress bar: maximum 500 for a single test, else (ports × speeds × addresses + ports)
// × 100; each Step advances it by kLinkTestProgressStep.
inline constexpr int kLinkTestProgressStep = 100;
long long linkTestProgressMaximum(const LinkTestInput& input);

// Status texts.
inline constexpr const char* kTextSearching = "Ждите,идет поиск устройства...";
inline constexpr const char* kTextReady = "Устройство готово к обмену";
inline constexpr const char* kTextNotFound = "Устройство не найдено";
inline constexpr const char* kPortPanel = "Порт:";
inline constexpr const char* kSpeedPanel = "Скорость:";

struct LinkTestReport {
    LinkStatus status = LinkStatus::None;  // None when nothing answered or it was stopped first
    std::string lastError;                 // the last failure text of the last try ("" if none)
    std::string statusText;                // the dialog's result panel
    std::string portPanelText;             // "Порт:" + port name when found, else "Порт:"
    std::string speedPanelText;            // "Скорость:" + speed when found, else "Скорость:"
    std::string portName;                  // found: the port, else ""
    std::string speedText;                 // found: the speed that worked, else ""
    int speed = 0;                         // found: the live speed
    std::uint8_t address = 0;              // found: the live address
};

// Success: a device was found. A failure's text is the result panel's (statusText), and
// the report is kept whole: its panel texts and lastError are what the dialog shows. The
// fault: Stopped when the stop flag ended the loops; Busy when the wait for the port lock
// timed out (kTextPortHeldByUser); else that of the last try: PortUnavailable for a port
// that did not open or could not be set up, WrongAnswer for an answer that failed the
// further tests, NoAnswer for silence.
using LinkTestResult = Result<LinkTestReport>;

// Runs the test or search. The Link's port is closed first; on success it holds the open
// port with the settings that worked, and its address, speed and status are set; else the
// port is closed and the status is None. `stop` is looked at before every step and
// between the attempts of every exchange. probePauseMs: the pause after every attempt of
// the first probe (100 in the product; tests pass 0).
LinkTestResult runLinkTest(Link& link, const LinkTestInput& input, const LinkTestProgress& progress,
                           const std::atomic<bool>& stop, int probePauseMs = 100);

}  // namespace lumo::link
