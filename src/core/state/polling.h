#pragma once
// The current state of a controller without a window: the rows the current-state table
// shows, the reads one poll sends, and the texts of the table's six columns.
//
// Block-polled families (1405 ... 1424) expose their measured values in the register
// blocks 0x5000, 0x5300 and 0x5369 (version 1422 also 0x0A07 and 0x1E00), translated to
// parameter cells by the register maps of the model; group-polled families (13xx, 12xx)
// are read group by group at register group * 256 + parameter. Family 1403 is not served.
//
// Polled values go into a private copy of the family table only. A poll's link flag is true
// when at least one of its reads was accepted; a refused read keeps the cells' old values.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/param_table.h"
#include "core/model/register_maps.h"
#include "core/text/locale.h"
#include "core/text/outcome.h"

namespace lumo::link {
class Link;
}

namespace lumo::state {

// Shown when the version cannot be read or its family is not served.
inline constexpr std::string_view kNoExchangeText = "Контроллер не поддерживает обмен или обрыв линии связи";
// The window's caption; with a poll period P >= 1 it gets " - " P " сек." appended.
inline constexpr std::string_view kWindowCaption = "Текущее состояние станции управления";
std::string windowCaption(int periodSeconds);

// The header row of the table, columns 0-5.
inline constexpr std::array<std::string_view, 6> kColumnHeaders = {"Адрес",        "Наименование", "Един. измер.",
                                                                   "Min значение", "Мах значение", "Текущее значение"};

bool isBlockPolled(std::uint16_t family);
bool isGroupPolled(std::uint16_t family);
inline bool isStateFamily(std::uint16_t family) { return isBlockPolled(family) || isGroupPolled(family); }

// The cell that holds the family's status word: (15, 0) for 1302, 1303, 1304, 1308, 1201,
// 1202; none for 1301; (3, 3) for every other code.
std::optional<model::MapCell> statusWordCell(std::uint16_t family);

// The family table as this window uses it: copied, patched for the versions whose patch
// the window applies, and (group-polled families but 1202) every linked record re-linked to
// parameter 3 of its own group. nullopt for a family that is not served.
std::optional<model::ParamTable> stateTableCopy(std::uint16_t family, std::uint16_t version);

struct StateRow {
    model::MapCell cell;  // the record in the table copy
    std::string address;  // "$5003" (block families) or "30,04" (group families)
    bool operator==(const StateRow&) const = default;
};
// The rows in display order (see the header comment); empty for a family not served.
std::vector<StateRow> buildStateRows(const model::ParamTable& table, std::uint16_t family, std::uint16_t version);

// One read of a poll: `count` registers from `first`, register first + j into map[j].
struct PollRead {
    std::uint16_t first = 0;
    int count = 0;
    model::RegisterMap map;
    bool operator==(const PollRead&) const = default;
};
// The reads of one poll, in order. A group without any current-state parameter among
// 0..last is left out.
std::vector<PollRead> pollPlan(const model::ParamTable& table, std::uint16_t family, std::uint16_t version);

// One function-3 read stored through its map (signed where the record's min is negative).
// Success when exactly 5 + 2 * count bytes came back with a matching CRC; else nothing
// changes and the failure is NoAnswer, WrongAnswer, DeviceRefused (an exception answer) or
// Stopped, with the status panel's "Нет связи!" (an empty read is WrongAnswer).
Outcome readBlock(link::Link& link, model::ParamTable& table, const PollRead& read,
                  const std::atomic<bool>* stop = nullptr);
// Every read in order. Success (the link flag) when at least one read was accepted; else
// the failure of the last read tried, or Stopped when the stop flag ended the poll first.
Outcome pollOnce(link::Link& link, model::ParamTable& table, const std::vector<PollRead>& plan,
                 const std::atomic<bool>* stop = nullptr);

// The text of column 0-5 of one row. Numbers use the locale's separator; without link the
// value column is ten spaces; the family's status word (and 1202's (22, 2), (22, 9)) show as
// "$" and four hexadecimal digits.
std::string cellText(const model::ParamTable& table, const StateRow& row, int column, bool linkFlag,
                     std::uint16_t family, const text::Locale& locale);

// The model of the current-state window: version, family, table copy, rows, link flag.
class CurrentState {
public:
    // For a known version (no exchange): nullopt when its family is not served.
    static std::optional<CurrentState> forVersion(std::uint16_t version);
    // Reads the firmware version first. Fails with kNoExchangeText: NoAnswer when the version
    // did not come, Unsupported when its family is not served. Does not poll.
    static Result<CurrentState> open(link::Link& link);

    // One poll: every read of the plan; sets the link flag, which is its success (see
    // pollOnce). With `stop` set (the window is closing) no further attempt is made and the
    // poll ends early.
    Outcome poll(link::Link& link, const std::atomic<bool>* stop = nullptr);

    std::uint16_t version() const { return m_version; }
    std::uint16_t family() const { return m_family; }
    const model::ParamTable& table() const { return m_table; }
    model::ParamTable& table() { return m_table; }
    const std::vector<StateRow>& rows() const { return m_rows; }
    const std::vector<PollRead>& plan() const { return m_plan; }
    bool linkFlag() const { return m_link; }
    const model::ParamRecord& record(std::size_t row) const;
    std::string text(std::size_t row, int column, const text::Locale& locale) const;

private:
    std::uint16_t m_version = 0;
    std::uint16_t m_family = 0;
    model::ParamTable m_table;
    std::vector<StateRow> m_rows;
    std::vector<PollRead> m_plan;
    bool m_link = false;
};

}  // namespace lumo::state
