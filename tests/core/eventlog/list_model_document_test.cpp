// An opened log as the viewer's list sees it, on realistic generated logs: the snapshot
// block hidden from the family map's setting, line texts on demand, summary switching.
#include <gtest/gtest.h>

#include <set>

#include "core/app/ini.h"
#include "core/eventlog/list_document.h"
#include "sim/log_generator.h"

namespace lumo::eventlog {
namespace {

struct DocCase {
    std::uint16_t version;
    int columns;
};

class GeneratedDocument : public ::testing::TestWithParam<DocCase> {};

TEST_P(GeneratedDocument, HidesTheFirstBlockAndProducesEveryLine) {
    sim::LogOptions logOptions;
    logOptions.version = GetParam().version;
    logOptions.records = 3000;
    logOptions.seed = 7;
    logOptions.seamInside = false;
    const sim::GeneratedLog generated = sim::generateLogWithFacts(logOptions);
    ASSERT_GT(generated.snapshot.n, 0);

    // The family map of an SPO.ini that names the generator's block.
    const auto key = model::snapshotKeyFor(model::FamilyMap(), logOptions.version);
    ASSERT_TRUE(key);
    const int n = generated.snapshot.n - model::snapshotLengthAddition(logOptions.version);
    const std::string ini = "[SizeInitBlock" + std::to_string(*key) + "]\n0=" + std::to_string(n) +
                            "\n1=" + std::to_string(generated.snapshot.m) + "\n";
    const model::FamilyMap families = model::FamilyMap::fromIni(app::IniFile::parse(ini));
    ASSERT_EQ(families.snapshotBlockForVersion(logOptions.version), generated.snapshot);

    OpenOptions options;
    options.families = &families;
    auto opened = ListDocument::openImage(generated.image, options);
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    ASSERT_TRUE(doc);
    const LoadedLog& log = doc->log();
    const EventListModel& list = doc->list();
    EXPECT_EQ(static_cast<int>(doc->columnSet().size()), GetParam().columns);

    ASSERT_FALSE(generated.snapshotBlocks.empty());
    ASSERT_TRUE(list.hiddenBlock().hidden());
    EXPECT_EQ(list.hiddenBlock().size, static_cast<std::size_t>(generated.snapshot.n));
    EXPECT_EQ(log.eventList()[static_cast<std::size_t>(list.hiddenBlock().start)], generated.snapshotBlocks.front());
    EXPECT_EQ(list.lineCount(), log.size() - list.hiddenBlock().size);
    EXPECT_EQ(doc->history().hiddenBlock().start, list.hiddenBlock().start);

    // Numbers run 1, 2, 3 … without a gap across the hidden block.
    for (std::size_t line = 0; line < list.lineCount(); ++line)
        ASSERT_EQ(list.lineNumber(list.eventIndex(line)), line + 1) << line;

    std::size_t texts = 0;
    for (std::size_t line = 0; line < list.lineCount(); ++line) {
        const auto t = doc->lineTexts(line);
        if (t.empty()) continue;
        ++texts;
        ASSERT_EQ(static_cast<int>(t.size()), GetParam().columns);
        ASSERT_EQ(t[0], std::to_string(line + 1));
    }
    EXPECT_EQ(texts, list.lineCount());
    EXPECT_EQ(doc->lineTexts(list.lineCount()), std::vector<std::string>{});
    EXPECT_LT(doc->memoryUsage(), 20u << 20);
}

INSTANTIATE_TEST_SUITE_P(Versions, GeneratedDocument,
                         ::testing::Values(DocCase{1421, 32}, DocCase{1424, 33}, DocCase{1405, 21}, DocCase{1304, 23},
                                           DocCase{1202, 27}, DocCase{1301, 17}),
                         [](const auto& info) { return std::to_string(info.param.version); });

TEST(OpenedDocument, SummarySwitchDecodesTheRowsAgain) {
    sim::LogOptions logOptions;
    logOptions.version = 1421;
    logOptions.records = 2000;
    OpenOptions options;
    options.summary = false;
    auto doc = ListDocument::openImage(sim::generateLog(logOptions), options).value();
    ASSERT_TRUE(doc);
    // Without summary a "Стоп" row carries no frequency; with summary the gap is filled
    // ("0" after a stop or the last value).
    std::size_t emptyWithout = 0, emptyWith = 0;
    for (std::size_t i = 0; i < doc->rows().size(); ++i)
        if (doc->rows().hasCells(i) && doc->rows().cell(i, 0) == "Стоп" && doc->rows().cell(i, 7).empty())
            ++emptyWithout;
    doc->setSummary(true);
    EXPECT_TRUE(doc->summary());
    for (std::size_t i = 0; i < doc->rows().size(); ++i)
        if (doc->rows().hasCells(i) && doc->rows().cell(i, 0) == "Стоп" && doc->rows().cell(i, 7).empty()) ++emptyWith;
    EXPECT_GT(emptyWithout, 0u);
    EXPECT_LT(emptyWith, emptyWithout);
}

TEST(OpenedDocument, FailedLoadGivesTheLoadersResult) {
    const auto zeros = ListDocument::openImage(std::vector<std::uint8_t>(524488, 0), {});
    EXPECT_TRUE(zeros.is(Fault::BadFormat));
    EXPECT_FALSE(zeros.value());
    const auto missing = ListDocument::open("/nonexistent/dir/log.fls", {});
    EXPECT_TRUE(missing.is(Fault::CannotRead));
    EXPECT_FALSE(missing.value());
}

TEST(RenameController, OlderFamiliesNameTheStationKsu) {
    model::ParamTable table;
    table.at(3, 0).name = "Версия ПО ЛУМО";
    table.at(4, 1).name = "Тип контроллера ЛУМО-2М";
    table.at(5, 2).name = "Длинное имя параметра пусть будет тут ЛУМО";
    model::ParamTable copy = table;
    renameControllerInNames(copy, 1304);
    EXPECT_EQ(copy.at(3, 0).name, "Версия ПО КСУ");
    EXPECT_EQ(copy.at(4, 1).name, "Тип контроллера КСУ");
    EXPECT_EQ(copy.at(5, 2).name, "Длинное имя параметра пусть будет т");  // 35 characters
    model::ParamTable newer = table;
    renameControllerInNames(newer, 1421);
    EXPECT_EQ(newer.at(3, 0).name, "Версия ПО ЛУМО");
}

}  // namespace
}  // namespace lumo::eventlog
