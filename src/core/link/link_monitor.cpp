#include "core/link/link_monitor.h"

#include "core/platform/local_time.h"

#include "core/link/crc.h"
#include "core/link/frames.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace lumo::link {

namespace {

std::uint16_t word(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

std::string reg(std::uint16_t r) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "$%04X", r);
    return buf;
}

bool crcValid(std::span<const std::uint8_t> b) { return crcOfRead(b); }

std::string crcText(bool valid) { return valid ? "CRC верна" : "CRC неверна"; }

std::string functionName(std::uint8_t f) {
    switch (f) {
    case kReadHolding: return "чтение регистров";
    case kWriteSingle: return "запись регистра";
    case kWriteMultiple: return "запись регистров";
    default: return "функция " + std::to_string(f);
    }
}

// Milliseconds with one decimal and the decimal comma the program's other texts use.
std::string ms(std::chrono::microseconds t) {
    const long long tenths = (t.count() + 50) / 100;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " мс";
}

// What a request asks for; empty when the bytes are no request we could read.
std::string requestText(std::span<const std::uint8_t> b) {
    if (b.size() < 4) return "неполный кадр (" + std::to_string(b.size()) + " байт)";
    std::string t = "адр. " + std::to_string(b[0]) + ", " + functionName(b[1]);
    if ((b[1] == kReadHolding || b[1] == kWriteSingle) && b.size() >= 8) {
        t += " " + reg(word(b, 2));
        t += b[1] == kReadHolding ? ", кол-во " + std::to_string(word(b, 4)) : " = " + std::to_string(word(b, 4));
    } else if (b[1] == kWriteMultiple && b.size() >= 9) {
        const std::uint16_t count = word(b, 4);
        t += " с " + reg(word(b, 2)) + ", кол-во " + std::to_string(count) + ":";
        const std::size_t n = std::min<std::size_t>(count, (b.size() - 9) / 2);
        for (std::size_t i = 0; i < n; ++i) t += " " + std::to_string(word(b, 7 + 2 * i));
    }
    return t;
}

}  // namespace

std::string exceptionName(std::uint8_t code) {
    switch (code) {
    case 1: return "недопустимая функция";
    case 2: return "недопустимый адрес данных";
    case 3: return "недопустимое значение данных";
    case 4: return "отказ устройства";
    case 5: return "запрос принят, выполняется";
    case 6: return "устройство занято";
    case 8: return "ошибка чётности памяти";
    case 10: return "шлюз: путь недоступен";
    case 11: return "шлюз: устройство не ответило";
    default: return "код " + std::to_string(code);
    }
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        if (!s.empty()) s += ' ';
        s += kDigits[b >> 4];
        s += kDigits[b & 0x0F];
    }
    return s;
}

FrameDecoder::Decoded FrameDecoder::decode(const LinkEvent& event) {
    Decoded d;
    const std::span<const std::uint8_t> b = event.bytes;
    const std::string attempt = event.attempt > 1 ? ", попытка " + std::to_string(event.attempt) : "";
    switch (event.kind) {
    case LinkEvent::Kind::Request:
        m_lastRequest.assign(b.begin(), b.end());
        d.crcValid = crcValid(b);
        d.text = requestText(b) + attempt;
        return d;
    case LinkEvent::Kind::NoAnswer:
        d.error = true;
        d.text = "нет ответа за " + ms(event.answerTime) + attempt;
        return d;
    case LinkEvent::Kind::Dropped:
        d.crcValid = crcValid(b);
        d.text = "поздний ответ на повторённый запрос отброшен, " + crcText(d.crcValid);
        return d;
    case LinkEvent::Kind::Answer: break;
    }
    d.crcValid = crcValid(b);
    const std::string tail = ", " + crcText(d.crcValid) + ", ответ через " + ms(event.answerTime) + attempt;
    if (b.size() < 4) {
        d.error = true;
        d.text = "неполный кадр (" + std::to_string(b.size()) + " байт)" + tail;
        return d;
    }
    const std::span<const std::uint8_t> req = m_lastRequest;
    const bool known = req.size() >= 2;
    std::string t = "адр. " + std::to_string(b[0]);
    if (known && b[0] != req[0]) {
        t += " (ответ другого устройства)";
        d.error = true;
    }
    t += ", ";
    if (b[1] & kExceptionFlag) {
        d.exception = true;
        d.error = true;
        t += "исключение на " + functionName(static_cast<std::uint8_t>(b[1] & 0x7F)) + ": " + exceptionName(b[2]);
    } else if (b[1] == kReadHolding) {
        const std::size_t n = b[2];
        t += "ответ на чтение, " + std::to_string(n) + " байт данных";
        if (b.size() != n + 5) {
            t += " (в кадре " + std::to_string(b.size()) + " байт)";
            d.error = true;
        }
        if (known && req[1] == kReadHolding && req.size() >= 8 && n != 2u * word(req, 4)) {
            t += " (запрошено " + std::to_string(2 * word(req, 4)) + ")";
            d.error = true;
        }
    } else if ((b[1] == kWriteSingle || b[1] == kWriteMultiple) && b.size() >= 8) {
        t += "подтверждение записи " + reg(word(b, 2)) + (b[1] == kWriteSingle ? " = " : ", кол-во ") +
             std::to_string(word(b, 4));
    } else {
        t += functionName(b[1]);
    }
    if (known && !(b[1] & kExceptionFlag) && b[1] != req[1]) d.error = true;
    if (!d.crcValid) d.error = true;
    d.text = t + tail;
    return d;
}

std::chrono::microseconds MonitorCounters::meanAnswerTime() const {
    return answers == 0 ? std::chrono::microseconds{0}
                        : std::chrono::microseconds{answerTimeTotal.count() / static_cast<std::int64_t>(answers)};
}

std::string monitorLine(const MonitorRecord& r) {
    const std::time_t t = std::chrono::system_clock::to_time_t(r.time);
    const std::tm tm = platform::localTime(t);
    const auto msPart = std::chrono::duration_cast<std::chrono::milliseconds>(r.time.time_since_epoch()).count() % 1000;
    char head[48];
    std::snprintf(head, sizeof head, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(msPart));
    const char* dir = r.kind == LinkEvent::Kind::Request ? "->" : "<-";
    std::string line = std::string(head) + "  " + dir + "  " + r.port + "  ";
    line += r.bytes.empty() ? std::string("(нет байт)") : hexBytes(r.bytes);
    line += "  |  " + r.decoded;
    return line;
}

std::string countersText(const MonitorCounters& c) {
    return "Запросов: " + std::to_string(c.requests) + ", ответов: " + std::to_string(c.answers) +
           ", тайм-аутов: " + std::to_string(c.timeouts) + ", ошибок CRC: " + std::to_string(c.crcErrors) +
           ", исключений: " + std::to_string(c.exceptions) + ", повторов: " + std::to_string(c.repeats) +
           ", байт передано: " + std::to_string(c.bytesSent) + ", принято: " + std::to_string(c.bytesReceived) +
           ", время ответа: среднее " + ms(c.meanAnswerTime()) + ", наибольшее " + ms(c.answerTimeLongest);
}

LinkMonitor::LinkMonitor(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

void LinkMonitor::onLinkEvent(const LinkEvent& event) {
    if (!recording()) return;
    MonitorRecord r;
    r.time = std::chrono::system_clock::now();
    r.kind = event.kind;
    r.port.assign(event.port);
    r.bytes.assign(event.bytes.begin(), event.bytes.end());
    r.attempt = event.attempt;
    r.answerTime = event.answerTime;
    std::lock_guard lock(m_mutex);
    FrameDecoder::Decoded d = m_decoder.decode(event);
    r.decoded = std::move(d.text);
    r.error = d.error;
    MonitorCounters& c = m_counters;
    switch (event.kind) {
    case LinkEvent::Kind::Request:
        ++c.requests;
        if (event.attempt > 1) ++c.repeats;
        c.bytesSent += event.bytes.size();
        break;
    case LinkEvent::Kind::Answer:
        ++c.answers;
        c.bytesReceived += event.bytes.size();
        c.answerTimeTotal += event.answerTime;
        c.answerTimeLongest = std::max(c.answerTimeLongest, event.answerTime);
        if (!d.crcValid) ++c.crcErrors;
        if (d.exception) ++c.exceptions;
        break;
    case LinkEvent::Kind::NoAnswer: ++c.timeouts; break;
    case LinkEvent::Kind::Dropped: c.bytesReceived += event.bytes.size(); break;
    }
    r.sequence = ++m_sequence;
    m_ring.push_back(std::move(r));
    while (m_ring.size() > m_capacity) m_ring.pop_front();
}

std::vector<MonitorRecord> LinkMonitor::recordsAfter(std::uint64_t after) const {
    std::lock_guard lock(m_mutex);
    const auto first = std::upper_bound(m_ring.begin(), m_ring.end(), after,
                                        [](std::uint64_t s, const MonitorRecord& r) { return s < r.sequence; });
    return {first, m_ring.end()};
}

MonitorCounters LinkMonitor::counters() const {
    std::lock_guard lock(m_mutex);
    return m_counters;
}

void LinkMonitor::clear() {
    std::lock_guard lock(m_mutex);
    m_ring.clear();
    m_counters = {};
    // Sequences go on: a reader that asks for records after its last one must not get
    // numbers it has already shown.
}

void TracePrinter::onLinkEvent(const LinkEvent& event) {
    MonitorRecord r;
    r.time = std::chrono::system_clock::now();
    r.kind = event.kind;
    r.port.assign(event.port);
    r.bytes.assign(event.bytes.begin(), event.bytes.end());
    std::lock_guard lock(m_mutex);
    r.decoded = m_decoder.decode(event).text;
    m_out(monitorLine(r));
}

}  // namespace lumo::link
