// The station whose life a generated log records: power-ups with the setpoint snapshot block,
// runs with periodic measurements, protective stops and restarts, operator visits, control-
// system and timer stops, power losses and clock settings.
#include <algorithm>
#include <map>
#include <string>

#include "core/model/param_table.h"
#include "core/text/codepage.h"
#include "sim/log_generator_life.h"
#include "sim/log_generator_records.h"
#include "sim/setpoint_registers.h"

namespace lumo::sim::loggen {
namespace {

// The last moment a time stamp can hold is the end of 2015; stop a day before.
const std::int64_t kLastMoment = secondsOf(2015, 12, 30, 0, 0, 0);

bool isDefault(const model::ParamRecord& r) { return r == model::defaultRecord(); }

bool isOlder(std::uint16_t family) { return family < 1400; }

// A station without family data still gets a life of the usual cells.
std::vector<Cell> fallbackCells(std::uint16_t family) {
    std::vector<Cell> cells;
    auto add = [&](int g, int from, int to) {
        for (int p = from; p <= to; ++p) cells.push_back({g, p});
    };
    add(0, 0, 6);
    add(2, 0, 11);
    add(3, 0, 2);
    if (isOlder(family)) add(3, 6, 6);
    for (int g = 4; g <= 7; ++g) add(g, 0, 8);
    add(10, 0, 4);
    add(11, 0, 8);
    add(12, 0, 6);
    add(30, 0, 12);
    if (!isOlder(family)) add(59, 0, 6);
    return cells;
}

const model::ParamRecord* recordOf(std::uint16_t family, Cell c) {
    const model::ParamTable* t = model::familyTable(family);
    if (!t) return nullptr;
    const model::ParamRecord& r = t->at(c.group, c.parameter);
    return isDefault(r) ? nullptr : &r;
}

}  // namespace

std::vector<Cell> settingsCells(std::uint16_t family) {
    std::vector<Cell> cells;
    if (const model::ParamTable* t = model::familyTable(family)) {
        for (int g = 0; g < model::kGroups; ++g)
            for (int p = 0; p < model::kParamsPerGroup; ++p) {
                const model::ParamRecord& r = t->at(g, p);
                if ((r.access == 2 || r.access == 3) && !isDefault(r)) cells.push_back({g, p});
            }
    }
    if (cells.size() < 8) cells = fallbackCells(family);
    if (std::find(cells.begin(), cells.end(), Cell{3, 0}) == cells.end()) {
        cells.push_back({3, 0});
        std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) {
            return model::cellIndex(a.group, a.parameter) < model::cellIndex(b.group, b.parameter);
        });
    }
    return cells;
}

namespace {

// Key owners as their keys name them (stored in the log in Windows-1251).
const char* const kKeyNames[] = {"Иванов И.И.", "СМЕНА 2", "ЦДНГ-4 мастер", "Петров А.", "Наладчик КИПиА"};

enum class Restart { Timer, Operator, Control, Power, TimerMode };

// Sources of a sensor beside the analog inputs 1 to 4.
constexpr std::uint16_t kSourceTelemetry = 5;
constexpr std::uint16_t kSourceLink = 8;

class Station {
public:
    Station(const LogOptions& logOptions, model::SnapshotSetting snapshot)
        : m_spec(logOptions), m_rng(logOptions.seed), m_snapshot(snapshot) {
        m_family = familyFor(logOptions).value_or(1421);
        m_codes = recordCodesOf(m_family, logOptions.version);
        m_reasons = tripReasonsOf(m_codes.trip, m_family);
        m_pad = logOptions.pad ? logOptions.pad : static_cast<std::uint16_t>(m_rng.range(1, 320));
        m_well = logOptions.well ? logOptions.well : static_cast<std::uint16_t>(m_rng.range(100, 4999));
        m_padCell = isOlder(m_family) ? Cell{3, 6} : Cell{3, 1};
        m_wellCell = isOlder(m_family) ? Cell{3, 1} : Cell{3, 2};
        chooseCells();
        rateTheDrive();
        // Start somewhere in 2005 .. 2007, at a plausible hour of commissioning.
        m_now = secondsOf(static_cast<int>(2005 + m_rng.range(0, 2)), static_cast<int>(m_rng.range(1, 12)),
                          static_cast<int>(m_rng.range(1, 28)), static_cast<int>(m_rng.range(8, 16)),
                          static_cast<int>(m_rng.range(0, 59)), static_cast<int>(m_rng.range(0, 59)));
        m_nextClockSetting = m_now + m_rng.range(5, 40) * 86400;
        m_load = 0.7 + static_cast<double>(m_rng.range(0, 200)) / 1000.0;
    }

    Life run(std::size_t minEvents, std::size_t minBytes) {
        commission();
        while ((m_events.size() < minEvents || m_bytes < minBytes) && m_now < kLastMoment) {
            if (m_running) runPeriod();
            else standPeriod();
        }
        Life life;
        life.events = std::move(m_events);
        life.pad = m_pad;
        life.well = m_well;
        life.snapshot = m_snapshot;
        return life;
    }

private:
    // --- cells and values -------------------------------------------------------------
    void chooseCells() {
        const std::vector<Cell> settings = settingsCells(m_family);
        std::vector<Cell> others;
        for (Cell c : settings)
            if (!(c == Cell{3, 0})) others.push_back(c);
        const int n = m_snapshot.n, m = m_snapshot.m;
        for (int i = 0, k = 0; i < n; ++i) {
            if (i == m - 1 || others.empty()) m_blockCells.push_back({3, 0});
            else m_blockCells.push_back(others[static_cast<std::size_t>(k++) % others.size()]);
        }
        for (int g : {4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19}) {
            const model::ParamRecord* r = recordOf(m_family, {g, 0});
            if (r && r->isList() && r->max >= 1 && r->access >= 2) m_sensors.push_back({g, 0});
        }
        if (m_sensors.empty())
            for (int g = 4; g <= 7; ++g) m_sensors.push_back({g, 0});
        for (Cell c : settings) {
            if (c.group == 3 || c.group == 11 || c.group == 21 || c.group == 24 || c.group == 32) continue;
            // Enables of measured quantities change only as sensor changes, with the previous value.
            const bool enable =
                c.parameter == 0 && ((c.group >= 4 && c.group <= 9) || (c.group >= 14 && c.group <= 19));
            if (enable) continue;
            const model::ParamRecord* r = recordOf(m_family, c);
            if (!r || (r->access == 3 && r->max > r->min)) m_editable.push_back(c);
        }
        const model::ParamRecord* tele = recordOf(m_family, {3, 7});
        m_hasTelemetrySwitch = m_family >= 1417 && m_family <= 1424 && tele && tele->isList() && tele->max >= 1;
        for (int g = 35; g <= 44; ++g)
            if (recordOf(m_family, {g, 1})) m_telemetryGroups.push_back(g);
        if (m_telemetryGroups.empty()) m_telemetryGroups.push_back(35);
    }

    // The drive rating of the simulated station, from the start (the snapshot block carries
    // it); these cells are never edited at random.
    void rateTheDrive() {
        const model::ParamTable* t = model::familyTable(m_family);
        if (!t) return;
        for (const RatedCell& r : SimulatedDriveRating(*t)) {
            m_values[model::cellIndex(r.group, r.parameter)] = r.raw;
            m_rated.push_back({r.group, r.parameter});
        }
        std::erase_if(m_editable,
                      [&](Cell c) { return std::find(m_rated.begin(), m_rated.end(), c) != m_rated.end(); });
    }

    // The source a sensor is switched on with: an input assignment takes `usual`; an
    // analog-input source takes analog input 1 to 4, except on a station with a telemetry
    // system, which does not use them: its downhole sensors come from the telemetry system,
    // the others over a link.
    std::uint16_t sourceFor(Cell c, std::size_t index, std::uint16_t usual) {
        if (!isAnalogSource(c)) return usual;
        if (m_hasTelemetrySwitch && value({3, 7}) != 0) return c.group <= 9 ? kSourceTelemetry : kSourceLink;
        return static_cast<std::uint16_t>(1 + index % 4);
    }

    bool isAnalogSource(Cell c) const {
        const model::ParamRecord* r = recordOf(m_family, c);
        return r && r->isList() && r->max >= 8 && ((c.group >= 4 && c.group <= 9) || (c.group >= 16 && c.group <= 19));
    }

    // A telemetry type set or cleared: the sensors on the analog inputs move to the
    // telemetry system or a link, and back.
    void resourceSensors() {
        const bool telemetry = value({3, 7}) != 0;
        for (std::size_t i = 0; i < m_sensors.size(); ++i) {
            const Cell c = m_sensors[i];
            if (!isAnalogSource(c)) continue;
            const std::uint16_t v = value(c);
            if (v == 0 || (telemetry ? v > 4 : v <= 4)) continue;
            m_now += 20;  // the operator goes on setting the sensors (no draw: the life stays as it was)
            writeWithPrevious(
                c, telemetry ? (c.group <= 9 ? kSourceTelemetry : kSourceLink) : static_cast<std::uint16_t>(1 + i % 4))
                .sensorChange = true;
        }
    }

    // Raw limits of a cell: the table's, or 0..100 where the family has no record.
    std::pair<int, int> limits(Cell c) const {
        const model::ParamRecord* r = recordOf(m_family, c);
        if (!r || r->max <= r->min) return {0, 100};
        int hi = r->max;
        if (r->isList()) hi = std::min(hi, 33);
        return {r->min, std::max(r->min, hi)};
    }

    std::uint16_t value(Cell c) {
        const int key = model::cellIndex(c.group, c.parameter);
        if (auto it = m_values.find(key); it != m_values.end()) return it->second;
        std::uint16_t v = 0;
        if (const model::ParamRecord* r = recordOf(m_family, c))
            v = static_cast<std::uint16_t>(std::clamp(r->factory, r->min, std::max(r->min, r->max)));
        if (c == Cell{3, 0}) v = m_spec.version;
        m_values[key] = v;
        return v;
    }

    std::uint16_t clockValue(int parameter) const {
        const Civil c = civilOf(m_now);
        const int v[] = {c.hour, c.minute, c.second, c.day, c.month, c.year - 2000};
        return static_cast<std::uint16_t>(v[parameter]);
    }

    // --- records ------------------------------------------------------------------------
    Event& emit(std::uint8_t code, std::vector<std::uint8_t> payload, int source = 0) {
        Event e;
        e.t = m_now;
        e.code = code;
        e.source = static_cast<std::uint8_t>(source);
        e.payload = std::move(payload);
        m_bytes += e.length();
        m_events.push_back(std::move(e));
        return m_events.back();
    }

    void tick(std::int64_t lo, std::int64_t hi) { m_now += m_rng.range(lo, hi); }

    static void putWord(std::vector<std::uint8_t>& p, std::uint16_t w) {
        p.push_back(static_cast<std::uint8_t>(w & 0xFF));
        p.push_back(static_cast<std::uint8_t>(w >> 8));
    }

    Event& write(Cell c, std::uint16_t v) {
        std::vector<std::uint8_t> p{static_cast<std::uint8_t>(c.group), static_cast<std::uint8_t>(c.parameter)};
        putWord(p, v);
        m_values[model::cellIndex(c.group, c.parameter)] = v;
        return emit(0x25, std::move(p));
    }

    Event& writeWithPrevious(Cell c, std::uint16_t v) {
        const std::uint16_t previous = value(c);
        std::vector<std::uint8_t> p{static_cast<std::uint8_t>(c.group), static_cast<std::uint8_t>(c.parameter)};
        putWord(p, v);
        putWord(p, previous);
        m_values[model::cellIndex(c.group, c.parameter)] = v;
        return emit(0x26, std::move(p));
    }

    // Operator writes: the newer firmware records the previous value too.
    Event& operatorWrite(Cell c, std::uint16_t v) {
        const bool withPrevious = m_family >= 1415 || (m_spec.everyCode && m_rng.chance(50));
        return withPrevious ? writeWithPrevious(c, v) : write(c, v);
    }

    void message(int number, int v) {
        std::vector<std::uint8_t> p;
        putWord(p, static_cast<std::uint16_t>(number));
        putWord(p, static_cast<std::uint16_t>(v));
        emit(0xC5, std::move(p));
    }

    // With everyCode, now and then another code of the same kind (percent of the time).
    std::uint8_t pick(std::uint8_t usual, std::initializer_list<std::uint8_t> all, int percent = 8) {
        if (!m_spec.everyCode || !m_rng.chance(percent)) return usual;
        return *(all.begin() + m_rng.range(0, static_cast<std::int64_t>(all.size()) - 1));
    }

    void measurements(bool withTelemetry) {
        const Measured m = measure(m_running, Disturbance::None, m_load, m_rng);
        if (m_running) {
            const std::uint8_t code = pick(m_codes.currents, {0x38, 0x3B, 0x3C});
            emit(code, measuredPayload(code, m, m_family, m_spec.version));
        }
        if (!m_running || m_rng.chance(50)) {
            const std::uint8_t code = pick(m_codes.voltage, {0x56, 0x58, 0x5A, 0x5B});
            emit(code, measuredPayload(code, m, m_family, m_spec.version));
        }
        if (withTelemetry && m_telemetry) telemetry(m);
    }

    void telemetry(const Measured& m) {
        std::uint8_t code = m_codes.telemetry[static_cast<std::size_t>(m_telemetryTurn++) % m_codes.telemetry.size()];
        code = pick(code, {0x74, 0x75, 0x77, 0x79, 0x84, 0x94, 0xA4});
        if (code == 0x75) {
            const int g = m_telemetryGroups[static_cast<std::size_t>(
                m_rng.range(0, static_cast<std::int64_t>(m_telemetryGroups.size()) - 1))];
            std::vector<std::uint8_t> p{static_cast<std::uint8_t>(g), 1};
            putWord(p, static_cast<std::uint16_t>(m_rng.range(50, 900)));
            emit(code, std::move(p));
        } else {
            emit(code, measuredPayload(code, m, m_family, m_spec.version));
        }
    }

    // --- the life -----------------------------------------------------------------------
    void snapshotBlock() {
        if (m_blockCells.empty()) {
            write({3, 0}, m_spec.version);  // a family without a block still names its version
            return;
        }
        bool first = true;
        for (Cell c : m_blockCells) {
            const std::uint16_t v = c.group == 11 && c.parameter <= 5 ? clockValue(c.parameter) : value(c);
            write(c, v).blockStart = first;
            first = false;
        }
    }

    void powerUp() {
        tick(2, 15);
        snapshotBlock();
        tick(1, 5);
        if (!m_codes.telemetry.empty() && m_codes.telemetry.front() != 0x74) {
            message(1, 1);  // the telemetry system answered
            m_telemetry = true;
        } else {
            m_telemetry = !m_codes.telemetry.empty();
        }
    }

    void start(int source) {
        tick(5, 60);
        emit(0x03, {}, source);
        m_running = true;
        tick(20, 90);
        measurements(false);
    }

    void keyOrPassword() {
        const bool password = m_family >= 1415 || m_family == 1202 || m_family == 1308;
        if (password && m_rng.chance(30)) {
            const Cell c = m_family == 1423                         ? Cell{21, 8}
                           : (m_family == 1202 || m_family == 1308) ? Cell{24, 3}
                                                                    : Cell{21, 3};
            write(c, static_cast<std::uint16_t>(m_rng.range(1000, 9999)));
            return;
        }
        std::vector<std::uint8_t> p{static_cast<std::uint8_t>(m_rng.range(1, 3)), 0};
        const std::string name = text::utf8ToCp1251(kKeyNames[m_rng.range(0, 4)]);
        for (std::size_t i = 0; i < 20; ++i) p.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
        emit(0x6E, std::move(p));
    }

    void editSetpoints(int count) {
        for (int i = 0; i < count && !m_editable.empty(); ++i) {
            tick(10, 120);
            const Cell c =
                m_editable[static_cast<std::size_t>(m_rng.range(0, static_cast<std::int64_t>(m_editable.size()) - 1))];
            const auto [lo, hi] = limits(c);
            const int current = static_cast<std::int16_t>(value(c));
            const int step = std::max(1, (hi - lo) / 10);
            int v = std::clamp(current + static_cast<int>(m_rng.range(-step, step)), lo, hi);
            if (v == current) v = current < hi ? current + 1 : current - 1;
            operatorWrite(c, static_cast<std::uint16_t>(v));
        }
    }

    void changeSensor() {
        tick(10, 90);
        const Cell c =
            m_sensors[static_cast<std::size_t>(m_rng.range(0, static_cast<std::int64_t>(m_sensors.size()) - 1))];
        const int hi = std::max(1, limits(c).second);
        const auto index =
            static_cast<std::size_t>(std::find(m_sensors.begin(), m_sensors.end(), c) - m_sensors.begin());
        std::uint16_t v = 0;
        if (value(c) == 0) v = sourceFor(c, index, static_cast<std::uint16_t>(m_rng.range(1, std::min(hi, 4))));
        writeWithPrevious(c, v).sensorChange = true;
    }

    // The operator at the station: key (or password), door, optional stop, writes, door.
    void visit(bool stopStation) {
        tick(60, 900);  // from the car to the cabinet
        keyOrPassword();
        tick(5, 60);
        message(0, 1);
        if (stopStation) {
            tick(5, 60);
            emit(0x13, {}, 1);
            m_running = false;
        }
        if (m_blocked) {
            tick(5, 30);
            message(2, 0);
            m_blocked = false;
        }
        editSetpoints(static_cast<int>(m_rng.range(0, 3)));
        if (m_rng.chance(25)) changeSensor();
        if (m_hasTelemetrySwitch && m_rng.chance(6)) {
            tick(10, 60);
            writeWithPrevious({3, 7}, value({3, 7}) == 0 ? 1 : 0);
            resourceSensors();
        }
        if (m_now >= m_nextClockSetting) clockSetting();
        tick(30, 600);
        message(0, 0);
    }

    // Six writes of (11, 0..5): hours, minutes, seconds, day, month, year - 2000, each
    // stamped with the clock as it already runs after the setting.
    void clockSetting() {
        const std::int64_t r = m_rng.range(0, 99);
        std::int64_t delta;
        if (r < 60) delta = m_rng.range(-600, 600);
        else if (r < 72) delta = -3600;
        else if (r < 84) delta = 3600;
        else if (r < 92) delta = -86400 + m_rng.range(-300, 300);
        else delta = 86400 + m_rng.range(-300, 300);
        if (delta == 0) delta = 17;
        tick(5, 30);
        const std::int64_t before = m_events.empty() ? m_now : m_events.back().t;
        m_now += delta;
        for (int p = 0; p <= 5; ++p) {
            Event& e = write({11, p}, clockValue(p));
            if (p == 0) {
                e.clockSet = true;
                e.clockBack = m_now < before;
            }
        }
        m_nextClockSetting = m_now + m_rng.range(10, 90) * 86400;
    }

    void commission() {
        powerUp();
        // Commissioning: identification and the sensors in use, then the first start.
        keyOrPassword();
        tick(30, 300);
        write(m_padCell, m_pad);
        tick(5, 60);
        write(m_wellCell, m_well);
        for (std::size_t i = 0; i < m_sensors.size() && i < 4; ++i) {
            if (value(m_sensors[i]) != 0) continue;
            tick(5, 60);
            writeWithPrevious(m_sensors[i], sourceFor(m_sensors[i], i, 1)).sensorChange = true;
        }
        editSetpoints(3);
        tick(60, 900);
        start(1);
    }

    void runPeriod() {
        const std::int64_t r = m_rng.range(0, 99);
        const std::int64_t hours = r < 10 ? m_rng.range(1, 6) : r < 70 ? m_rng.range(6, 72) : m_rng.range(72, 400);
        const std::int64_t end = m_now + hours * 3600;
        for (int step = 0; m_now < end && m_now < kLastMoment; ++step) {
            tick(25 * 60, 35 * 60);
            measurements(step % 4 == 3);
            if (m_rng.chance(1) && m_rng.chance(40)) visit(false);
            else if (m_now >= m_nextClockSetting && m_rng.chance(5)) clockSetting();  // by the control system
        }
        const std::int64_t e = m_rng.range(0, 99);
        if (e < 45) trip();
        else if (e < 60) {
            tick(60, 600);
            visit(true);
            m_restart = Restart::Operator;
        } else if (e < 72) {
            tick(60, 600);
            emit(0x13, {}, 3);
            m_running = false;
            m_restart = Restart::Control;
        } else if (e < 85) {
            tick(60, 600);
            emit(0x13, {}, 2);
            m_running = false;
            m_restart = Restart::TimerMode;
        } else {
            tick(60, 600);
            emit(0x13, {}, 0);
            m_running = false;
            m_restart = Restart::Power;
        }
    }

    void trip() {
        tick(60, 900);
        const TripReason& reason =
            m_reasons[static_cast<std::size_t>(m_rng.range(0, static_cast<std::int64_t>(m_reasons.size()) - 1))];
        const std::uint8_t code = pick(m_codes.trip, {0x49, 0x4C, 0x4D}, 60);
        std::vector<std::uint8_t> p{reason.first, reason.second};
        const auto words =
            measuredPayload(code, measure(true, reason.disturbance, m_load, m_rng), m_family, m_spec.version);
        p.insert(p.end(), words.begin(), words.end());
        emit(code, std::move(p));
        m_running = false;
        if (++m_tripsInRow >= 3 && m_rng.chance(60)) {
            tick(1, 3);
            message(2, 1);  // blocked after repeated trips: someone has to come
            m_blocked = true;
            m_restart = Restart::Operator;
        } else {
            m_restart = Restart::Timer;
        }
    }

    // Waits while stopped (voltage records now and then), then starts again.
    void waitStopped(std::int64_t seconds) {
        const std::int64_t end = m_now + seconds;
        while (m_now + 3600 < end) {
            tick(50 * 60, 70 * 60);
            measurements(false);
        }
        if (m_now < end) m_now = end;
    }

    void standPeriod() {
        switch (m_restart) {
        case Restart::Timer:
            waitStopped(m_rng.range(10, 45) * 60);
            start(2);
            break;
        case Restart::TimerMode:
            waitStopped(m_rng.range(30, 180) * 60);
            start(2);
            break;
        case Restart::Control:
            waitStopped(m_rng.range(1, 12) * 3600);
            start(3);
            break;
        case Restart::Operator:
            waitStopped(m_rng.range(1, 30) * 3600);
            if (m_blocked) visit(false);
            else {
                keyOrPassword();
                tick(5, 60);
            }
            m_tripsInRow = 0;
            start(1);
            break;
        case Restart::Power:
            m_now += m_rng.range(2, 8 * 60) * 60;  // nothing is recorded without power
            powerUp();
            m_tripsInRow = 0;
            start(0);
            break;
        }
    }

    const LogOptions& m_spec;
    Rng m_rng;
    model::SnapshotSetting m_snapshot;
    std::uint16_t m_family = 1421;
    RecordCodes m_codes;
    std::vector<TripReason> m_reasons;
    std::uint16_t m_pad = 0, m_well = 0;
    Cell m_padCell, m_wellCell;
    std::vector<Cell> m_blockCells, m_sensors, m_editable, m_rated;
    std::vector<int> m_telemetryGroups;
    bool m_hasTelemetrySwitch = false;
    std::map<int, std::uint16_t> m_values;

    std::int64_t m_now = 0;
    std::int64_t m_nextClockSetting = 0;
    double m_load = 0.8;
    bool m_running = false;
    bool m_telemetry = false;
    bool m_blocked = false;
    int m_tripsInRow = 0;
    int m_telemetryTurn = 0;
    Restart m_restart = Restart::Operator;
    std::vector<Event> m_events;
    std::size_t m_bytes = 0;
};

}  // namespace

Life simulateLife(const LogOptions& logOptions, model::SnapshotSetting snapshot, std::size_t minEvents,
                  std::size_t minBytes) {
    Station station(logOptions, snapshot);
    return station.run(minEvents, minBytes);
}

}  // namespace lumo::sim::loggen
