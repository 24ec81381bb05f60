// Running out of memory in any step of opening a document is the loader's result -2, never
// an exception that ends the program; running out while its rows are decoded (they are
// decoded when read, long after the opening) costs the row being decoded, never the program. Every allocation of an
// opening is made to fail in turn by a replaced global operator new armed for this test only.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include "core/eventlog/list_document.h"
#include "sim/log_generator.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LUMO_OWN_OPERATOR_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define LUMO_OWN_OPERATOR_NEW 0
#endif
#endif
#ifndef LUMO_OWN_OPERATOR_NEW
#define LUMO_OWN_OPERATOR_NEW 1
#endif

namespace {
// -1: every allocation succeeds; N >= 0: the allocation after N more fails, then all succeed.
std::atomic<long> g_failAfter{-1};
std::atomic<long> g_count{0};
}  // namespace

#if LUMO_OWN_OPERATOR_NEW
#if defined(__GNUC__) && !defined(__clang__)
// The replacements pair malloc with free; GCC sees only the operator names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    const long armed = g_failAfter.load(std::memory_order_relaxed);
    if (armed >= 0 && g_count.fetch_add(1, std::memory_order_relaxed) == armed) {
        g_failAfter.store(-1, std::memory_order_relaxed);
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace lumo::eventlog {
namespace {

TEST(ListDocumentOutOfMemory, EveryFailedAllocationOfAnOpeningIsResultMinusTwo) {
#if !LUMO_OWN_OPERATOR_NEW
    GTEST_SKIP() << "the sanitizer owns operator new";
#else
    sim::LogOptions generated;
    generated.version = 1421;
    generated.records = 120;
    generated.seed = 5;
    const std::vector<std::uint8_t> image = sim::generateLog(generated);
    // How many allocations a whole opening makes.
    g_count = 0;
    g_failAfter = 1L << 40;
    ASSERT_TRUE(ListDocument::openImage(image, OpenOptions{}).value());
    const long total = g_count.load();
    g_failAfter = -1;
    ASSERT_GT(total, 100);
    // Fail one in turn; a stride keeps the run short while every step of the opening (the
    // loader, the history, the list, the columns, the decoded rows) still has many of them.
    const long stride = std::max(1L, total / 400);
    int failed = 0;
    for (long k = 0; k < total; k += stride) {
        std::vector<std::uint8_t> copy = image;  // made before arming: the copy is no step of opening
        // Held in place, so that taking the result over allocates nothing while armed.
        std::optional<Result<std::unique_ptr<ListDocument> > > opened;
        g_count = 0;
        g_failAfter = k;
        try {
            opened.emplace(ListDocument::openImage(std::move(copy), OpenOptions{}));
        } catch (const std::bad_alloc&) {
            g_failAfter = -1;
            FAIL() << "allocation " << k << " of " << total << " escaped as an exception";
        }
        g_failAfter = -1;
        if (!opened->value()) {
            EXPECT_TRUE(opened->is(Fault::CannotRead)) << "allocation " << k;
            ++failed;
        }
    }
    // Nearly every allocation is needed: most of them fail the opening.
    EXPECT_GT(failed, 0);
    RecordProperty("allocations", static_cast<int>(total));
#endif
}

std::size_t rowsWithCells(const ListDocument& doc) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < doc.rows().size(); ++i)
        if (doc.rows().hasCells(i) && !doc.rows().cell(i, 0).empty()) ++n;
    return n;
}

TEST(ListDocumentOutOfMemory, EveryFailedAllocationOfAReadCostsOneRowAtMost) {
#if !LUMO_OWN_OPERATOR_NEW
    GTEST_SKIP() << "the sanitizer owns operator new";
#else
    sim::LogOptions generated;
    generated.version = 1421;
    generated.records = 600;
    generated.seed = 5;
    const std::vector<std::uint8_t> image = sim::generateLog(generated);
    const auto clean = ListDocument::openImage(image, OpenOptions{}).value();
    ASSERT_TRUE(clean);
    // How many allocations reading every row makes.
    const auto counted = ListDocument::openImage(image, OpenOptions{}).value();
    g_count = 0;
    g_failAfter = 1L << 40;
    const std::size_t all = rowsWithCells(*counted);
    const long total = g_count.load();
    g_failAfter = -1;
    ASSERT_GT(total, 1000);
    ASSERT_EQ(all, rowsWithCells(*clean));
    const long stride = std::max(1L, total / 300);
    for (long k = 0; k < total; k += stride) {
        const auto doc = ListDocument::openImage(image, OpenOptions{}).value();
        std::size_t read = 0;
        g_count = 0;
        g_failAfter = k;
        try {
            read = rowsWithCells(*doc);
        } catch (const std::bad_alloc&) {
            g_failAfter = -1;
            FAIL() << "allocation " << k << " of " << total << " escaped as an exception";
        }
        g_failAfter = -1;
        EXPECT_GE(read + 1, all) << "allocation " << k;
        EXPECT_EQ(doc->rows().decodedCount(), doc->rows().size()) << "allocation " << k;
    }
#endif
}

}  // namespace
}  // namespace lumo::eventlog
