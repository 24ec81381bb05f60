// Writes the seed corpora of the harnesses into a folder (fuzz/corpus in the repository):
// event-log files from the log generator, cut short; device answers recorded from the
// simulator in the answer-script format (answer_script.h); the description files; INI
// files as the program writes them; hand-over messages and port names.
//
//   fuzz_seed_maker <source folder> <corpus folder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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
#include "core/app/ini.h"
#include "core/app/recent_files.h"
#include "core/app/settings.h"
#include "core/app/startup.h"
#include "core/link/link.h"
#include "core/link/link_test.h"
#include "core/model/description_files.h"
#include "core/service/clock.h"
#include "core/service/key.h"
#include "core/setpoints/read.h"
#include "core/state/polling.h"
#include "core/state/start_stop.h"
#include "core/text/codepage.h"
#include "scratch.h"
#include "sim/log_generator.h"
#include "sim/sim.h"

namespace {

using namespace lumo;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path g_out;

void write(const std::string& harness, const std::string& name, const Bytes& bytes) {
    fs::create_directories(g_out / harness);
    std::ofstream f(g_out / harness / name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write(const std::string& harness, const std::string& name, const std::string& text) {
    write(harness, name, Bytes(text.begin(), text.end()));
}

// Event logs: a few records of a family, with and without header, and one whose ring has
// wrapped (the newer half first).
void logSeeds() {
    struct Case {
        std::uint16_t version;
        bool header;
        const char* name;
    };
    for (const Case& c : {Case{1421, true, "1421"}, Case{1304, false, "1304-no-header"}, Case{1202, true, "1202"},
                          Case{1308, true, "1308"}, Case{1403, true, "1403"}, Case{1412, true, "1412"},
                          Case{1301, true, "1301"}, Case{1433, false, "1433-no-header"}}) {
        sim::LogOptions generated;
        generated.version = c.version;
        generated.records = 70;
        generated.withHeader = c.header;
        generated.seamInside = false;
        generated.everyCode = true;
        const sim::GeneratedLog log = sim::generateLogWithFacts(generated);
        if (log.offsets.empty()) continue;
        const std::size_t end = std::min<std::size_t>(log.image.size(), log.offsets.back() + 40);
        Bytes image(log.image.begin(), log.image.begin() + static_cast<std::ptrdiff_t>(end));
        write("fls_document", std::string(c.name) + ".fls", image);
        if (c.version == 1421) {
            // The ring wrapped: the newest records first, erased flash, then the oldest.
            const std::size_t start = log.eventAreaOffset;
            const std::size_t middle = log.offsets[log.offsets.size() / 2];
            Bytes wrapped(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(start));
            wrapped.insert(wrapped.end(), image.begin() + static_cast<std::ptrdiff_t>(middle), image.end());
            wrapped.insert(wrapped.end(), 24, 0xFF);
            wrapped.insert(wrapped.end(), image.begin() + static_cast<std::ptrdiff_t>(start),
                           image.begin() + static_cast<std::ptrdiff_t>(middle));
            write("fls_document", "1421-wrapped.fls", wrapped);
        }
    }
}

// A port that passes everything to a simulated device and records its answers, one per
// request, in the answer-script format; at most `limit` answers are kept.
class RecordingPort : public link::SerialPort {
public:
    RecordingPort(std::unique_ptr<link::SerialPort> inner, Bytes& script, std::size_t limit)
        : m_inner(std::move(inner)), m_script(script), m_limit(limit) {}
    ~RecordingPort() override { flush(); }
    std::string name() const override { return m_inner->name(); }
    bool readSettings(link::LineSettings& out) override { return m_inner->readSettings(out); }
    bool applySettings(const link::LineSettings& s) override { return m_inner->applySettings(s); }
    bool setTimeouts(const link::ReadTimeouts& t) override { return m_inner->setTimeouts(t); }
    bool write(std::span<const std::uint8_t> bytes) override {
        flush();
        m_open = true;
        return m_inner->write(bytes);
    }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        const std::size_t n = m_inner->read(buffer);
        m_answer.insert(m_answer.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    void purgeInput() override { m_inner->purgeInput(); }

private:
    void flush() {
        if (!m_open) return;
        m_open = false;
        if (m_answers++ >= m_limit) return;
        const std::size_t n = std::min<std::size_t>(m_answer.size(), 255);
        m_script.push_back(0);
        m_script.push_back(static_cast<std::uint8_t>(n));
        m_script.insert(m_script.end(), m_answer.begin(), m_answer.begin() + static_cast<std::ptrdiff_t>(n));
        m_answer.clear();
    }
    std::unique_ptr<link::SerialPort> m_inner;
    Bytes& m_script;
    std::size_t m_limit;
    std::size_t m_answers = 0;
    bool m_open = false;
    Bytes m_answer;
};

// Runs an operation against a simulated device and writes its answers as a seed of
// device_exchange: [operation][address 1][p1][p2] then the answers.
void record(const std::string& name, const std::string& port, std::uint8_t operation, std::uint8_t p1, std::uint8_t p2,
            const std::function<void(link::Link&)>& run, std::size_t limit = 40) {
    Bytes script{operation, 0, p1, p2};
    {
        link::Link link(fuzz::privateLockName());
        auto inner = sim::openSimPort(port);
        if (!inner) {
            std::cerr << "no simulated port " << port << "\n";
            std::exit(1);
        }
        link.attachPort(std::make_unique<RecordingPort>(std::move(inner), script, limit), port);
        const bool lines = port.find("registrator") != std::string::npos;
        if (!link.applyLineSettings(link::LineSettings{115200, lines, lines}) ||
            !link.setTimeouts(link::ReadTimeouts::forSpeed(115200))) {
            std::cerr << "cannot set up the simulated port " << port << "\n";
            std::exit(1);
        }
        link.setSpeed(115200);
        run(link);
        link.closePort();
    }
    write("device_exchange", name, script);
}

const eventlog::EventTime kNow{2024, 3, 5, 14, 7, 9};

Bytes* g_linkTestScript = nullptr;

void recordLinkTest(const std::string& name, const std::string& port) {
    static const bool registered = [] {
        link::registerPortScheme("rec:", [](const std::string& n) -> std::unique_ptr<link::SerialPort> {
            auto inner = sim::openSimPort(n.substr(4));
            if (!inner) return nullptr;
            return std::make_unique<RecordingPort>(std::move(inner), *g_linkTestScript, 40);
        });
        return true;
    }();
    (void)registered;
    Bytes script{14, 0, 1, 0};
    g_linkTestScript = &script;
    {
        link::Link link(fuzz::privateLockName());
        const std::atomic<bool> stop{false};
        const link::LinkTestInput input{{"rec:" + port}, {"115200"}, {"1"}, true};
        link::runLinkTest(link, input, {}, stop, 0).ignore();
        link.closePort();
    }
    write("device_exchange", name, script);
}

// The script cut after its first whole block answer, which then answers every later
// request: a whole log read from a short seed.
Bytes repeatFirstBlock(const Bytes& script) {
    for (std::size_t pos = 4; pos + 2 <= script.size(); pos += 2 + script[pos + 1]) {
        if (script[pos + 1] == acquire::kBlockAnswerLength) {
            Bytes cut(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(pos + 2 + script[pos + 1]));
            cut[pos] = fuzz::kRepeat;
            return cut;
        }
    }
    return script;
}

void deviceSeeds() {
    sim::registerSimPorts();
    const std::atomic<bool> stop{false};
    const text::Locale locale = text::Locale::ruRU();
    const std::string c1421 = "sim:controller:1421";
    const std::string c1304 = "sim:controller:1304";
    // What each operation found does not matter here: the recording is the traffic it made.
    record("version-1421", c1421, 0, 0, 0, [&](link::Link& l) { (void)link::readFirmwareVersion(l, &stop); });
    record("clock-read-1421", c1421, 1, 0, 0, [](link::Link& l) { service::readClock(l).ignore(); });
    record("clock-read-1304", c1304, 1, 0, 0, [](link::Link& l) { service::readClock(l).ignore(); });
    record("clock-write-1421", c1421, 2, 24, 2, [](link::Link& l) {
        service::writeClock(l, service::ClockValue{2024, 3, 3, 12, 30, 0}).ignore();
    });
    record("key-read", "sim:key", 3, 0, 0, [](link::Link& l) { service::readKey(l).ignore(); });
    record("key-write", "sim:key", 4, 2, 0,
           [](link::Link& l) { service::writeKey(l, service::KeyLevel::Menu, "Мастер 01").ignore(); });
    record("registrator-table", "sim:registrator", 5, 0, 0,
           [&](link::Link& l) { acquire::howFullRegistrator(l, locale, [] { return kNow; }).ignore(); });
    record("log-header-1421", c1421, 6, 0, 0, [&](link::Link& l) { (void)acquire::readLogHeader(l, 1421, &stop); });
    record("log-header-1304", c1304, 6, 17, 0, [&](link::Link& l) { (void)acquire::readLogHeader(l, 1304, &stop); });
    // p1 0: window address 0; p2 0x40 + 10: eleven blocks, repositioned, from image position 0x4A * 8.
    record("window-blocks-1421", c1421, 7, 0, 0x0A, [&](link::Link& l) {
        if (!acquire::setWindowAddress(l, 0, &stop)) return;
        std::vector<std::uint8_t> image(2048);
        std::size_t position = 0x0A * 8;
        acquire::BlockLoop loop;
        loop.blocks = 11;
        loop.expectedLength = [](int) { return acquire::kBlockAnswerLength; };
        acquire::readBlocks(l, loop, image, position, &stop).ignore();  // only the traffic is recorded
    });
    record("window-blocks-registrator", "sim:registrator", 7, 0x80, 0x0A, [&](link::Link& l) {
        if (!acquire::setWindowAddress(l, 0, &stop)) return;
        std::vector<std::uint8_t> image(2048);
        std::size_t position = 0x0A * 8;
        acquire::BlockLoop loop;
        loop.blocks = 11;
        loop.expectedLength = [](int i) { return acquire::registratorBlockLength(i); };
        acquire::readBlocks(l, loop, image, position, &stop).ignore();  // only the traffic is recorded
    });
    for (const char* port : {"sim:controller:1421", "sim:controller:1304", "sim:controller:1202"}) {
        record(std::string("state-") + (port + 15), port, 8, 0, 0, [&](link::Link& l) {
            auto s = state::CurrentState::open(l);
            if (s) {
                // Only the traffic is recorded.
                s->poll(l, &stop).ignore();
                s->poll(l, &stop).ignore();
            }
        });
    }
    record("confirm-registrator", "sim:registrator", 9, 0, 0,
           [&](link::Link& l) { (void)acquire::confirmRegistrator(l, &stop); });
    record("start", c1421, 10, 1, 0, [](link::Link& l) { state::startStop(l, true).ignore(); });
    // The seeds are the exchanges; how the read ends does not matter.
    record(
        "setpoints-1421", c1421, 11, 0, 0, [](link::Link& l) { setpoints::openFromController(l).ignore(); }, 30);
    record(
        "setpoints-1304", c1304, 11, 0, 0, [](link::Link& l) { setpoints::openFromController(l).ignore(); }, 30);
    record("registrator-clear", "sim:registrator:clear-delay=0", 12, 0, 0,
           [](link::Link& l) { acquire::clearRegistrator(l).ignore(); });
    const std::atomic<bool> stopAfter{false};
    record(
        "controller-log-read", c1421, 13, 1, 0,
        [&](link::Link& l) {
            acquire::ControllerReadOptions options{fuzz::scratchFolder(), [] { return kNow; }, nullptr};
            // The recording ends after 28 answers; the read then meets silence and fails.
            acquire::readControllerLog(l, options, {}, stopAfter).ignore();
        },
        28);
    // The link test's probes, answered by a controller, a registrator and a key: a single
    // test, with the port opened by the link test itself through a recording scheme.
    recordLinkTest("link-test-controller", "sim:controller:1421");
    recordLinkTest("link-test-registrator", "sim:registrator");
    recordLinkTest("link-test-key", "sim:key");
    std::ifstream f(g_out / "device_exchange" / "controller-log-read", std::ios::binary);
    const Bytes read((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    write("device_exchange", "controller-log-read-whole", repeatFirstBlock(read));
}

void answerSeeds() {
    // Pure checks: a selector then bytes, from answers the simulator gives.
    const fs::path dir = g_out / "device_exchange";
    auto firstAnswer = [&](const std::string& name, std::size_t skip) {
        std::ifstream f(dir / name, std::ios::binary);
        Bytes s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::size_t pos = 4;
        for (std::size_t i = 0; i < skip && pos + 2 <= s.size(); ++i) pos += 2 + s[pos + 1];
        if (pos + 2 > s.size()) return Bytes{};
        return Bytes(s.begin() + static_cast<std::ptrdiff_t>(pos + 2),
                     s.begin() + static_cast<std::ptrdiff_t>(pos + 2 + s[pos + 1]));
    };
    auto withSelector = [](std::uint8_t selector, Bytes bytes) {
        bytes.insert(bytes.begin(), selector);
        return bytes;
    };
    // Frame checks (selector 0 mod 5, address 1 in the bits above 3: 8).
    write("answer_checks", "frame-version", withSelector(0 | 1 << 3, firstAnswer("version-1421", 0)));
    write("answer_checks", "frame-block", withSelector(0 | 1 << 3, firstAnswer("window-blocks-1421", 2)));
    write("answer_checks", "frame-echo", withSelector(0 | 1 << 3, firstAnswer("window-blocks-1421", 0)));
    // Clock registers: the data bytes of the clock answer.
    Bytes clock = firstAnswer("clock-read-1421", 1);
    if (clock.size() > 5)
        write("answer_checks", "clock-registers", withSelector(1, Bytes(clock.begin() + 3, clock.end() - 2)));
    const std::string clockText = "05.03.2007 12:59:30";
    write("answer_checks", "clock-text", withSelector(1, Bytes(clockText.begin(), clockText.end())));
    Bytes key = firstAnswer("key-read", 0);
    if (key.size() > 5) write("answer_checks", "key-bytes", withSelector(2, Bytes(key.begin() + 5, key.end() - 2)));
    Bytes slot = firstAnswer("registrator-table", 2);
    if (slot.size() > 5) write("answer_checks", "slot-start", withSelector(3, Bytes(slot.begin() + 3, slot.end() - 2)));
    std::ifstream f(g_out / "fls_document" / "1421.fls", std::ios::binary);
    Bytes log((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    write("answer_checks", "log-naming", withSelector(4, log));
}

void fileSeeds(const fs::path& source) {
    // Description files as they are shipped, behind the index of their slot.
    const auto& table = model::descriptionFileTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const fs::path file = source / "data" / "descriptions" /
                              fs::path(std::u8string(reinterpret_cast<const char8_t*>(table[i].fileName)));
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        Bytes bytes{static_cast<std::uint8_t>(i)};
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        write("description_csv", "slot-" + std::to_string(table[i].slot) + ".csv", bytes);
    }

    // OptSPO.ini and SPO.ini as the program writes them.
    app::IniFile opt;
    app::Settings settings = app::initialSettings("/srv/archive");
    settings.portName = "/dev/ttyUSB0";
    app::writeOptSpoKeys(opt, settings);
    opt.setValue(app::kSectionCommon, app::kKeyFullAccessSwitch, "/Pfx=7");
    write("ini_file", "OptSPO.ini", text::utf8ToCp1251(opt.toText()));
    app::IniFile spo;
    app::RecentFiles recent;
    recent.add("/srv/archive/Archivs/Fls/куст_12_скважина_345_05-03-2007_14-07-09.fls");
    recent.add("C:\\Архив\\уставки.ust");
    recent.writeTo(spo);
    spo.setSectionLines("Ver1421", {"0=1421", "1=1422", "2=1425"});
    spo.setSectionLines("Ver1304", {"0=1304", "1=1305"});
    spo.setSectionLines("SizeInitBlock1421", {"n=41", "m=3"});
    spo.setSectionLines("SizeInitBlock1304", {"n=12", "m=1"});
    spo.setValue("Пусто", "ключ", " значение ; с пробелами ");
    write("ini_file", "SPO.ini", text::utf8ToCp1251(spo.toText()));
    // Numbers at the top and the bottom of the int range.
    write("ini_file", "SPO-limits.ini",
          std::string("[SizeInitBlock1421]\r\n0=2147483647\r\n1=3\r\n[SizeInitBlock1424]\r\n0=2147483641\r\n1=14\r\n"
                      "[CurrentStat]\r\nfreq=2147483647\r\n[COM-port]\r\nAddress=-2147483648\r\nSpeed=4294967295\r\n"));

    // Hand-over messages: Windows-1251 paths, a path behind the UTF-8 mark, the show message.
    for (const auto& m : {app::messageForArguments({"C:\\Архив\\куст_12.fls"}),
                          app::messageForArguments({"/home/оператор/уставки.ust"}),
                          app::messageForArguments({"/tmp/日本.fls"}), app::messageForArguments({})}) {
        static int n = 0;
        write("hand_over", "message-" + std::to_string(++n), app::encodeHandOver(m));
    }

    // Port names.
    int n = 0;
    for (const std::string& name :
         {std::string("sim:controller:1304:address=5:baud=9600:lines=any:silent=2"),
          std::string("sim:registrator:clear-delay=0:logs=2:pacing"), std::string("sim:key"),
          std::string("sim:controller:1421:exception=4:only-register=0x1903:pass-first=1:times=1"),
          std::string("sim:controller:1421:log=/tmp/a:b.fls"), std::string("COM12"), std::string("/dev/ttyUSB0")})
        write("port_name", "name-" + std::to_string(++n), name);

    // Setpoints files: the version selector alone (the family's file unchanged), and an edit
    // of the version record (3, 0) (record 129, field 3: its value) to 1422.
    for (std::uint8_t v : {0, 1, 13, 14, 17, 20}) write("ust_file", "version-" + std::to_string(v), Bytes{v});
    write("ust_file", "version-edited", Bytes{0, 0, 129, 3, 0x8E, 0x05, 0, 0});
    // Every record's value at the top of the 32-bit range (the year cell among them), and
    // every divisor 0.
    write("ust_file", "values-at-limit", Bytes{0, 0x80, 0, 3, 0xFF, 0xFF, 0xFF, 0x7F});
    write("ust_file", "divisors-zero", Bytes{0, 0x80, 0, 4, 0, 0, 0, 0});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_seed_maker <source folder> <corpus folder>\n";
        return 2;
    }
    g_out = argv[2];
    fuzz::removeLockFileAtExit(fuzz::privateLockName());
    logSeeds();
    deviceSeeds();
    answerSeeds();
    fileSeeds(argv[1]);
    return 0;
}
