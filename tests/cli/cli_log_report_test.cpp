// lumo-cli's printed reports end to end: log report (event log with its supplement, graphs,
// setpoints carried in the log) as text and as PDF read back by poppler, state --once and
// setpoints read against the simulated controller, and the usage errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sim/log_generator.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using lumo::testing::binaryPath;
using lumo::testing::run;

using lumo::testing::kCli;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class CliReport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        s_dir = fs::temp_directory_path() / ("lumo_cli_report_" + std::to_string(rd()));
        fs::create_directories(s_dir);
        for (std::uint16_t version : {1424, 1405}) {
            lumo::sim::LogOptions generated;
            generated.version = version;
            generated.records = 600;
            const auto image = lumo::sim::generateLog(generated);
            std::ofstream(s_dir / (std::to_string(version) + ".fls"), std::ios::binary)
                .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        }
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    static fs::path log(int version) { return s_dir / (std::to_string(version) + ".fls"); }

    // Runs a --pdf command: in a build without Qt it must refuse with exit 2; otherwise the
    // PDF is read back. Returns the text of the PDF ("" when refused).
    static std::string pdf(std::vector<std::string> argv, int* pages = nullptr) {
        const fs::path out = s_dir / "out.pdf";
        fs::remove(out);
        argv.push_back("--pdf");
        argv.push_back(out.string());
        const auto r = run(argv);
        if (r.exitCode == 2 && r.err.find("without Qt") != std::string::npos) {
            EXPECT_FALSE(fs::exists(out));
            return {};
        }
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto info = run({"pdfinfo", out.string()});
        const auto at = info.out.find("Pages:");
        EXPECT_NE(at, std::string::npos) << info.err;
        if (pages && at != std::string::npos) *pages = std::stoi(info.out.substr(at + 6));
        EXPECT_NE(r.out.find(" page"), std::string::npos) << r.out;
        return run({"pdftotext", "-enc", "UTF-8", out.string(), "-"}).out;
    }

    static inline fs::path s_dir;
};

TEST_F(CliReport, EventLogReportWithSupplementTwoAsText) {
    const auto r = run({kCli, "log", "report", log(1424).string(), "--tsv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Журнал событий. Куст:", 0), 0u);
    // The report's headings, then the supplement's after an empty line.
    EXPECT_EQ(count(r.out, "Журнал событий. Куст:"), 2u);
    EXPECT_NE(r.out.find("\n№\tДата\t"), std::string::npos);
    EXPECT_NE(r.out.find("Чт. журнала"), std::string::npos);
}

TEST_F(CliReport, A1405LogHasNoSupplementAndTheIntervalCutsTheRows) {
    const auto all = run({kCli, "log", "report", log(1405).string(), "--tsv"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(count(all.out, "Журнал событий. Куст:"), 1u);
    // Up to the time of a row in the middle: fewer rows, the last one printed that row's time.
    std::vector<std::string> rows;
    std::istringstream in(all.out);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] >= '0' && l[0] <= '9') rows.push_back(l);
    ASSERT_GT(rows.size(), 100u);
    const std::string mid = rows[rows.size() / 2];
    const auto tab1 = mid.find('\t');
    const auto tab2 = mid.find('\t', tab1 + 1);
    const auto bar = mid.find(" |", tab2);
    const std::string at = mid.substr(tab1 + 1, tab2 - tab1 - 1) + " " + mid.substr(tab2 + 1, bar - tab2 - 1);
    const auto cut = run({kCli, "log", "report", log(1405).string(), "--tsv", "--to", at});
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    EXPECT_LT(cut.out.size(), all.out.size());
    EXPECT_NE(cut.out.find("по  " + at), std::string::npos) << at;
}

TEST_F(CliReport, EventLogReportPdf) {
    int pages = 0;
    const std::string text = pdf({kCli, "log", "report", log(1424).string()}, &pages);
    if (text.empty()) return;  // built without Qt: refused as it must be
    EXPECT_GT(pages, 2);
    EXPECT_EQ(count(text, "Сервисное ПО ЛУМО. Журнал событий"), static_cast<std::size_t>(pages));
    EXPECT_NE(text.find("Дополнение"), std::string::npos);
}

TEST_F(CliReport, GraphsAndSetpointsReports) {
    const auto graphs = run(
        {kCli, "log", "report", log(1424).string(), "--graphs", "--box", "CheckBox1", "--box", "CheckBox2", "--tsv"});
    ASSERT_EQ(graphs.exitCode, 0) << graphs.err;
    EXPECT_NE(graphs.out.find(";   "), std::string::npos) << graphs.out;
    const auto set = run({kCli, "log", "report", log(1424).string(), "--setpoints", "--line", "last", "--tsv"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out.rfind("Уставки журнала событий. Куст:", 0), 0u);
    EXPECT_NE(set.out.find("Группы  и их параметры"), std::string::npos);

    const std::string text = pdf({kCli, "log", "report", log(1424).string(), "--graphs", "--box", "CheckBox1"});
    if (!text.empty()) {
        EXPECT_NE(text.find("Журнал событий. Графики."), std::string::npos);
    }
    const std::string setText = pdf({kCli, "log", "report", log(1424).string(), "--setpoints", "--line", "last"});
    if (!setText.empty()) {
        EXPECT_NE(setText.find("Сервисное ПО ЛУМО. Уставки"), std::string::npos);
    }
}

TEST_F(CliReport, StateAndControllerSetpointsFromTheSimulatedController) {
    const auto state = run({kCli, "state", "--port", "sim:controller:1421", "--once", "--tsv"});
    ASSERT_EQ(state.exitCode, 0) << state.err;
    EXPECT_NE(state.out.find("Текущее состяние станции управления."), std::string::npos);
    const std::string text = pdf({kCli, "state", "--port", "sim:controller:1421", "--once"});
    if (!text.empty()) {
        EXPECT_NE(text.find("Сервисное ПО ЛУМО. Состояние контроллера"), std::string::npos);
    }

    const auto set =
        run({kCli, "setpoints", "read", "--port", "sim:controller:1421", "--tab", "Режим работы", "--report"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_NE(set.out.find("\nРежим работы\n"), std::string::npos) << set.out;
    const std::string setText = pdf({kCli, "setpoints", "read", "--port", "sim:controller:1421"});
    if (!setText.empty()) {
        EXPECT_NE(setText.find("Текущее значение уставок"), std::string::npos);
    }
}

TEST_F(CliReport, UsageAndFailures) {
    struct Case {
        std::vector<std::string> argv;
        int exit;
    };
    const std::vector<Case> cases = {
        {{kCli, "log", "report", "--help"}, 0},
        {{kCli, "state", "--help"}, 0},
        {{kCli, "setpoints", "read", "--help"}, 0},
        {{kCli, "log", "report", log(1424).string()}, 2},
        {{kCli, "log", "report", log(1424).string(), "--tsv", "--pdf", "x.pdf"}, 2},
        {{kCli, "log", "report", log(1424).string(), "--graphs", "--tsv"}, 2},
        {{kCli, "log", "report", log(1424).string(), "--graphs", "--box", "NoSuchBox", "--tsv"}, 2},
        {{kCli, "log", "report", log(1424).string(), "--setpoints", "--tsv"}, 2},
        {{kCli, "log", "report", log(1424).string(), "--from", "вчера", "--tsv"}, 2},
        {{kCli, "log", "report", (s_dir / "missing.fls").string(), "--tsv"}, 1},
        {{kCli, "log", "report", log(1424).string(), "--setpoints", "--line", "999999", "--tsv"}, 1},
        {{kCli, "state", "--port", "sim:controller:1421", "--tsv"}, 2},
    };
    for (const Case& c : cases) {
        const auto r = run(c.argv);
        EXPECT_EQ(r.exitCode, c.exit) << c.argv.back() << "\n" << r.err;
    }
    // A PDF that cannot be written: exit 1 and a Russian message (or 2 without Qt).
    const auto r = run({kCli, "log", "report", log(1405).string(), "--pdf", (s_dir / "no" / "x.pdf").string()});
    if (r.exitCode != 2) {
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("Не удалось записать файл"), std::string::npos) << r.err;
    }
}

}  // namespace
