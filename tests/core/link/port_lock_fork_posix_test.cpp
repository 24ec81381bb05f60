// The port lock between processes: two processes never interleave their pairs, and a
// holder that dies releases the lock.
#include "core/link/port_lock.h"

#include "fake_port.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <sstream>

namespace lumo::link {
namespace {

// In the child: every round writes "B<id>" and "E<id>" lines to the shared file inside
// the lock, with a pause between them that invites the other process in.
[[noreturn]] void childRounds(const std::string& lockName, const std::string& file, char id, int rounds) {
    PortLock lock(lockName);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || !lock.systemWide()) ::_exit(3);
    const char begin[] = {'B', id, '\n'};
    const char end[] = {'E', id, '\n'};
    for (int r = 0; r < rounds; ++r) {
        lock.lock();
        if (::write(fd, begin, 3) != 3) ::_exit(4);
        ::usleep(200);  // widens the window an unlocked pair would leave open
        if (::write(fd, end, 3) != 3) ::_exit(4);
        lock.unlock();
    }
    ::close(fd);
    ::_exit(0);
}

TEST(PortLockProcesses, TwoProcessesNeverInterleave) {
    const std::string lockName = test::uniqueLockName("fork");
    char pattern[] = "/tmp/lumo-lock-trace-XXXXXX";
    const int fd = ::mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string file = pattern;
    constexpr int kRounds = 200;

    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) childRounds(lockName, file, static_cast<char>('1' + i), kRounds);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    std::ifstream in(file);
    std::string line;
    std::string open;  // the id inside the lock, "" when none
    int pairs = 0;
    while (std::getline(in, line)) {
        ASSERT_EQ(line.size(), 2u);
        if (line[0] == 'B') {
            ASSERT_EQ(open, "") << "pair " << pairs << " began inside another";
            open = line.substr(1);
        } else {
            ASSERT_EQ(open, line.substr(1)) << "pair " << pairs << " ended by another process";
            open.clear();
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 2 * kRounds);
    ::unlink(file.c_str());
}

TEST(PortLockProcesses, DeadHolderReleasesTheLock) {
    const std::string lockName = test::uniqueLockName("dead");
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(held[0]);
        PortLock lock(lockName);
        lock.lock();
        const char c = 'x';
        if (::write(held[1], &c, 1) != 1) ::_exit(4);
        for (;;) ::pause();  // holds the lock until killed
    }
    ::close(held[1]);
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ::close(held[0]);

    PortLock lock(lockName);
    EXPECT_FALSE(lock.try_lock()) << "the child holds it";
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(lock.try_lock()) << "a killed holder must not block the line";
    lock.unlock();
}

}  // namespace
}  // namespace lumo::link
