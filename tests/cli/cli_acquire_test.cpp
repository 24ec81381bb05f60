// lumo-cli log read and registrator list|read|clear as a script sees them: the files
// written, the list of logs, the texts and the exit codes, against the in-process simulator.
// (The same over a pseudo-terminal: cli_device_pty_test.cpp.)

#include <gtest/gtest.h>

#include <filesystem>

#include "device_pty.h"

namespace {

using lumo::testing::kCli;
using lumo::testing::outputLines;
using lumo::testing::run;
using lumo::testing::ScratchFolder;

const std::string kCreated = "Создан файл: ";

TEST(CliAcquire, LogReadWritesTheControllerLogAndPrintsItsPath) {
    ScratchFolder root("acquire");
    auto r = run({kCli, "log", "read", "--port", "sim:controller:1421", "--archive", root.text()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto out = outputLines(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    const std::string prefix = kCreated + (root.path() / "Archivs" / "Fls").string() + "/куст_12_скважина_345_";
    EXPECT_EQ(out[0].rfind(prefix, 0), 0u) << out[0];
    EXPECT_EQ(out[0].substr(out[0].size() - 4), ".fls");
    EXPECT_EQ(out[1], "Считывание информации из контроллера закончено");
    const std::string path = out[0].substr(kCreated.size());
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(std::u8string(path.begin(), path.end()))), 524488u);
    EXPECT_NE(r.err.find("Идет считывание журнала из контроллера"), std::string::npos);
    EXPECT_NE(r.err.find("100%  Осталось, мин: 0"), std::string::npos) << r.err;  // the progress bar's end

    // Without --archive the current folder is the archive root; --quiet leaves stderr empty.
    ScratchFolder here("acquire-cwd");
    auto cwd = run({"/bin/sh", "-c",
                    "cd " + lumo::testing::shellQuote(here.text()) + " && " + lumo::testing::shellQuote(kCli) +
                        " log read --port sim:controller:1304 --quiet"});
    ASSERT_EQ(cwd.exitCode, 0) << cwd.out << cwd.err;
    EXPECT_EQ(cwd.err, "");
    EXPECT_EQ(here.logFolderFiles().size(), 1u);
}

TEST(CliAcquire, RegistratorListReadAndClear) {
    ScratchFolder root("registrator");
    auto list = run({kCli, "registrator", "list", "--port", "sim:registrator"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const auto listed = outputLines(list.out);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].rfind("1:  куст_11 скважина_101 ", 0), 0u) << listed[0];
    EXPECT_EQ(listed[1], "2:  Журнал регистрации");
    EXPECT_EQ(listed[2].rfind("3:  куст_13 скважина_103 ", 0), 0u) << listed[2];

    auto read = run({kCli, "registrator", "read", "3", "1", "--port", "sim:registrator", "--archive", root.text()});
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    const auto out = outputLines(read.out);
    ASSERT_EQ(out.size(), 3u) << read.out;
    EXPECT_NE(out[0].find("/куст_11_скважина_101_"), std::string::npos);  // list order, not the order given
    EXPECT_NE(out[1].find("/куст_13_скважина_103_"), std::string::npos);
    EXPECT_EQ(out[2], "Считывание информации из регистратора закончено");
    EXPECT_NE(read.err.find("Идет считывание из регистратора журнала 1"), std::string::npos);
    EXPECT_NE(read.err.find("Идет считывание из регистратора журнала 3"), std::string::npos);
    EXPECT_NE(read.err.find("100%  Осталось, мин: 1"), std::string::npos) << read.err;

    auto missing = run({kCli, "registrator", "read", "5", "--port", "sim:registrator", "--archive", root.text()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "registrator read: log 5 is empty\n");

    // Without --yes: the window's question, nothing sent, a usage error.
    auto unconfirmed = run({kCli, "registrator", "clear", "--port", "sim:registrator:clear-delay=10"});
    EXPECT_EQ(unconfirmed.exitCode, 2);
    EXPECT_EQ(unconfirmed.out, "");
    EXPECT_EQ(unconfirmed.err.rfind("Вы уверены в том, что хотите очистить регистратор?\n", 0), 0u) << unconfirmed.err;

    auto clear =
        run({kCli, "registrator", "clear", "--yes", "--port", "sim:registrator:clear-delay=10", "--wait-ms", "1500"});
    EXPECT_EQ(clear.exitCode, 0) << clear.out << clear.err;
    // The countdown while the memory empties.
    EXPECT_NE(clear.err.find("\rОсталось, с: 2"), std::string::npos) << clear.err;
    EXPECT_NE(clear.err.find("\rОсталось, с: 1"), std::string::npos) << clear.err;
    EXPECT_NE(clear.err.find("\rОсталось, с: 0"), std::string::npos) << clear.err;
    EXPECT_EQ(clear.out, "");  // nothing listed after the clear
    EXPECT_NE(clear.err.find("Идет очистка регистратора"), std::string::npos);
    EXPECT_NE(clear.err.find("Регистратор чист!"), std::string::npos);
}

TEST(CliAcquire, FailuresAndBadUsage) {
    ScratchFolder root("acquire-fail");
    auto empty = run({kCli, "registrator", "read", "1", "--port", "sim:registrator:logs=0", "--archive", root.text()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "Регистратор чист!\n");

    auto wrongDevice = run({kCli, "log", "read", "--port", "sim:key", "--archive", root.text()});
    EXPECT_EQ(wrongDevice.exitCode, 1);
    EXPECT_EQ(wrongDevice.out,
              "Контроллер не поддерживает обмен или обрыв линии связи (на линии найден электронный ключ)\n");

    // A controller on a line where DTR/RTS make no difference passes the link test for a
    // registrator; a registrator command must not list its memory as logs nor clear it.
    for (const char* sub : {"list", "read"}) {
        std::vector<std::string> argv{
            kCli, "registrator", sub,        "--port", "sim:controller:1421:lines=any", "--probe-pause",
            "0",  "--archive",   root.text()};
        if (std::string(sub) == "read") argv.insert(argv.begin() + 3, "1");
        if (std::string(sub) == "list") argv.resize(argv.size() - 2);
        auto r = run(argv);
        EXPECT_EQ(r.exitCode, 1) << sub;
        EXPECT_EQ(r.out, "Регистратор не поддерживает обмен или обрыв линии связи (на линии найден контроллер)\n")
            << sub;
    }

    // An exception to every block read has a right CRC: it is no data, and no file is
    // announced (it used to print "Создан файл: " with no path for every block).
    auto busy = run({kCli, "registrator", "read", "1", "--port",
                     "sim:registrator:exception=6:only-register=0x1903:pass-first=17", "--probe-pause", "0",
                     "--archive", root.text()});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_EQ(busy.out, "при получении данных - несовпадение контрольной суммы\n");

    // The read fails part-way: the error text, and no file at all. The link test's probe at
    // the faulty register passes (pass-first=1).
    struct Fault {
        const char* port;
        const char* text;
    };
    const Fault faults[] = {
        {"sim:controller:1421:silence-after=100", "при получении данных - данные не получены"},
        {"sim:controller:1304:wrong-crc:only-register=0x1903:pass-first=1",
         "при получении данных - несовпадение контрольной суммы"},
        {"sim:controller:1421:short:only-register=0x1903:pass-first=101",
         "при получении данных - несовпадение контрольной суммы"},
        {"sim:controller:1421:silent=1000:only-register=0x1901:pass-first=1",
         "при установке старшего адреса не получен ответ"},
        {"sim:controller:1421:exception=3:only-register=0x1901:pass-first=1",
         "при установке старшего адреса получен неверный ответ"},
        {"sim:controller:1421:exception=4:only-register=0x1902:pass-first=1",
         "при установке младшего адреса получен неверный ответ"},
        // Every block answered by an exception: it used to end "закончено" with zeros saved.
        {"sim:controller:1421:exception=4:only-register=0x1903:pass-first=1",
         "при получении данных - несовпадение контрольной суммы"},
    };
    for (const Fault& f : faults) {
        auto r = run({kCli, "log", "read", "--port", f.port, "--archive", root.text(), "--probe-pause", "0"});
        EXPECT_EQ(r.exitCode, 1) << f.port;
        EXPECT_EQ(outputLines(r.out).back(), f.text) << f.port << ": " << r.out;
    }
    EXPECT_TRUE(root.logFolderFiles().empty());

    const std::vector<std::vector<std::string>> usage = {
        {kCli, "log", "read", "--archive", root.text()},  // no port
        {kCli, "log", "read", "--port", "sim:controller:1421", "extra"},
        {kCli, "log-read", "--port", "sim:controller:1421"},  // the old name is gone
        {kCli, "registrator"},
        {kCli, "registrator", "wipe", "--port", "sim:registrator"},
        {kCli, "registrator", "read", "0", "17", "--port", "sim:registrator"},
        {kCli, "registrator", "read", "--port", "sim:registrator"},
        {kCli, "registrator", "read", "one", "--port", "sim:registrator"},
        {kCli, "registrator", "clear", "--port", "sim:registrator", "--wait-ms", "soon"},
        {kCli, "registrator", "list", "--port", "sim:registrator", "--bogus"},
    };
    for (const auto& argv : usage) {
        auto r = run(argv);
        EXPECT_EQ(r.exitCode, 2) << argv[1] << " " << argv.back();
        EXPECT_FALSE(r.err.empty());
    }
}

}  // namespace
