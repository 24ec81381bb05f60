#include "core/text/atomic_file_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace lumo::text::detail {
namespace {

std::string errnoText(int code) { return std::generic_category().message(code); }

// A file system that cannot put a file or a folder on the device at all says EINVAL;
// the content is then as safe as that file system makes it, and the write goes on.
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

// Puts the folder's entry for the renamed file on the device. After the rename the new
// file is in place either way, so a folder that cannot be flushed is no failure.
void syncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

unsigned long currentProcessId() { return static_cast<unsigned long>(::getpid()); }

bool processGone(unsigned long id) {
    if (id == 0 || id > static_cast<unsigned long>(INT32_MAX)) return false;
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

ReplaceResult replaceFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                          std::string_view bytes, std::string& reason) {
    // O_EXCL | O_NOFOLLOW: never write into whatever else stands at the temporary name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return ReplaceResult::TemporaryExists;
        reason = errnoText(errno);
        return ReplaceResult::Failed;
    }
    faultPoint(AtomicWriteStep::Created);
    const auto fail = [&](std::string why) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        reason = std::move(why);
        return ReplaceResult::Failed;
    };

    const std::size_t limit = chunkLimit();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t piece = std::min(bytes.size() - done, limit);
        const ssize_t n = ::write(fd, bytes.data() + done, piece);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errnoText(errno));
        }
        done += static_cast<std::size_t>(n);
        faultPoint(AtomicWriteStep::Wrote);
    }
    if (!synced(fd)) return fail(errnoText(errno));
    faultPoint(AtomicWriteStep::Synced);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("ошибка при закрытии файла");
    faultPoint(AtomicWriteStep::Closed);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errnoText(errno));
    faultPoint(AtomicWriteStep::Renamed);
    syncFolder(target.parent_path());
    faultPoint(AtomicWriteStep::FolderSynced);
    return ReplaceResult::Done;
}

}  // namespace lumo::text::detail
