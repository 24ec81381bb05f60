// lumo-cli's log commands end to end on generated event-log files: info, list with its
// filters, rows, export, failed loads and usage errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "sim/log_generator.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using lumo::testing::binaryPath;
using lumo::testing::outputLines;
using lumo::testing::readFile;
using lumo::testing::run;

using lumo::testing::kCli;

std::vector<std::string> fields(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

class CliLog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        s_dir = fs::temp_directory_path() / ("lumo_cli_log_" + std::to_string(rd()));
        fs::create_directories(s_dir);
        lumo::sim::LogOptions logOptions;
        logOptions.version = 1421;
        logOptions.records = 1500;
        logOptions.seed = 3;
        s_log = lumo::sim::generateLogWithFacts(logOptions);
        std::ofstream(s_dir / "log.fls", std::ios::binary)
            .write(reinterpret_cast<const char*>(s_log.image.data()), static_cast<std::streamsize>(s_log.image.size()));
        std::ofstream(s_dir / "zeros.fls", std::ios::binary) << std::string(524488, '\0');
        // An operator's key text with the CSV separator, a tab and a line break in it.
        std::vector<std::uint8_t> typed = s_log.image;
        s_keyRecords = 0;
        for (std::size_t p = 0; p + 28 <= typed.size(); ++p) {
            if (typed[p] != 0x6E) continue;
            unsigned sum = 0;
            for (std::size_t i = 0; i < 27; ++i) sum += typed[p + i];
            if ((sum & 0xFF) != typed[p + 27]) continue;
            const std::string text = kTypedKey;
            for (std::size_t i = 0; i < 20; ++i)
                typed[p + 7 + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
            sum = 0;
            for (std::size_t i = 0; i < 27; ++i) sum += typed[p + i];
            typed[p + 27] = static_cast<std::uint8_t>(sum & 0xFF);
            ++s_keyRecords;
            p += 27;
        }
        std::ofstream(s_dir / "typed.fls", std::ios::binary)
            .write(reinterpret_cast<const char*>(typed.data()), static_cast<std::streamsize>(typed.size()));
    }
    static constexpr const char* kTypedKey = "Ivanov;A.\tB\r\nX\"q\"";
    static inline int s_keyRecords = 0;
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    static std::string file(const char* name) { return (s_dir / name).string(); }

    static fs::path s_dir;
    static lumo::sim::GeneratedLog s_log;
};

fs::path CliLog::s_dir;
lumo::sim::GeneratedLog CliLog::s_log;

TEST_F(CliLog, InfoGivesVersionCountsAndStatusTexts) {
    const auto r = run({kCli, "log", "info", file("log.fls"), "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("result: 0\n"), std::string::npos);
    EXPECT_NE(r.out.find("version: 1421\n"), std::string::npos);
    EXPECT_NE(r.out.find("family: 1421\n"), std::string::npos);
    EXPECT_NE(r.out.find("records: " + std::to_string(s_log.records + 1) + "\n"), std::string::npos) << r.out;
    const std::pair<const char*, int> kinds[] = {{"Пуск", 1},       {"Стоп", 2},       {"Запись", 3},
                                                 {"Напряжение", 4}, {"Токи", 5},       {"Останов", 6},
                                                 {"Ключ", 7},       {"Телеметрия", 8}, {"Сообщение", 9}};
    for (const auto& [name, k] : kinds)
        EXPECT_NE(
            r.out.find(std::string(name) + ": " + std::to_string(s_log.kinds[static_cast<std::size_t>(k)]) + "\n"),
            std::string::npos)
            << name << "\n"
            << r.out;
    EXPECT_NE(r.out.find("Чтение журнала: 1\n"), std::string::npos);
    EXPECT_NE(r.out.find("FillPercent: "), std::string::npos);
    EXPECT_NE(r.out.find("panel 0: Версия ПО 1421\n"), std::string::npos);
    EXPECT_NE(r.out.find("panel 1: Месторождение_"), std::string::npos);
    EXPECT_NE(r.out.find("panel 2: Куст_"), std::string::npos);
    EXPECT_NE(r.out.find("panel 3: Скважина_"), std::string::npos);
    EXPECT_NE(r.out.find("panel 4: Файл создан "), std::string::npos);
}

TEST_F(CliLog, ListShowsAHeadingAndOneLinePerRecord) {
    const auto r = run({kCli, "log", "list", file("log.fls"), "--tsv", "--locale", "ru_RU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = outputLines(r.out);
    ASSERT_EQ(out.size(), s_log.records + 2);  // heading, records, header row
    const auto heading = fields(out[0], '\t');
    EXPECT_EQ(heading[0], "№");
    EXPECT_EQ(heading[1], "Дата");
    EXPECT_EQ(heading[3], "Событие");
    for (std::size_t l = 1; l < out.size(); ++l) {
        const auto f = fields(out[l], '\t');
        ASSERT_EQ(f.size(), heading.size()) << out[l];
        ASSERT_EQ(f[0], std::to_string(l)) << out[l];
    }
    EXPECT_EQ(fields(out.back(), '\t')[3], "Чтение журнала ");
    // Dates in the Russian short format.
    EXPECT_EQ(fields(out[1], '\t')[1].size(), 10u);
    EXPECT_EQ(fields(out[1], '\t')[1][2], '.');
}

TEST_F(CliLog, KindFilterKeepsTheHeaderLine) {
    const auto none = run({kCli, "log", "list", file("log.fls"), "--tsv", "--kinds", "none"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    const auto out = outputLines(none.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(fields(out[1], '\t')[3], "Чтение журнала ");
    EXPECT_EQ(fields(out[1], '\t')[0], std::to_string(s_log.records + 1));

    const auto stops = run({kCli, "log", "list", file("log.fls"), "--tsv", "--kinds", "stop,2"});
    ASSERT_EQ(stops.exitCode, 0) << stops.err;
    const auto stopLines = outputLines(stops.out);
    ASSERT_EQ(stopLines.size(), s_log.kinds[2] + 2);
    for (std::size_t l = 1; l + 1 < stopLines.size(); ++l)
        EXPECT_EQ(fields(stopLines[l], '\t')[3].rfind("Стоп", 0), 0u) << stopLines[l];
}

TEST_F(CliLog, IntervalStartAfterEndListsTheWholeLog) {
    const auto all = run({kCli, "log", "list", file("log.fls"), "--tsv"});
    const auto reversed =
        run({kCli, "log", "list", file("log.fls"), "--tsv", "--from", "2015-12-31 23:00", "--to", "2000-01-01"});
    ASSERT_EQ(reversed.exitCode, 0) << reversed.err;
    EXPECT_EQ(reversed.out, all.out);
    // A narrow interval keeps fewer lines, all inside it.
    const auto allC = run({kCli, "log", "list", file("log.fls"), "--tsv", "--locale", "C"});
    const auto first = fields(outputLines(allC.out)[1], '\t');
    const auto narrow = run({kCli, "log", "list", file("log.fls"), "--tsv", "--locale", "C", "--from",
                             first[1] + " " + first[2], "--to", first[1] + " " + first[2]});
    ASSERT_EQ(narrow.exitCode, 0) << narrow.err;
    const auto n = outputLines(narrow.out);
    EXPECT_GE(n.size(), 2u);
    EXPECT_LT(n.size(), outputLines(all.out).size());
}

TEST_F(CliLog, AlignedListPadsTheColumns) {
    const auto r = run({kCli, "log", "list", file("log.fls"), "--kinds", "none", "--locale", "C"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = outputLines(r.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].rfind("№", 0), 0u);
    EXPECT_EQ(out[0].find('\t'), std::string::npos);
    // ISO date of the C locale.
    const auto dash = out[1].find('-');
    ASSERT_NE(dash, std::string::npos);
    EXPECT_EQ(out[1][dash + 3], '-') << out[1];
}

TEST_F(CliLog, RowsGiveEveryDecodedRowWithItsCells) {
    const auto r = run({kCli, "log", "rows", file("log.fls"), "--tsv", "--no-summary"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = outputLines(r.out);
    ASSERT_EQ(out.size(), s_log.records + 1);
    for (const auto& l : out) ASSERT_EQ(fields(l, '\t').size(), 34u) << l;
    EXPECT_EQ(fields(out.back(), '\t')[0], "Чтение журнала");
    // The summary fills gaps, so it never leaves more empty cells.
    const auto summary = run({kCli, "log", "rows", file("log.fls"), "--tsv"});
    ASSERT_EQ(summary.exitCode, 0);
    EXPECT_GT(summary.out.size(), r.out.size());
}

TEST_F(CliLog, ExportCsvWritesEveryLineEndingWithSemicolon) {
    const std::string out = file("out.csv");
    const auto r = run({kCli, "log", "export", file("log.fls"), "--csv", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string bytes = readFile(out);
    const auto l = outputLines(bytes);
    ASSERT_EQ(l.size(), s_log.records + 2);
    for (const auto& line : l) {
        ASSERT_GE(line.size(), 2u);
        ASSERT_EQ(line.substr(line.size() - 2), ";\r") << line;
        ASSERT_EQ(std::count(line.begin(), line.end(), ';'), 32) << line;
    }
    // Windows-1251: "№" is the byte 0xB9.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xB9);
}

TEST_F(CliLog, ExportSpreadsheetOfARangeOfLines) {
    const std::string out = file("out.xls");
    const auto r = run({kCli, "log", "export", file("log.fls"), "--xls", out, "--rows", "1-5,9"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, out + ": 6 rows\n");
    const std::string bytes = readFile(out);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x09\x08", 2));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x0A\x00\x00\x00", 4));

    const auto nothing = run({kCli, "log", "export", file("log.fls"), "--xls", file("none.xls"), "--rows", "99999"});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.err, "Ничего не выбрано\n");
    EXPECT_FALSE(fs::exists(file("none.xls")));
}

TEST_F(CliLog, ExportXlsxHoldsEveryLineForAnIndependentReader) {
    const std::string out = file("out.xlsx");
    const auto r = run({kCli, "log", "export", file("log.fls"), "--xlsx", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Every record and the "read" line the list adds, as in the CSV export.
    EXPECT_EQ(r.out, out + ": " + std::to_string(s_log.records + 1) + " rows\n");
    // openpyxl: the headings' first cell and the number of rows that hold cells.
    const auto py = run({"/usr/bin/python3", "-c",
                         "import sys,openpyxl\n"
                         "s=openpyxl.load_workbook(sys.argv[1],read_only=True).worksheets[0]\n"
                         "rows=[r for r in s.iter_rows(values_only=True) if any(v is not None for v in r)]\n"
                         "sys.stdout.buffer.write(('%d %s\\n'%(len(rows),rows[0][0])).encode())\n",
                         out});
    ASSERT_EQ(py.exitCode, 0) << py.err;
    EXPECT_EQ(py.out, std::to_string(s_log.records + 2) + " №\n");
}

TEST_F(CliLog, FailedLoadsPrintTheLoadersMessage) {
    const auto zeros = run({kCli, "log", "info", file("zeros.fls")});
    EXPECT_EQ(zeros.exitCode, 1);
    EXPECT_EQ(zeros.err, "Файл " + file("zeros.fls") + " неизвестного формата!\n");
    const std::string missing = file("missing.fls");
    for (const char* verb : {"info", "list", "rows"}) {
        const auto r = run({kCli, "log", verb, missing});
        EXPECT_EQ(r.exitCode, 1) << verb;
        EXPECT_EQ(r.err, "Ошибка при работе с файлом " + missing + "-либо файл недоступен, либо не хватает памяти!\n");
    }
    const auto exp = run({kCli, "log", "export", missing, "--csv", file("x.csv")});
    EXPECT_EQ(exp.exitCode, 1);
}

// Typed texts never move a cell to another column or line: TSV lines keep their field count,
// the CSV quotes the field (RFC 4180) and a reader gets the text back.
TEST_F(CliLog, SeparatorsInsideACellKeepTheColumns) {
    ASSERT_GT(s_keyRecords, 0);
    for (const char* verb : {"rows", "list"}) {
        const auto r = run({kCli, "log", verb, file("typed.fls"), "--tsv"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.find('\r'), std::string::npos) << verb;
        const auto all = outputLines(r.out);
        const std::size_t count = fields(all.front(), '\t').size();
        int typedLines = 0;
        for (const auto& line : all) {
            EXPECT_EQ(fields(line, '\t').size(), count) << verb << ": " << line;
            if (line.find("Ivanov;A. B  X\"q\"") != std::string::npos) ++typedLines;
        }
        EXPECT_GT(typedLines, 0) << verb;
    }
    const auto exp = run({kCli, "log", "export", file("typed.fls"), "--csv", file("typed.csv")});
    ASSERT_EQ(exp.exitCode, 0) << exp.err;
    const std::string csv = readFile(file("typed.csv"));
    // The field is quoted as a whole (a level name may come before the typed text).
    const auto at = csv.find("Ivanov;A.\tB\r\nX\"\"q\"\"\";");
    ASSERT_NE(at, std::string::npos);
    const auto start = csv.rfind(';', at - 1);
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(csv[start + 1], '"');
}

// Output that cannot be written is a failure, not a success.
TEST_F(CliLog, FullStandardOutputFails) {
    for (const std::vector<std::string>& verb :
         {std::vector<std::string>{"info"}, {"list"}, {"rows", "--tsv"}, {"rows"}}) {
        std::string cmd = lumo::testing::shellQuote(kCli) + " log";
        for (const auto& w : verb) cmd += " " + w;
        cmd += " " + lumo::testing::shellQuote(file("log.fls")) + " > /dev/full";
        const auto r = run({"/bin/sh", "-c", cmd});
        EXPECT_EQ(r.exitCode, 1) << verb.front();
        EXPECT_EQ(r.err.rfind("lumo-cli: не удалось записать стандартный вывод", 0), 0u) << r.err;
    }
}

// Out of memory while opening a large log is the loader's -2 and its message, not an abort.
TEST_F(CliLog, OutOfMemoryIsResultMinusTwo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
#endif
    // 60 copies of a full log, too large to open in the limit.
    {
        std::ofstream big(s_dir / "big.fls", std::ios::binary);
        for (int i = 0; i < 60; ++i)
            big.write(reinterpret_cast<const char*>(s_log.image.data()),
                      static_cast<std::streamsize>(s_log.image.size()));
    }
    // The least address space in which the program opens the small log (its libraries and
    // data differ between builds), then 16 MB more: less than the large log's image.
    const auto opensIn = [&](long kib) {
        return run({"/bin/sh", "-c",
                    "ulimit -v " + std::to_string(kib) + "; " + lumo::testing::shellQuote(kCli) + " log info " +
                        lumo::testing::shellQuote(file("log.fls"))})
                   .exitCode == 0;
    };
    long low = 1000, high = 4000000;
    ASSERT_TRUE(opensIn(high));
    while (high - low > 1000) {
        const long mid = (low + high) / 2;
        (opensIn(mid) ? high : low) = mid;
    }
    const long limit = high + 16000;
    for (const char* verb : {"info", "rows", "list"}) {
        const auto r = run({"/bin/sh", "-c",
                            "ulimit -v " + std::to_string(limit) + "; " + lumo::testing::shellQuote(kCli) + " log " +
                                verb + " " + lumo::testing::shellQuote(file("big.fls"))});
        EXPECT_EQ(r.exitCode, 1) << verb << ": " << r.err;
        EXPECT_EQ(r.err,
                  "Ошибка при работе с файлом " + file("big.fls") + "-либо файл недоступен, либо не хватает памяти!\n")
            << verb;
    }
    fs::remove(s_dir / "big.fls");
}

TEST_F(CliLog, BadUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"log"},
        {"log", "frobnicate", file("log.fls")},
        {"log", "list"},
        {"log", "list", file("log.fls"), "--locale", "xx_YY"},
        {"log", "list", file("log.fls"), "--kinds", "pumps"},
        {"log", "list", file("log.fls"), "--from", "31.02.2010"},
        {"log", "rows", file("log.fls"), "--bogus"},
        {"log", "export", file("log.fls")},
        {"log", "export", file("log.fls"), "--csv", "a.csv", "--xls", "a.xls"},
        {"log", "export", file("log.fls"), "--csv", "a.csv", "--rows", "5-2"},
        {"log", "export", file("log.fls"), "--xls", "a.xls", "--xlsx", "a.xlsx"},
        {"log", "export", file("log.fls"), "--xlsx", "a.xls"},
        {"log", "export", file("log.fls"), "--xls", "a.xlsx"},
        {"log", "address-space", file("log.fls"), "--xlsx", "a.csv"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{kCli};
        argv.insert(argv.end(), c.begin(), c.end());
        const auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << c.back() << " " << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
