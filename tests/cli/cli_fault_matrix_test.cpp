// The fault matrix: every device operation of lumo-cli against every fault the simulator
// injects, once in process ("sim:" ports) and once on a pseudo-terminal served by lumo-sim.
// Each cell is its own test (and ctest case, so they run side by side) and checks what a
// user and a script see: the text and the exit code, that no file and no temporary file is
// left behind by a failed read, that nothing keeps the port or the port lock afterwards, and
// that the operation ended within the time its read time-outs and repeats allow.
//
// The faults hit the operation, not the link test before it: each is aimed at the first
// register of the operation's own request and passes the requests the link test (and the
// steps before) make to that register. The late answer and the vanishing port strike once;
// silence after N lets N aimed requests be answered and then stops every answer; the others
// hit every request they are aimed at. The table below states each cell's outcome.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/link/link.h"
#include "core/link/port_lock.h"
#include "core/link/serial_port.h"
#include "core/model/family_map.h"
#include "core/model/setpoints_file.h"
#include "core/platform/user.h"
#include "device_pty.h"

namespace {

using lumo::testing::kCli;
using lumo::testing::outputLines;
using lumo::testing::RunResult;
using lumo::testing::ScratchFolder;
using Clock = std::chrono::steady_clock;

enum class Transport { InProcess, Pty };
enum class Fault { Silent, SilenceAfter, Short, WrongCrc, Exception, Late, Noise, Vanish };

const char* faultName(Fault f) {
    switch (f) {
    case Fault::Silent: return "Silent";
    case Fault::SilenceAfter: return "SilenceAfterN";
    case Fault::Short: return "Short";
    case Fault::WrongCrc: return "WrongCrc";
    case Fault::Exception: return "Exception";
    case Fault::Late: return "Late";
    case Fault::Noise: return "Noise";
    case Fault::Vanish: return "Vanish";
    }
    return "";
}

// One device operation as a script runs it.
struct Operation {
    const char* name;
    const char* device;               // controller, registrator, key
    std::vector<std::string> words;   // the command; "@OUT" stands for the output folder
    std::uint16_t reg;                // the first register of the request the faults aim at
    int pass;                         // requests to that register before it (the link test's, ...)
    int answered;                     // silence after N: the aimed requests answered first
    std::size_t answerBytes;          // the aimed request's answer length
    bool writesLog = false;           // a read that leaves one .fls file when it succeeds
    bool needsSetpointsFile = false;  // "@UST": a .ust file with one marked row
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> list = {
        {"LinkTest", "controller", {"link", "test"}, 0x1901, 0, 1, 8},
        {"Version", "controller", {"version"}, 0x0300, 1, 1, 7},
        {"LogRead", "controller", {"log", "read", "--archive", "@OUT"}, 0x1903, 1, 40, 133, true},
        {"RegistratorList", "registrator", {"registrator", "list"}, 0x1903, 1, 5, 133},
        {"RegistratorRead",
         "registrator",
         {"registrator", "read", "1", "--archive", "@OUT"},
         0x1903,
         17,
         40,
         133,
         true},
        {"RegistratorClear", "registrator", {"registrator", "clear", "--yes", "--wait-ms", "200"}, 0x1903, 1, 1, 8},
        {"SetpointsRead", "controller", {"setpoints", "read"}, 0x5000, 0, 1, 145},
        {"SetpointsWrite", "controller", {"setpoints", "write", "@UST"}, 0x5241, 0, 1, 8, false, true},
        {"StatePoll", "controller", {"state", "--once"}, 0x5000, 0, 1, 145},
        {"Start", "controller", {"start"}, 0x1900, 0, 1, 8},
        {"Stop", "controller", {"stop"}, 0x1900, 0, 1, 8},
        {"ClockRead", "controller", {"clock", "read"}, 0x515D, 0, 1, 17},
        {"ClockWrite", "controller", {"clock", "write", "--pc"}, 0x515D, 0, 1, 8},
        {"KeyRead", "key", {"key", "read"}, 0x0000, 1, 1, 27},
        {"KeyWrite", "key", {"key", "write", "--level", "1", "--id", "A"}, 0x0000, 1, 1, 8},
    };
    return list;
}

const Operation& operation(const std::string& name) {
    for (const auto& o : operations())
        if (name == o.name) return o;
    throw std::logic_error("no operation " + name);
}

// What a cell must end with. text: the line the operation prints last (before "Порт ...
// отключен" when the port vanished); exit: the exit code.
struct Outcome {
    int exit;
    const char* text;
    bool onStderr = false;  // a diagnostic line of lumo-cli's own rather than a device text
};

constexpr const char* kNoDevice = "Устройство не найдено";
constexpr const char* kNoController = "Контроллер не поддерживает обмен или обрыв линии связи";
constexpr const char* kNoData = "при получении данных - данные не получены";
constexpr const char* kDataCrc = "при получении данных - несовпадение контрольной суммы";
constexpr const char* kLogDone = "Считывание информации из контроллера закончено";
constexpr const char* kSetpointsNotRead =
    "lumo-cli: setpoints read: the controller stopped answering; values not read keep the table's";

// The table: every cell's expected outcome, in both transports unless a pty entry differs.
struct Cell {
    const char* op;
    Fault fault;
    Outcome outcome;
    std::optional<Outcome> onPty{};
};

const std::vector<Cell>& cells() {
    static const std::vector<Cell> list = {
        // A late answer everywhere: the repeat gets its own answer, and the late one is read
        // off and dropped before the next request (the link's repeats absorb it).
        // Silence after N with a single aimed request: the device falls silent only after the
        // operation's own answer, which therefore succeeds.
        {"LinkTest", Fault::Silent, {1, kNoDevice}},
        {"LinkTest", Fault::SilenceAfter, {1, kNoDevice}},
        {"LinkTest", Fault::Short, {1, kNoDevice}},
        {"LinkTest", Fault::WrongCrc, {1, kNoDevice}},
        {"LinkTest", Fault::Exception, {1, kNoDevice}},
        {"LinkTest", Fault::Late, {0, "Устройство готово к обмену"}},
        {"LinkTest", Fault::Noise, {1, kNoDevice}},
        // The first probe loses the port; the test goes on to its next try, whose first step,
        // reading the port's settings, fails at once.
        {"LinkTest", Fault::Vanish, {1, "Ошибка чтения кофигурации порта: @PORT"}},
        {"Version", Fault::Silent, {1, kNoController}},
        {"Version", Fault::SilenceAfter, {0, "1421"}},
        {"Version", Fault::Short, {1, kNoController}},
        {"Version", Fault::WrongCrc, {1, kNoController}},
        {"Version", Fault::Exception, {1, kNoController}},
        {"Version", Fault::Late, {0, "1421"}},
        {"Version", Fault::Noise, {1, kNoController}},
        {"Version", Fault::Vanish, {1, kNoController}},
        {"LogRead", Fault::Silent, {1, kNoData}},
        {"LogRead", Fault::SilenceAfter, {1, kNoData}},
        {"LogRead", Fault::Short, {1, kDataCrc}},
        {"LogRead", Fault::WrongCrc, {1, kDataCrc}},
        // An exception frame is no block answer: the checksum text, as for any wrong answer.
        {"LogRead", Fault::Exception, {1, kDataCrc}},
        {"LogRead", Fault::Late, {0, kLogDone}},
        {"LogRead", Fault::Noise, {1, kDataCrc}},
        {"LogRead", Fault::Vanish, {1, kNoData}},
        {"RegistratorList", Fault::Silent, {1, "При чтении данных не получен ответ!"}},
        {"RegistratorList", Fault::SilenceAfter, {1, "При установке старшего адреса не получен ответ!"}},
        {"RegistratorList", Fault::Short, {1, "При чтении данных не совпадают контрольные суммы!"}},
        {"RegistratorList", Fault::WrongCrc, {1, "При чтении данных не совпадают контрольные суммы!"}},
        {"RegistratorList", Fault::Exception, {1, "При чтении данных не совпадают контрольные суммы!"}},
        {"RegistratorList", Fault::Late, {0, "2:  Журнал регистрации"}},
        {"RegistratorList", Fault::Noise, {1, "При чтении данных не совпадают контрольные суммы!"}},
        {"RegistratorList", Fault::Vanish, {1, "При чтении данных не получен ответ!"}},
        {"RegistratorRead", Fault::Silent, {1, kNoData}},
        {"RegistratorRead", Fault::SilenceAfter, {1, kNoData}},
        {"RegistratorRead", Fault::Short, {1, kDataCrc}},
        {"RegistratorRead", Fault::WrongCrc, {1, kDataCrc}},
        {"RegistratorRead", Fault::Exception, {1, kDataCrc}},
        {"RegistratorRead", Fault::Late, {0, "Считывание информации из регистратора закончено"}},
        {"RegistratorRead", Fault::Noise, {1, kDataCrc}},
        {"RegistratorRead", Fault::Vanish, {1, kNoData}},
        {"RegistratorClear", Fault::Silent, {1, "При подаче команды на очистку не получен ответ!"}},
        {"RegistratorClear", Fault::SilenceAfter, {1, "При установке старшего адреса не получен ответ!"}},
        {"RegistratorClear", Fault::Short, {1, "На команду очистки получен неверный ответ!"}},
        {"RegistratorClear", Fault::WrongCrc, {1, "На команду очистки получен неверный ответ!"}},
        {"RegistratorClear", Fault::Exception, {1, "На команду очистки получен неверный ответ!"}},
        {"RegistratorClear", Fault::Late, {0, ""}},
        {"RegistratorClear", Fault::Noise, {1, "На команду очистки получен неверный ответ!"}},
        {"RegistratorClear", Fault::Vanish, {1, "При подаче команды на очистку не получен ответ!"}},
        {"SetpointsRead", Fault::Silent, {1, kSetpointsNotRead, true}},
        {"SetpointsRead", Fault::SilenceAfter, {1, kSetpointsNotRead, true}},
        {"SetpointsRead", Fault::Short, {1, kSetpointsNotRead, true}},
        {"SetpointsRead", Fault::WrongCrc, {1, kSetpointsNotRead, true}},
        {"SetpointsRead", Fault::Exception, {1, kSetpointsNotRead, true}},
        {"SetpointsRead", Fault::Late, {0, "[Система]"}},
        {"SetpointsRead", Fault::Noise, {1, kSetpointsNotRead, true}},
        {"SetpointsRead", Fault::Vanish, {1, kSetpointsNotRead, true}},
        {"SetpointsWrite", Fault::Silent, {1, "Не получен ответ от контроллера"}},
        {"SetpointsWrite", Fault::SilenceAfter, {1, "Не получен ответ от контроллера"}},
        {"SetpointsWrite", Fault::Short, {1, "Ошибка контрольной суммы"}},
        {"SetpointsWrite", Fault::WrongCrc, {1, "Ошибка контрольной суммы"}},
        {"SetpointsWrite", Fault::Exception, {1, "Нет доступа к управлению (управление местное)"}},
        {"SetpointsWrite", Fault::Late, {0, "Запись успешна завершена"}},
        {"SetpointsWrite", Fault::Noise, {1, "Ошибка контрольной суммы"}},
        {"SetpointsWrite", Fault::Vanish, {1, "Не получен ответ от контроллера"}},
        // One failed block of the three leaves its old values and the poll counts as a link;
        // only a poll with no block accepted is "Нет связи!" (exit 1), as with a vanished port.
        {"StatePoll", Fault::Silent, {0, "Код останова: $00"}},
        {"StatePoll", Fault::SilenceAfter, {0, "Код останова: $00"}},
        {"StatePoll", Fault::Short, {0, "Код останова: $00"}},
        {"StatePoll", Fault::WrongCrc, {0, "Код останова: $00"}},
        {"StatePoll", Fault::Exception, {0, "Код останова: $00"}},
        {"StatePoll", Fault::Late, {0, "Код останова: $00"}},
        {"StatePoll", Fault::Noise, {0, "Код останова: $00"}},
        {"StatePoll", Fault::Vanish, {1, "Нет связи!"}},
        {"Start", Fault::Silent, {1, "Не получен ответ от контроллера"}},
        // The command was acknowledged; the status poll after it gets no answer, says so and
        // the command still succeeds (on stderr): the station did start.
        {"Start", Fault::SilenceAfter, {0, kNoController, true}},
        {"Start", Fault::Short, {1, "Ошибка контрольной суммы"}},
        {"Start", Fault::WrongCrc, {1, "Ошибка контрольной суммы"}},
        {"Start", Fault::Exception, {1, "Нет доступа к управлению (управление местное)"}},
        {"Start", Fault::Late, {0, "Код останова: $00"}},
        {"Start", Fault::Noise, {1, "Ошибка контрольной суммы"}},
        {"Start", Fault::Vanish, {1, "Не получен ответ от контроллера"}},
        {"Stop", Fault::Silent, {1, "Не получен ответ от контроллера"}},
        {"Stop", Fault::SilenceAfter, {0, kNoController, true}},
        {"Stop", Fault::Short, {1, "Ошибка контрольной суммы"}},
        {"Stop", Fault::WrongCrc, {1, "Ошибка контрольной суммы"}},
        {"Stop", Fault::Exception, {1, "Нет доступа к управлению (управление местное)"}},
        {"Stop", Fault::Late, {0, "Код останова: $00"}},
        {"Stop", Fault::Noise, {1, "Ошибка контрольной суммы"}},
        {"Stop", Fault::Vanish, {1, "Не получен ответ от контроллера"}},
        {"ClockRead", Fault::Silent, {1, "Дата и время не прочитаны!"}},
        {"ClockRead", Fault::SilenceAfter, {0, "Чтение проведено успешно!"}},
        {"ClockRead", Fault::Short, {1, "Дата и время не прочитаны!"}},
        {"ClockRead", Fault::WrongCrc, {1, "Дата и время не прочитаны!"}},
        {"ClockRead", Fault::Exception, {1, "Дата и время не прочитаны!"}},
        {"ClockRead", Fault::Late, {0, "Чтение проведено успешно!"}},
        {"ClockRead", Fault::Noise, {1, "Дата и время не прочитаны!"}},
        {"ClockRead", Fault::Vanish, {1, "Дата и время не прочитаны!"}},
        {"ClockWrite", Fault::Silent, {1, "Время не записано!"}},
        {"ClockWrite", Fault::SilenceAfter, {1, "Дата не записана!"}},
        {"ClockWrite", Fault::Short, {1, "Время не записано!"}},
        // A write is acknowledged by its length and function byte; the CRC is not looked at.
        {"ClockWrite", Fault::WrongCrc, {0, "Запись проведена успешно!"}},
        // Exception 4 to the time write is the controller under local control.
        {"ClockWrite", Fault::Exception, {1, "Нет доступа к управлению (управление местное)"}},
        {"ClockWrite", Fault::Late, {0, "Запись проведена успешно!"}},
        {"ClockWrite", Fault::Noise, {1, "Время не записано!"}},
        // Time and date both fail: the date write after the lost port is not even sent.
        {"ClockWrite", Fault::Vanish, {1, "Время и дата не записаны!"}},
        {"KeyRead", Fault::Silent, {1, "Не получено значение ключа"}},
        {"KeyRead", Fault::SilenceAfter, {0, "Значение ключа получено успешно"}},
        {"KeyRead", Fault::Short, {1, "Не получено значение ключа"}},
        {"KeyRead", Fault::WrongCrc, {1, "Не совпала контрольная сумма при получении ключа"}},
        {"KeyRead", Fault::Exception, {1, "Не получено значение ключа"}},
        {"KeyRead", Fault::Late, {0, "Значение ключа получено успешно"}},
        {"KeyRead", Fault::Noise, {1, "Не совпала контрольная сумма при получении ключа"}},
        {"KeyRead", Fault::Vanish, {1, "Не получено значение ключа"}},
        {"KeyWrite", Fault::Silent, {1, "Не получено подтверждение при записи ключа"}},
        {"KeyWrite", Fault::SilenceAfter, {0, "Значение ключа записано успешно"}},
        {"KeyWrite", Fault::Short, {1, "Не получено подтверждение при записи ключа"}},
        {"KeyWrite", Fault::WrongCrc, {1, "Не совпала контрольная сумма при записи ключа"}},
        {"KeyWrite", Fault::Exception, {1, "Не получено подтверждение при записи ключа"}},
        {"KeyWrite", Fault::Late, {0, "Значение ключа записано успешно"}},
        {"KeyWrite", Fault::Noise, {1, "Не совпала контрольная сумма при записи ключа"}},
        {"KeyWrite", Fault::Vanish, {1, "Не получено подтверждение при записи ключа"}},
    };
    return list;
}

struct Param {
    const char* op;
    Fault fault;
    Transport transport;
};

void PrintTo(const Param& p, std::ostream* os) {
    *os << p.op << " " << faultName(p.fault) << (p.transport == Transport::Pty ? " pty" : " in process");
}

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(info.param.op) + "_" + faultName(info.param.fault) + "_" +
           (info.param.transport == Transport::Pty ? "Pty" : "InProcess");
}

std::vector<Param> allParams() {
    std::vector<Param> params;
    for (const auto& c : cells())
        for (Transport t : {Transport::InProcess, Transport::Pty}) params.push_back({c.op, c.fault, t});
    return params;
}

const Cell& cellOf(const Param& p) {
    for (const auto& c : cells())
        if (std::string(c.op) == p.op && c.fault == p.fault) return c;
    throw std::logic_error("no cell");
}

// The speeds: in process the fastest, whose time-outs are the constant 100 ms alone; on a
// pseudo-terminal 9600 (a loaded machine keeps its 114 ms for a short answer), except the
// key, which is only looked for at 115200.
int speedFor(const Operation& op, Transport t) {
    if (t == Transport::InProcess || std::string(op.device) == "key") return 115200;
    return 9600;
}

// The fault as (option, value) pairs; value "" for a bare flag.
std::vector<std::pair<std::string, std::string>> faultOptions(const Operation& op, Fault f, Transport t) {
    char reg[8];
    std::snprintf(reg, sizeof reg, "0x%04X", op.reg);
    std::vector<std::pair<std::string, std::string>> o{{"only-register", reg}, {"pass-first", std::to_string(op.pass)}};
    const auto timeouts = lumo::link::ReadTimeouts::forSpeed(speedFor(op, t));
    switch (f) {
    case Fault::Silent: o.push_back({"silent", "1000000"}); break;
    case Fault::SilenceAfter: o.push_back({"mute-after", std::to_string(op.answered)}); break;
    case Fault::Short: o.push_back({"short", ""}); break;
    case Fault::WrongCrc: o.push_back({"wrong-crc", ""}); break;
    case Fault::Exception: o.push_back({"exception", "4"}); break;
    case Fault::Late:
        // One answer, half a time-out later than the read waits for it.
        o.push_back({"times", "1"});
        if (t == Transport::Pty) o.push_back({"late", std::to_string(timeouts.totalFor(op.answerBytes) * 3 / 2)});
        else o.push_back({"late", ""});
        break;
    case Fault::Noise: o.push_back({"noise", "3"}); break;
    case Fault::Vanish:
        o.push_back({"vanish", ""});
        o.push_back({"times", "1"});
        break;
    }
    return o;
}

// The longest a cell may take: the operation's own work on a healthy line, and three
// exchanges that go through all their attempts at the read time-outs of the speed with the
// link test's pause (the most any cell has: the link test's two tries with the lines on and
// off, a setpoint write's write and its check); then a factor of three for a loaded
// machine. A vanished port must end the operation without the repeats: its bound allows two
// attempts, well under the 31 of one silent exchange.
std::chrono::milliseconds boundFor(const Operation& op, Fault f, Transport t) {
    const auto timeouts = lumo::link::ReadTimeouts::forSpeed(speedFor(op, t));
    constexpr std::int64_t kAttempts = lumo::link::kDefaultAttempts;
    constexpr std::int64_t kProbePauseMs = 100;
    constexpr std::int64_t kLoadFactor = 3;
    // A healthy operation: a whole log read is 4469 block exchanges.
    const bool longRead = op.writesLog || std::string(op.name) == "RegistratorList";
    const std::int64_t healthyMs = longRead ? (t == Transport::Pty ? 40000 : 10000) : 3000;
    const std::int64_t attemptMs = timeouts.totalFor(133) + kProbePauseMs;
    if (f == Fault::Vanish) return std::chrono::milliseconds(1000 + kLoadFactor * 2 * attemptMs);
    return std::chrono::milliseconds(healthyMs + kLoadFactor * 3 * kAttempts * attemptMs);
}

std::string portName(const Operation& op, Transport t, const Fault f, const std::string& ptyLink) {
    if (t == Transport::Pty) return ptyLink;
    std::string name = std::string("sim:") + op.device;
    if (std::string(op.device) == "controller") name += ":1421:lines=any";
    if (std::string(op.device) == "registrator") name += ":clear-delay=10";
    for (const auto& [k, v] : faultOptions(op, f, t)) name += ":" + k + (v.empty() ? "" : "=" + v);
    return name;
}

std::vector<std::string> simArgs(const Operation& op, Fault f) {
    std::vector<std::string> args{"--device", op.device};
    if (std::string(op.device) == "controller") args.insert(args.end(), {"--version", "1421"});
    if (std::string(op.device) == "registrator") args.insert(args.end(), {"--clear-delay", "10"});
    for (const auto& [k, v] : faultOptions(op, f, Transport::Pty)) {
        args.push_back("--" + k);
        if (!v.empty()) args.push_back(v);
    }
    return args;
}

// Every file under a folder, temporaries and hidden ones included.
std::set<std::string> filesUnder(const std::filesystem::path& dir) {
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_directory()) files.insert(it->path().string());
    return files;
}

// A .ust file of the controller's own setpoints with one row marked for writing (the pad).
std::string markedSetpointsFile(const std::filesystem::path& dir) {
    const std::string read = (dir / "read.ust").string();
    const auto r = lumo::testing::run(
        {kCli, "setpoints", "read", "--port", "sim:controller:1421:lines=any", "--quiet", "--save", read});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    auto loaded = lumo::model::loadSetpointsFile(read, lumo::model::FamilyMap());
    EXPECT_TRUE(loaded.ok()) << loaded.text();
    std::filesystem::remove(read);
    if (!loaded.ok()) return {};
    auto table = loaded->table;
    table.at(3, 1).target = 4321;
    table.at(3, 1).write = 1;
    const std::string path = (dir / "marked.ust").string();
    EXPECT_TRUE(lumo::model::saveSetpointsFile(table, 1421, path));
    return path;
}

class FaultMatrix : public ::testing::TestWithParam<Param> {};

TEST_P(FaultMatrix, EndsWithItsTextFreesThePortAndLeavesNoFile) {
    const Param& p = GetParam();
    const Cell& cell = cellOf(p);
    const Operation& op = operation(p.op);
    const Outcome want = p.transport == Transport::Pty && cell.onPty ? *cell.onPty : cell.outcome;

    ScratchFolder folder(std::string("matrix-") + p.op);
    // The port lock of this cell alone: cells run side by side, and so do other programs
    // of this user.
    const auto runtime = folder.path() / "run";
    const auto out = folder.path() / "out";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(out);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string ust = op.needsSetpointsFile ? markedSetpointsFile(out) : std::string();
    const std::set<std::string> before = filesUnder(out);

    std::optional<lumo::testing::SimOnPty> sim;
    if (p.transport == Transport::Pty) {
        sim.emplace(folder, simArgs(op, p.fault));
        ASSERT_TRUE(sim->ready());
    }
    const std::string port = portName(op, p.transport, p.fault, sim ? sim->port() : std::string());
    std::vector<std::string> argv{kCli};
    for (const auto& w : op.words) argv.push_back(w == "@OUT" ? out.string() : w == "@UST" ? ust : w);
    argv.insert(argv.end(), {"--port", port, "--speed", std::to_string(speedFor(op, p.transport)), "--quiet"});

    const auto start = Clock::now();
    const RunResult r = lumo::testing::run(argv);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);

    const auto lines = outputLines(r.out);
    EXPECT_EQ(r.exitCode, want.exit) << r.out << r.err;
    // The operation's own word, then (a vanished port) the port's as the last line.
    std::vector<std::string> said = want.onStderr ? outputLines(r.err) : lines;
    if (p.fault == Fault::Vanish) {
        ASSERT_FALSE(lines.empty()) << r.err;
        EXPECT_EQ(lines.back(), lumo::link::portLostText(port)) << r.out;
        if (!want.onStderr) said.pop_back();
    }
    std::string text = want.text;
    if (const auto at = text.find("@PORT"); at != std::string::npos) text.replace(at, 5, port);
    if (text.empty()) {
        EXPECT_TRUE(said.empty()) << r.out;  // the command's success is silent
    } else {
        EXPECT_NE(std::find(said.begin(), said.end(), text), said.end()) << "no line \"" << text << "\" in:\n"
                                                                         << r.out << r.err;
    }

    // Files: a failed read leaves nothing, not even a temporary; a read that succeeded
    // leaves its one log, whole.
    const std::set<std::string> after = filesUnder(out);
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    if (op.writesLog && want.exit == 0) {
        ASSERT_EQ(added.size(), 1u) << r.out;
        EXPECT_TRUE(added.front().ends_with(".fls")) << added.front();
        EXPECT_EQ(std::filesystem::file_size(added.front()), 524488u);
    } else {
        EXPECT_TRUE(added.empty()) << added.front();
    }
    EXPECT_EQ(after.size(), before.size() + added.size());  // nothing that was there went

    // Free afterwards: the port lock can be taken, and the pseudo-terminal (plugged in
    // again after it vanished) opens exclusively, so no lock file, flock or TIOCEXCL of
    // the command outlived it.
    lumo::link::PortLock lock(lumo::platform::portLockName(lumo::platform::userName()));
    EXPECT_TRUE(lock.systemWide());
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
    if (sim) {
        ASSERT_TRUE(lumo::testing::waitForPath(sim->port()));
        auto deadline = Clock::now() + std::chrono::seconds(5);
        lumo::link::OpenResult reopened = lumo::link::openSerialPort(sim->port());
        while (!reopened && Clock::now() < deadline) reopened = lumo::link::openSerialPort(sim->port());
        EXPECT_TRUE(reopened->port) << reopened.text();
    }

    EXPECT_LT(took, boundFor(op, p.fault, p.transport)) << "took " << took.count() << " ms";
    std::printf("[cell] %s %s %s: exit %d, %lld ms, \"%s\"\n", p.op, faultName(p.fault),
                p.transport == Transport::Pty ? "pty" : "sim", r.exitCode, static_cast<long long>(took.count()),
                said.empty() ? "" : said.back().c_str());
}

INSTANTIATE_TEST_SUITE_P(Cells, FaultMatrix, ::testing::ValuesIn(allParams()), paramName);

// The table holds every operation against every fault, each once.
TEST(FaultMatrixTable, EveryOperationMeetsEveryFault) {
    std::map<std::string, std::set<Fault>> seen;
    for (const auto& c : cells()) {
        operation(c.op);
        EXPECT_TRUE(seen[c.op].insert(c.fault).second) << c.op << " " << faultName(c.fault);
    }
    EXPECT_EQ(seen.size(), operations().size());
    for (const auto& [op, faults] : seen) EXPECT_EQ(faults.size(), 8u) << op;
}

}  // namespace
