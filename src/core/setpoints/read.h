#pragma once
// Reading the controller's setpoints into a table copy (function 3 requests, each one
// exchange of up to 31 attempts under the port lock).
//
// 13xx and 12xx families read group by group at group addresses (group * 256), following the
// family's read plan and skipping groups in which no cell is a row; the 14xx families read
// fixed register blocks scattered over the cells by their register maps. An answer is taken
// only when exactly 5 + 2 * count bytes came with a matching CRC; the address, function and
// byte-count bytes are not compared. The first failed request ends the read: what was read
// before stays in the table copy.
//
// A failed read is Stopped (the stop flag was set), NoAnswer (nothing came) or WrongAnswer
// (a short answer or a wrong CRC), always with kOpenRefusedText: the one text the window shows
// for a read that did not finish.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/link/link.h"
#include "core/model/param_table.h"
#include "core/model/register_maps.h"
#include "core/setpoints/rows.h"
#include "core/text/outcome.h"

namespace lumo::setpoints {

// Refusal of "Чтение/запись уставок контроллера" (version unreadable or of no family).
inline constexpr const char* kOpenRefusedText = "Контроллер не поддерживает обмен или обрыв линии связи";
inline constexpr const char* kOpenRefusedCaption = "Информация";
// The window caption after a read with reset.
inline constexpr const char* kControllerCaption = "Текущее значение уставок станции управления - контроллер ЛУМО-02М";

// A register as the record's value: signed when min < 0; a list value above 33 becomes 0.
std::int32_t decodeRegister(const model::ParamRecord& record, std::uint16_t word);

// One request for parameters 0..last of a group into cells (group, 0..last). A group or
// parameter out of the table is BadValue, with nothing sent.
Outcome readGroup(link::Link& link, model::ParamTable& table, int group, int last,
                  const std::atomic<bool>* stop = nullptr);
// One request for `count` registers from `first`; register j goes to the cell map[j] (map
// entries beyond count, and registers beyond the map, are left alone). A count outside
// 1 … 125 is BadValue, with nothing sent.
Outcome readBlock(link::Link& link, model::ParamTable& table, std::uint16_t first, int count,
                  const model::RegisterMap& map, const std::atomic<bool>* stop = nullptr);

// How far a read of every block or group went.
struct ReadCount {
    int requests = 0;  // requests that succeeded
};

// Reads every block or group of the family and version into the table. rows: the window's
// rows (13xx and 12xx groups without a row are skipped). With reset, after a complete read,
// every row gets write 0 and target := value (the caption, status line and highlight are the
// window's). A family without reads (1403) reads nothing and succeeds. With `stop` set no
// further attempt is made and the read ends as failed. The count holds the requests that
// succeeded, also on failure (those before the failed one).
Result<ReadCount> readAll(link::Link& link, model::ParamTable& table, std::uint16_t family, std::uint16_t version,
                          const std::vector<SetpointRow>& rows, bool reset, const std::atomic<bool>* stop = nullptr);

// The cells a complete readAll fills for that family and version (kGroups × kParamsPerGroup
// flags in cell order). The read counts of some versions stop short of rows they show, so
// such a row's value is the table's, not the controller's.
std::vector<bool> cellsReadByReadAll(std::uint16_t family, std::uint16_t version);

// What "Чтение/запись уставок контроллера" builds: the version read from the controller, the
// window's table copy and rows, filled by readAll with reset.
struct ControllerSetpoints {
    std::uint16_t version = 0;
    std::uint16_t family = 0;
    model::ParamTable table;
    std::vector<SetpointRow> rows;
    ReadCount read;
};
// Refused with kOpenRefusedText and no setpoints when the version is unreadable (NoAnswer)
// or of no family other than 1403 (Unsupported). A read that ends part-way fails as readAll
// does and still holds the setpoints, with the values read before it.
Result<std::optional<ControllerSetpoints>> openFromController(link::Link& link);

}  // namespace lumo::setpoints
