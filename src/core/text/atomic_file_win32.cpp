#include "core/text/atomic_file_platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <system_error>

namespace lumo::text::detail {
namespace {

std::string lastErrorText(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

}  // namespace

unsigned long currentProcessId() { return static_cast<unsigned long>(GetCurrentProcessId()); }

bool processGone(unsigned long id) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (h == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process; denied: it runs
    DWORD code = 0;
    const bool gone = GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
    CloseHandle(h);
    return gone;
}

ReplaceResult replaceFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                          std::string_view bytes, std::string& reason) {
    // CREATE_NEW: never write into whatever else stands at the temporary name.
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return ReplaceResult::TemporaryExists;
        reason = lastErrorText(code);
        return ReplaceResult::Failed;
    }
    faultPoint(AtomicWriteStep::Created);
    const auto fail = [&](std::string why) {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        DeleteFileW(temp.c_str());
        reason = std::move(why);
        return ReplaceResult::Failed;
    };

    const std::size_t limit = std::min<std::size_t>(chunkLimit(), 1u << 30);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD piece = static_cast<DWORD>(std::min(bytes.size() - done, limit));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data() + done, piece, &written, nullptr)) return fail(lastErrorText(GetLastError()));
        done += written;
        faultPoint(AtomicWriteStep::Wrote);
    }
    if (!FlushFileBuffers(h)) return fail(lastErrorText(GetLastError()));
    faultPoint(AtomicWriteStep::Synced);
    const BOOL closed = CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
    if (!closed) return fail("ошибка при закрытии файла");
    faultPoint(AtomicWriteStep::Closed);
    // Write-through: the call returns once the rename is on the disk, which is what the
    // folder flush does on POSIX (a folder cannot be flushed by an ordinary user here).
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(lastErrorText(GetLastError()));
    faultPoint(AtomicWriteStep::Renamed);
    faultPoint(AtomicWriteStep::FolderSynced);
    return ReplaceResult::Done;
}

}  // namespace lumo::text::detail
