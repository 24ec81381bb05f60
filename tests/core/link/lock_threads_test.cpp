// Every request/answer pair is carried out whole: another thread's pair never comes between
// a request and its answer, whether the threads share one Link or use two Links that share
// the lock's name.
#include "core/link/link.h"

#include "fake_port.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

namespace lumo::link {
namespace {

// One line shared by every port object: the device echoes the request it got last, and
// notes when a second request arrived before the first one's answer was read.
struct SharedLine {
    std::mutex mutex;
    bool busy = false;
    std::vector<std::uint8_t> last;
    std::atomic<int> interleaved{0};
    std::atomic<int> pairs{0};
};

class InterleaveDetectingPort : public SerialPort {
public:
    explicit InterleaveDetectingPort(std::shared_ptr<SharedLine> line) : m_line(std::move(line)) {}
    std::string name() const override { return "detector"; }
    bool readSettings(LineSettings&) override { return true; }
    bool applySettings(const LineSettings&) override { return true; }
    bool setTimeouts(const ReadTimeouts&) override { return true; }
    void purgeInput() override {}
    bool write(std::span<const std::uint8_t> bytes) override {
        std::lock_guard g(m_line->mutex);
        if (m_line->busy) ++m_line->interleaved;
        m_line->busy = true;
        m_line->last.assign(bytes.begin(), bytes.end());
        return true;
    }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        // Give the other threads every chance to come in between.
        for (int i = 0; i < 20; ++i) std::this_thread::yield();
        std::lock_guard g(m_line->mutex);
        m_line->busy = false;
        ++m_line->pairs;
        const std::size_t n = std::min(buffer.size(), m_line->last.size());
        std::copy_n(m_line->last.begin(), n, buffer.begin());
        return n;
    }

private:
    std::shared_ptr<SharedLine> m_line;
};

// Each thread sends requests carrying its own id and checks it always gets its own back.
void hammer(Link& link, std::uint8_t id, int rounds, std::atomic<int>& wrongAnswers) {
    for (int r = 0; r < rounds; ++r) {
        const std::array<std::uint8_t, 8> request{id, 6, 0x19, 0x01, static_cast<std::uint8_t>(r), 0, 0, 0};
        std::array<std::uint8_t, 8> answer{};
        const std::size_t n = link.exchange(request, answer, 8, 31);
        if (n != 8 || answer != request) ++wrongAnswers;
    }
}

constexpr int kThreads = 4;
constexpr int kRounds = 300;

TEST(PortLockThreads, OneLinkManyThreadsNeverInterleave) {
    auto line = std::make_shared<SharedLine>();
    Link link(test::uniqueLockName("threads"));
    link.attachPort(std::make_unique<InterleaveDetectingPort>(line), "detector");
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(hammer, std::ref(link), static_cast<std::uint8_t>(t + 1), kRounds, std::ref(wrong));
    for (auto& t : threads) t.join();
    EXPECT_EQ(line->interleaved.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(line->pairs.load(), kThreads * kRounds);
}

TEST(PortLockThreads, TwoLockObjectsOfOneNameExcludeEachOther) {
    // Two Links, as two parts of a program (or two programs) would have: only the named
    // lock stands between them.
    auto line = std::make_shared<SharedLine>();
    const std::string name = test::uniqueLockName("named");
    Link a(name);
    Link b(name);
    ASSERT_TRUE(a.portLock().systemWide());
    a.attachPort(std::make_unique<InterleaveDetectingPort>(line), "detector");
    b.attachPort(std::make_unique<InterleaveDetectingPort>(line), "detector");
    std::atomic<int> wrong{0};
    std::thread ta(hammer, std::ref(a), std::uint8_t{1}, kRounds, std::ref(wrong));
    std::thread tb(hammer, std::ref(b), std::uint8_t{2}, kRounds, std::ref(wrong));
    ta.join();
    tb.join();
    EXPECT_EQ(line->interleaved.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
}

TEST(PortLockThreads, TryLockSeesAHolder) {
    const std::string name = test::uniqueLockName("try");
    PortLock a(name);
    PortLock b(name);
    a.lock();
    EXPECT_FALSE(b.try_lock());
    EXPECT_FALSE(a.try_lock());
    a.unlock();
    EXPECT_TRUE(b.try_lock());
    b.unlock();
}

TEST(PortLockThreads, WaitEndsOnTheStopFlagAndAfterItsLimit) {
    const std::string name = test::uniqueLockName("wait");
    PortLock holder(name);
    PortLock waiter(name);
    holder.lock();
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(waiter.lockFor(std::chrono::seconds(60), nullptr, &stop).is(lumo::Fault::Stopped));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    stopper.join();
    const lumo::Outcome timedOut = waiter.lockFor(std::chrono::milliseconds(30), nullptr);
    EXPECT_TRUE(timedOut.is(lumo::Fault::Busy));
    EXPECT_EQ(timedOut.text(), kTextPortHeldByUser);
    holder.unlock();
    EXPECT_TRUE(waiter.lockFor(std::chrono::milliseconds(30), nullptr).ok());
    EXPECT_FALSE(holder.try_lock()) << "a wait that timed out or stopped leaves nothing held";
    waiter.unlock();
}

TEST(PortLockThreads, ExchangeThatCannotGetTheLockSaysSo) {
    // Another copy of the program (here: another lock object of the name) holds the lock and
    // never lets go, as a suspended lumo-cli would.
    auto line = std::make_shared<SharedLine>();
    const std::string name = test::uniqueLockName("held");
    Link link(name);
    link.attachPort(std::make_unique<InterleaveDetectingPort>(line), "detector");
    link.setSpeed(115200);
    EXPECT_GT(link.lockWaitLimit(), std::chrono::seconds(3)) << "longer than any exchange may hold it";
    PortLock other(name);
    other.lock();
    link.setLockWaitLimit(std::chrono::milliseconds(50));
    std::array<std::uint8_t, 8> answer{};
    const std::uint8_t request[8] = {1, 6, 0x19, 1, 0, 0, 0xDF, 0x56};
    EXPECT_EQ(link.exchange(request, answer, 8, 31), 0u);
    EXPECT_TRUE(link.lockWaitTimedOut());
    EXPECT_EQ(line->pairs.load(), 0) << "nothing went on the line";

    std::atomic<bool> interrupt{true};
    link.setInterruptFlag(&interrupt);
    link.setLockWaitLimit(std::chrono::seconds(60));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.exchange(request, answer, 8, 31), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    other.unlock();
    link.setInterruptFlag(nullptr);
    EXPECT_EQ(link.exchange(request, answer, 8, 31), 8u);
    EXPECT_FALSE(link.lockWaitTimedOut());
}

TEST(PortLockThreads, LinkWithoutAPortNeverWaitsForTheLock) {
    // The lock is the user's, not the port's: a window asking a link that has no port open
    // for the firmware version must not queue behind another program's long exchanges.
    const std::string name = test::uniqueLockName("noport");
    Link link(name);
    PortLock other(name);
    other.lock();
    link.setLockWaitLimit(std::chrono::seconds(60));
    std::array<std::uint8_t, 8> answer{};
    const std::uint8_t request[8] = {1, 6, 0x19, 1, 0, 0, 0xDF, 0x56};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.exchange(request, answer, 8, 31), 0u);
    EXPECT_FALSE(readFirmwareVersion(link));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(link.lockWaitTimedOut());
    other.unlock();
}

}  // namespace
}  // namespace lumo::link
