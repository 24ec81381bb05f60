#include "core/link/link_test.h"

#include "core/link/frames.h"
#include "core/text/number_text.h"

#include <array>

namespace lumo::link {
namespace {

constexpr std::uint16_t kKeyProbeAnswerLength = 27;
constexpr std::size_t kBlockAnswerLength = readHoldingAnswerLength(64);  // 133

// A whole decimal number, or nullopt (leading "+" or "-" and spaces are not numbers).
std::optional<long> parseWhole(const std::string& text) {
    if (!text.empty() && text.front() == '-') return std::nullopt;
    return text::wholeNumber<long>(text);
}

// One run of the loops; the state the steps share.
class Search {
public:
    Search(Link& link, const LinkTestInput& input, const LinkTestProgress& progress, const std::atomic<bool>& stop,
           int pauseMs)
        : m_link(link), m_input(input), m_progress(progress), m_stop(stop), m_pauseMs(pauseMs) {}

    LinkTestResult run();

private:
    // A wait for the port lock that timed out ends the whole run: the lock is this user's,
    // the same for every port, address and speed.
    bool stopRequested() const { return m_stop.load() || m_link.lockWaitTimedOut(); }
    void post(LinkProgressKind kind, int value) const {
        if (m_progress) m_progress(kind, value);
    }
    void step() const { post(LinkProgressKind::Step, 0); }

    // What a failed try leaves for the result.
    bool fail(Fault fault, std::string text) {
        m_lastFault = fault;
        m_lastError = std::move(text);
        return false;
    }
    bool fail(const Outcome& outcome) { return fail(outcome.fault(), outcome.text()); }
    Fault failureFault() const;

    // Returns true when a device was found (the status is then set).
    bool tryPort(const std::string& port);
    bool trySpeed(std::size_t k, const std::string& speedText, const std::string& nameUsed);
    bool tryOnce(std::size_t k, int speed, bool linesOn);
    bool furtherTests(bool linesOn);
    bool keyProbe();

    std::size_t exchange(std::span<const std::uint8_t> request, std::size_t expected, int attempts, int pauseMs = 0) {
        return m_link.exchange(request, m_answer, expected, attempts, &m_stop, pauseMs);
    }
    std::span<const std::uint8_t> read(std::size_t n) const { return {m_answer.data(), n}; }

    Link& m_link;
    const LinkTestInput& m_input;
    const LinkTestProgress& m_progress;
    const std::atomic<bool>& m_stop;
    int m_pauseMs;
    std::string m_lastError;
    Fault m_lastFault = Fault::NoAnswer;  // the kind of m_lastError, NoAnswer while it is ""
    std::string m_speedText;
    std::array<std::uint8_t, kBlockAnswerLength> m_answer{};
};

LinkTestResult Search::run() {
    m_link.closePort();
    m_link.setStatus(LinkStatus::None);
    m_lastError.clear();
    m_lastFault = Fault::NoAnswer;

    bool found = false;
    for (const std::string& port : m_input.ports) {
        if (stopRequested()) break;
        if ((found = tryPort(port))) break;
    }

    LinkTestReport r;
    r.lastError = m_lastError;
    if (found) {
        r.status = m_link.status();
        r.portName = m_link.portName();
        r.speedText = m_speedText;
        r.speed = m_link.speed();
        r.address = m_link.address();
        r.statusText = kTextReady;
        r.portPanelText = kPortPanel + r.portName;
        r.speedPanelText = kSpeedPanel + r.speedText;
        return r;
    }
    m_link.closePort();
    m_link.setStatus(LinkStatus::None);
    r.status = LinkStatus::None;
    if (m_link.lockWaitTimedOut()) r.lastError = kTextPortHeldByUser;
    r.statusText = m_link.lockWaitTimedOut()                    ? std::string(kTextPortHeldByUser)
                   : m_input.singleTest && !m_lastError.empty() ? m_lastError
                                                                : std::string(kTextNotFound);
    r.portPanelText = kPortPanel;
    r.speedPanelText = kSpeedPanel;
    std::string text = r.statusText;
    return LinkTestResult(Outcome::failure(failureFault(), std::move(text)), std::move(r));
}

Fault Search::failureFault() const {
    if (m_stop.load()) return Fault::Stopped;
    if (m_link.lockWaitTimedOut()) return Fault::Busy;
    return m_lastError.empty() ? Fault::NoAnswer : m_lastFault;
}

bool Search::tryPort(const std::string& port) {
    m_link.closePort();
    post(LinkProgressKind::Port, portNumberOf(port));
    step();
    if (stopRequested()) return false;
    OpenResult opened = openSerialPort(port);
    if (!opened) return fail(opened.outcome());
    m_link.attachPort(std::move(opened->port), port);

    for (const std::string& addressText : m_input.addresses) {
        if (stopRequested()) return false;
        const int address = static_cast<int>(*parseWhole(addressTextOrDefault(addressText)));
        m_link.setAddress(static_cast<std::uint8_t>(address));
        post(LinkProgressKind::Address, address);
        // Fastest first: a full list is tried from 115200 down to 1200.
        std::size_t k = 0;
        for (auto it = m_input.speeds.rbegin(); it != m_input.speeds.rend(); ++it, ++k) {
            if (stopRequested()) return false;
            if (trySpeed(k, *it, opened->nameUsed)) return true;
        }
    }
    return false;
}

bool Search::trySpeed(std::size_t k, const std::string& speedText, const std::string& nameUsed) {
    const std::optional<long> parsed = parseWhole(speedText);
    const int speed = parsed && *parsed > 0 && *parsed <= 4'000'000 ? static_cast<int>(*parsed) : 0;
    m_link.setSpeed(speed);
    m_speedText = speedText;
    post(LinkProgressKind::Speed, speed);
    // A speed that is no number has no time-outs: it fails where they are set.
    if (speed == 0) return fail(Fault::PortUnavailable, timeoutsFailedText(nameUsed));
    if (const Outcome set = m_link.setTimeouts(ReadTimeouts::forSpeed(speed)); !set) return fail(set);
    // At the first speed the lines are tried on, then off; later speeds only on.
    const int tries = k == 0 ? 2 : 1;
    for (int t = 0; t < tries; ++t) {
        if (stopRequested()) return false;
        if (tryOnce(k, speed, t == 0)) return true;
    }
    return false;
}

bool Search::tryOnce(std::size_t k, int speed, bool linesOn) {
    m_lastError.clear();
    m_lastFault = Fault::NoAnswer;
    Result<LineSettings> settings = m_link.readLineSettings();
    if (!settings) return fail(settings.outcome());
    settings->baud = speed;
    settings->dtr = linesOn;
    settings->rts = linesOn;
    if (const Outcome applied = m_link.applyLineSettings(*settings); !applied) return fail(applied);
    step();
    if (stopRequested()) return false;

    const Frame8 probe = writeSingleRequest(m_link.address(), kWindowHigh, 0);
    const std::size_t n = exchange(probe, kWriteAnswerLength, k == 0 ? kDefaultAttempts : 3, m_pauseMs);
    if (isEcho(probe, read(n))) {
        if (!m_input.singleTest && k > 0) {
            // Only a controller answers at the slower speeds.
            m_link.setStatus(LinkStatus::Controller);
            return true;
        }
        return furtherTests(linesOn);
    }
    if (n > 0 && m_link.address() == 1 && speed == 115200 && n == kExceptionAnswerLength &&
        isException(read(n), kWriteSingle, 1))
        return keyProbe();
    return false;
}

bool Search::furtherTests(bool linesOn) {
    step();
    if (stopRequested()) return false;
    const Frame8 second = writeSingleRequest(m_link.address(), kWindowLow, 0);
    const std::size_t n2 = exchange(second, kWriteAnswerLength, kDefaultAttempts);
    if (stopRequested() && n2 == 0) return false;
    if (n2 == 0) return fail(Fault::NoAnswer, "Нет связи с устройством (доп.тест1)");
    if (!isEcho(second, read(n2))) return fail(Fault::WrongAnswer, "Нет связи с устройством (доп.тест2)");
    step();
    if (stopRequested()) return false;
    const Frame8 third = readHoldingRequest(m_link.address(), kWindowBlock, 64);
    const std::size_t n3 = exchange(third, kBlockAnswerLength, kDefaultAttempts);
    if (stopRequested() && n3 == 0) return false;
    if (!hasLength(read(n3), kBlockAnswerLength))
        return fail(n3 == 0 ? Fault::NoAnswer : Fault::WrongAnswer, "Нет связи с устройством (доп.тест3)");
    step();
    if (!crcOfFirst(read(n3), kBlockAnswerLength))
        return fail(Fault::WrongAnswer, "Нет связи с устройством (доп.тест4)");
    m_link.setStatus(linesOn ? LinkStatus::Registrator : LinkStatus::Controller);
    return true;
}

bool Search::keyProbe() {
    if (stopRequested()) return false;
    const Frame8 request = readHoldingRequest(1, 0, 0);
    const std::size_t n = exchange(request, kKeyProbeAnswerLength, m_input.singleTest ? kDefaultAttempts : 3);
    const std::span<const std::uint8_t> answer = read(n);
    if (hasLength(answer, kKeyProbeAnswerLength) && answer[0] == 1 && answer[1] == 3 && answer[2] == 22) {
        m_link.setStatus(LinkStatus::Key);
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> speedList() { return {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}; }

std::vector<std::string> allAddresses() {
    std::vector<std::string> list;
    for (int a = 1; a <= kMaxSearchAddress; ++a) list.push_back(std::to_string(a));
    return list;
}

std::string addressTextOrDefault(const std::string& text) {
    const std::optional<long> value = parseWhole(text);
    return value && *value >= 1 && *value <= 247 ? text : std::string("1");
}

LinkTestInput makeLinkTestInput(bool allPorts, bool allSpeeds, bool allAddressesFlag, bool singleTest,
                                const std::vector<std::string>& portList, const std::string& portBox,
                                const std::string& speedBox, std::string& addressBox) {
    LinkTestInput input;
    input.singleTest = singleTest;
    input.ports = allPorts ? std::vector<std::string>{} : std::vector<std::string>{portBox};
    // A simulated port answers as a device would: a search over every port must never
    // "find" one and have its generated logs filed as real. Such ports are chosen by name.
    if (allPorts)
        for (const std::string& name : portList)
            if (!isSchemePortName(name)) input.ports.push_back(name);
    input.speeds = allSpeeds ? speedList() : std::vector<std::string>{speedBox};
    if (allAddressesFlag) {
        input.addresses = allAddresses();
    } else {
        addressBox = addressTextOrDefault(addressBox);
        input.addresses = {addressBox};
    }
    return input;
}

long long linkTestProgressMaximum(const LinkTestInput& input) {
    if (input.singleTest) return 500;
    const auto ports = static_cast<long long>(input.ports.size());
    return (ports * static_cast<long long>(input.speeds.size()) * static_cast<long long>(input.addresses.size()) +
            ports) *
           kLinkTestProgressStep;
}

LinkTestResult runLinkTest(Link& link, const LinkTestInput& input, const LinkTestProgress& progress,
                           const std::atomic<bool>& stop, int probePauseMs) {
    return Search(link, input, progress, stop, probePauseMs).run();
}

}  // namespace lumo::link
