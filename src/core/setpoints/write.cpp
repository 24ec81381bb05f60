#include "core/setpoints/write.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "core/link/frames.h"
#include "core/model/family_map.h"
#include "core/setpoints/read.h"
#include "core/text/number_text.h"

namespace lumo::setpoints {
namespace {

// The register of an address text's first five characters: "$5100" is hexadecimal, plain
// digits decimal; "03,00" does not convert.
std::optional<std::int32_t> addressNumber(std::string_view five) {
    int base = 10;
    if (!five.empty() && five.front() == '$') {
        five.remove_prefix(1);
        base = 16;
    }
    while (!five.empty() && five.back() == ' ') five.remove_suffix(1);
    return text::wholeNumber<std::int32_t>(five, base);
}

std::optional<std::int32_t> decimal(std::string_view s) { return text::wholeNumber<std::int32_t>(s); }

struct PendingRow {
    std::optional<std::int32_t> b;  // "$" address
    int group = 0;
    int param = 0;
    std::int32_t value = 0;
};

std::optional<PendingRow> parsePending(const std::string& text) {
    if (text.size() < 6) return std::nullopt;
    PendingRow row;
    row.b = addressNumber(std::string_view(text).substr(0, 5));
    const std::string_view rest = std::string_view(text).substr(6);
    const auto s1 = rest.find(';');
    if (s1 == std::string_view::npos) return std::nullopt;
    const auto s2 = rest.find(';', s1 + 1);
    if (s2 == std::string_view::npos) return std::nullopt;
    const auto g = decimal(rest.substr(0, s1));
    const auto p = decimal(rest.substr(s1 + 1, s2 - s1 - 1));
    const auto v = decimal(rest.substr(s2 + 1));
    if (!g || !p || !v || *g < 0 || *g >= model::kGroups || *p < 0 || *p >= model::kParamsPerGroup) return std::nullopt;
    row.group = *g;
    row.param = *p;
    row.value = *v;
    return row;
}

bool movesToMultiRegister(std::uint16_t version) {
    const auto family = model::familyOf(version);
    return (family && (*family == 1405 || *family == 1421 || *family == 1423)) || (version >= 1431 && version <= 1433);
}

// Where one row goes: the register written (a) and the one read back to verify it (b).
struct RowRegisters {
    std::uint16_t written = 0;
    std::uint16_t readBack = 0;
};

// A row without an address of its own ("03,00") is written by its group address, with
// function 6, and so is every row after it: the options change for the rest of the write.
RowRegisters rowRegisters(const PendingRow& row, WriteOptions& options, std::optional<std::uint16_t> family,
                          std::uint16_t version) {
    std::int32_t b = 0;
    const std::int32_t f = row.group * 256 + row.param;
    if (row.b) {
        b = *row.b;
    } else {
        options.groupAddresses = true;
        options.multiRegister = false;
        b = f;
    }
    std::int32_t a = options.groupAddresses ? f : b;
    if (family && *family == 1405 && a == 0x5002) a = 0x510F;
    if (movesToMultiRegister(version)) options.multiRegister = f != b && b >= 0x5100;
    return {static_cast<std::uint16_t>(a & 0xFFFF), static_cast<std::uint16_t>(b & 0xFFFF)};
}

// One request of a write and its answer, both the write and its read-back: the answer's
// length, or the failure that ends the write (a missing or damaged answer, or the stop).
Result<std::size_t> exchangeChecked(link::Link& link, std::span<const std::uint8_t> request,
                                    std::array<std::uint8_t, 8>& answer, const std::atomic<bool>& stop) {
    answer.fill(0);
    const std::size_t n = link.exchange(request, answer, answer.size(), link::kDefaultAttempts, &stop);
    if (stop.load()) return Outcome::failure(Fault::Stopped, kWriteStoppedText);
    if (n < 2) return Outcome::failure(Fault::NoAnswer, kNoAnswerText);
    if (!link::crcOfRead(std::span<const std::uint8_t>(answer.data(), n)))
        return Outcome::failure(Fault::WrongAnswer, kCrcErrorText);
    return n;
}

std::vector<std::uint8_t> writeRequest(std::uint8_t address, std::uint16_t reg, std::uint16_t word,
                                       bool multiRegister) {
    if (multiRegister) return link::writeMultipleRequest(address, reg, std::span(&word, 1));
    const auto frame = link::writeSingleRequest(address, reg, word);
    return {frame.begin(), frame.end()};
}

bool isException(std::uint8_t function) {
    return function == (link::kWriteSingle | link::kExceptionFlag) ||
           function == (link::kWriteMultiple | link::kExceptionFlag);
}

// One row: the write, what the controller's answer says, the link settings the row
// changes, then (with verify) the register read back.
Outcome writeRow(link::Link& link, const PendingRow& row, const RowRegisters& regs, const WriteOptions& options,
                 const std::atomic<bool>& stop) {
    const auto word = static_cast<std::uint16_t>(row.value & 0xFFFF);
    std::array<std::uint8_t, 8> answer{};
    const auto wrote =
        exchangeChecked(link, writeRequest(link.address(), regs.written, word, options.multiRegister), answer, stop);
    if (!wrote) return wrote.outcome();
    if (isException(answer[1]))
        return Outcome::failure(Fault::DeviceRefused,
                                exceptionText(static_cast<std::uint8_t>(answer[1] & 0x7F), answer[2]));
    if (row.group == 11 && row.param == 7) link.setAddress(static_cast<std::uint8_t>(row.value & 0xFF));
    if (row.group == 11 && row.param == 8 && link.speed() != 115200)
        return Outcome::failure(Fault::LinkChanged, kSpeedChangedText);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!options.verify) return Outcome::success();
    const auto read = exchangeChecked(link, link::readHoldingRequest(link.address(), regs.readBack, 1), answer, stop);
    if (!read) return read.outcome();
    if (*read < 7 || answer[3] != (word >> 8) || answer[4] != (word & 0xFF))
        return Outcome::failure(Fault::Mismatch, kVerifyErrorText);
    return Outcome::success();
}

}  // namespace

std::string exceptionText(std::uint8_t function, std::uint8_t code) {
    switch (code) {
    case 1: return "Недопустимая код функции";
    case 2: return "Неверный адрес";
    case 3: return function == link::kWriteMultiple ? "Неверный счетчик регистров записи" : "Неверные данные";
    case 4: return "Нет доступа к управлению (управление местное)";
    case 6: return "Устройство занято завершением предыдущей операции";
    case 11: return "Отказ записи - нет связи с приводом";
    default: return "Код ошибки не расшифрован";
    }
}

std::string pendingText(const std::string& addressText, std::int32_t target) {
    return addressText + ";" + std::to_string(target);
}

namespace {
bool written(const model::ParamRecord& r) { return r.access == 3 && r.write == 1; }
}  // namespace

std::vector<std::string> pendingList(const model::ParamTable& table, const std::vector<SetpointRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        const auto& r = table.cell(row.cell);
        if (written(r)) out.push_back(pendingText(row.addressText, r.target));
    }
    return out;
}

std::size_t ignoredMarks(const model::ParamTable& table, const std::vector<SetpointRow>& rows) {
    std::vector<bool> shown(static_cast<std::size_t>(model::kGroups * model::kParamsPerGroup), false);
    for (const auto& row : rows)
        if (row.cell >= 0 && static_cast<std::size_t>(row.cell) < shown.size())
            shown[static_cast<std::size_t>(row.cell)] = true;
    std::size_t count = 0;
    for (std::size_t cell = 0; cell < shown.size(); ++cell) {
        const auto& r = table.cell(static_cast<int>(cell));
        if (r.write == 1 && !(shown[cell] && r.access == 3)) ++count;
    }
    return count;
}

std::string ignoredMarksNote(std::size_t count) {
    if (count == 0) return {};
    return "Отметки записи на уставках, которые не записываются, пропущены: " + std::to_string(count);
}

Result<std::size_t> checkMarkedTargets(const model::ParamTable& table, const std::vector<SetpointRow>& rows,
                                       const text::Locale& locale) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = table.cell(rows[i].cell);
        if (!written(r)) continue;
        const bool isSigned = r.min < 0;
        const std::int32_t low = std::max<std::int32_t>(r.min, isSigned ? -32768 : 0);
        const std::int32_t high = std::min<std::int32_t>(r.max, isSigned ? 32767 : 65535);
        if (r.target >= low && r.target <= high) continue;
        const std::int32_t divisor = r.divisor == 0 ? 1 : r.divisor;
        return {
            Outcome::failure(Fault::BadValue, std::string(kOutOfRangeText) + ": " + rows[i].addressText.substr(0, 5) +
                                                  " " + r.name + " = " + text::formatRaw(r.target, divisor, locale) +
                                                  " (от " + text::formatRaw(low, divisor, locale) + " до " +
                                                  text::formatRaw(high, divisor, locale) + ")"),
            i};
    }
    return rows.size();
}

Result<std::uint16_t> checkBeforeWrite(link::Link& link, std::uint16_t windowVersion) {
    const auto version = link::readFirmwareVersion(link);
    if (!version) return Outcome::failure(Fault::NoAnswer, kLineBrokenText);
    const auto family = model::familyOf(windowVersion);
    if (!family || *family == 1403 || !model::sameFamily(windowVersion, *version))
        return {Outcome::failure(Fault::Unsupported, kIncompatibleText), *version};
    return *version;
}

Result<WriteReport> runWrite(link::Link& link, std::vector<std::string> pending, WriteOptions options,
                             std::uint16_t version, const std::atomic<bool>& stop, const WriteProgress& progress) {
    const auto family = model::familyOf(version);
    const std::size_t total = pending.size();
    std::size_t done = 0;
    Outcome outcome;
    while (done < pending.size() && !stop.load()) {
        const auto row = parsePending(pending[done]);
        if (!row) {
            // Rows come from the window's own lists; a malformed one is not sent.
            outcome = Outcome::failure(Fault::BadValue, exceptionText(link::kWriteSingle, 3));
            break;
        }
        const RowRegisters regs = rowRegisters(*row, options, family, version);
        outcome = writeRow(link, *row, regs, options, stop);
        if (!outcome) break;
        ++done;
        if (progress) progress(done, total);
    }
    WriteReport report;
    report.pending.assign(pending.begin() + static_cast<std::ptrdiff_t>(done), pending.end());
    report.liveAddress = link.address();
    // A stop ends the write as stopped, whatever the last exchange gave: the user asked for it.
    if (stop.load()) outcome = Outcome::failure(Fault::Stopped, kWriteStoppedText);
    return {std::move(outcome), std::move(report)};
}

std::string writeResultText(const Outcome& write) { return write ? std::string(kWriteDoneText) : write.text(); }

Result<FinishResult> finishWrite(link::Link& link, model::ParamTable& table, std::uint16_t family,
                                 std::uint16_t version, const std::vector<SetpointRow>& tabRows,
                                 const std::vector<SetpointRow>& allRows, const WriteOptions& options,
                                 const Result<WriteReport>& write) {
    const WriteReport& report = write.value();
    FinishResult out;
    for (std::size_t i = 0; i < tabRows.size(); ++i) {
        auto& r = table.cell(tabRows[i].cell);
        if (r.write != 1) continue;
        const std::string text = pendingText(tabRows[i].addressText, r.target);
        if (std::find(report.pending.begin(), report.pending.end(), text) != report.pending.end()) {
            out.highlight = i;
            break;
        }
        r.write = 0;
    }
    if (write.is(Fault::LinkChanged)) {
        // The controller now listens at another speed: the old link is of no use.
        link.setStatus(link::LinkStatus::None);
        link.closePort();
        return out;
    }
    if (options.verify && !write.is(Fault::Stopped)) {
        out.reread = true;
        return {readAll(link, table, family, version, allRows, false).outcome(), out};
    }
    return out;
}

}  // namespace lumo::setpoints
