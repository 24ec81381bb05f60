// Rows decoded as they are read must be the rows decoded all at once, whatever order they
// are read in: the summary mode carries values from row to row, so a row read far from the
// last one decoded must find the memory the rows before it left.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "core/eventlog/decoder.h"
#include "core/eventlog/list_document.h"
#include "core/eventlog/loader.h"
#include "sim/log_generator.h"

using namespace lumo::eventlog;
using lumo::text::Locale;

namespace {

enum class Order { Ascending, Descending, Shuffled, LastScreenFirst };

struct Case {
    std::uint16_t version;
    bool summary;
    Order order;
};

std::vector<std::size_t> readingOrder(std::size_t n, Order order) {
    std::vector<std::size_t> v(n);
    std::iota(v.begin(), v.end(), std::size_t{0});
    switch (order) {
    case Order::Ascending: break;
    case Order::Descending: std::reverse(v.begin(), v.end()); break;
    case Order::Shuffled: std::shuffle(v.begin(), v.end(), std::mt19937(7)); break;
    case Order::LastScreenFirst:
        // The viewer opens on the last lines, then the user goes to the top and pages down.
        std::rotate(v.begin(), v.end() - std::min<std::size_t>(n, 40), v.end());
        break;
    }
    return v;
}

class OnDemandRows : public ::testing::TestWithParam<Case> {};

TEST_P(OnDemandRows, AreTheRowsDecodedAllAtOnce) {
    const Case c = GetParam();
    lumo::sim::LogOptions generated;
    generated.version = c.version;
    generated.records = 3000;  // past several checkpoints of the summary memory
    generated.everyCode = true;
    generated.seed = c.version;
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(lumo::sim::generateLog(generated)));
    const DecodedRows whole = buildDecodedRows(log, Locale::ruRU(), c.summary);
    const DecodedRows lazy = decodeRowsOnDemand(log, log.params(), Locale::ruRU(), c.summary);
    ASSERT_EQ(lazy.size(), whole.size());
    EXPECT_EQ(lazy.decodedCount(), 0u);
    for (const std::size_t i : readingOrder(whole.size(), c.order)) {
        ASSERT_EQ(lazy.hasCells(i), whole.hasCells(i)) << i;
        for (int cell = 0; cell < kCellCount; ++cell)
            ASSERT_EQ(lazy.cell(i, cell), whole.cell(i, cell)) << "row " << i << " cell " << cell;
    }
    EXPECT_EQ(lazy.decodedCount(), whole.size());
}

std::vector<Case> cases() {
    std::vector<Case> v;
    // Families with each kind of summary memory: stops only (1415, 1405, 1303, 1304),
    // every event with zeroing (1421, 1202), none (1403).
    for (const std::uint16_t version : {1421, 1415, 1405, 1303, 1304, 1202, 1403})
        for (const Order order : {Order::Ascending, Order::Descending, Order::Shuffled, Order::LastScreenFirst})
            v.push_back({version, true, order});
    v.push_back({1421, false, Order::Shuffled});
    v.push_back({1304, false, Order::Descending});
    return v;
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndOrders, OnDemandRows, ::testing::ValuesIn(cases()));

// Opening decodes nothing; the last screen of the list, where the viewer opens, decodes
// about a screen, not the log.
TEST(OnDemandRows, OpeningAndTheLastScreenDecodeAlmostNothing) {
    lumo::sim::LogOptions generated;
    generated.version = 1421;
    auto doc = ListDocument::openImage(lumo::sim::generateLog(generated), OpenOptions{}).value();
    ASSERT_TRUE(doc);
    ASSERT_GT(doc->log().size(), 20000u);
    EXPECT_EQ(doc->rows().decodedCount(), 0u);
    const std::size_t lines = doc->list().lineCount();
    for (std::size_t l = lines - 40; l < lines; ++l) EXPECT_FALSE(doc->lineTexts(l).empty());
    EXPECT_LE(doc->rows().decodedCount(), 300u);
}

// Several threads reading one store while it decodes see the same rows as one reader.
TEST(OnDemandRows, ReadersOnSeveralThreadsSeeTheSameRows) {
    lumo::sim::LogOptions generated;
    generated.version = 1421;
    generated.records = 4000;
    LoadedLog log;
    ASSERT_TRUE(log.loadImage(lumo::sim::generateLog(generated)));
    const DecodedRows whole = buildDecodedRows(log, Locale::ruRU(), true);
    const DecodedRows lazy = decodeRowsOnDemand(log, log.params(), Locale::ruRU(), true);
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            for (const std::size_t i : readingOrder(whole.size(), t % 2 ? Order::Descending : Order::Shuffled))
                for (int cell = 0; cell < kCellCount; ++cell)
                    if (lazy.cell(i, cell) != whole.cell(i, cell)) ++mismatches[static_cast<std::size_t>(t)];
        });
    for (auto& r : readers) r.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
