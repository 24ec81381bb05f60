#include "core/text/atomic_file.h"

#include "core/text/atomic_file_platform.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

namespace lumo::text {
namespace detail {
namespace {

std::atomic<AtomicWriteHook> g_hook{nullptr};
std::atomic<std::size_t> g_chunkBytes{0};

}  // namespace

void faultPoint(AtomicWriteStep step) {
    if (const AtomicWriteHook hook = g_hook.load(std::memory_order_acquire)) hook(step);
}

std::size_t chunkLimit() {
    const std::size_t limit = g_chunkBytes.load(std::memory_order_acquire);
    return limit == 0 ? std::numeric_limits<std::size_t>::max() : limit;
}

}  // namespace detail

void setAtomicWriteHook(AtomicWriteHook hook, std::size_t chunkBytes) {
    detail::g_chunkBytes.store(hook == nullptr ? 0 : chunkBytes, std::memory_order_release);
    detail::g_hook.store(hook, std::memory_order_release);
}

namespace {

// "<target name>.lumo-tmp-<process>-<n>": unique among the writers of this computer, and
// it tells a later write whose temporary file it is.
std::filesystem::path temporaryPath(const std::filesystem::path& target) {
    static std::atomic<unsigned long long> counter{0};
    std::filesystem::path name = target.filename();
    name +=
        std::string(kTemporaryMarker) + std::to_string(detail::currentProcessId()) + '-' + std::to_string(counter++);
    return target.parent_path() / name;
}

// The writer's process id when `name` is one of our temporary names.
std::optional<unsigned long> temporaryWriter(const std::filesystem::path::string_type& name) {
    using String = std::filesystem::path::string_type;
    const String marker(kTemporaryMarker.begin(), kTemporaryMarker.end());
    const auto at = name.rfind(marker);
    if (at == String::npos || at == 0) return std::nullopt;
    std::size_t i = at + marker.size();
    unsigned long id = 0;
    std::size_t digits = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i, ++digits) {
        if (digits == 10) return std::nullopt;
        id = id * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    if (digits == 0 || i == name.size() || name[i] != '-') return std::nullopt;
    const std::size_t counterStart = ++i;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    }
    if (i == counterStart || i != name.size()) return std::nullopt;
    return id;
}

// Removes the temporary files in `folder` that writers killed before their rename left
// behind: ours by name, regular files, not touched for kStaleTemporaryAge and written by
// a process that no longer runs here.
void removeStaleTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    const fs::directory_iterator end;
    const auto now = fs::file_time_type::clock::now();
    const unsigned long self = detail::currentProcessId();
    for (; !ec && it != end; it.increment(ec)) {
        const auto writer = temporaryWriter(it->path().filename().native());
        if (!writer || *writer == self) continue;
        std::error_code entryError;
        if (!fs::is_regular_file(it->symlink_status(entryError)) || entryError) continue;
        const auto modified = fs::last_write_time(it->path(), entryError);
        if (entryError || now - modified < kStaleTemporaryAge) continue;
        if (detail::processGone(*writer)) fs::remove(it->path(), entryError);
    }
}

Outcome writeFailure(const std::filesystem::path& path, const std::string& reason) {
    return Outcome::failure(Fault::CannotWrite, "Не удалось записать файл " + path.string() + ": " + reason);
}

// The file a write to `path` means: a symbolic link stands for its target (followed
// through chains, a relative target read from the link's own folder), so the rename
// replaces the target in the target's folder and the link stays a link. nullopt with a
// reason when the chain does not end or the target exists and is no regular file: a
// rename over a device node or a folder would replace it.
std::optional<std::filesystem::path> resolveTarget(const std::filesystem::path& path, std::string& reason) {
    namespace fs = std::filesystem;
    fs::path target = path;
    for (int hop = 0;; ++hop) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(target, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            reason = ec.message();
            return std::nullopt;
        }
        if (!fs::exists(st)) return target;
        if (fs::is_regular_file(st)) return target;
        if (!fs::is_symlink(st)) {
            reason = fs::is_directory(st) ? "это папка, а не файл" : "это не обычный файл";
            return std::nullopt;
        }
        if (hop == 40) {
            reason = "слишком длинная цепочка символических ссылок";
            return std::nullopt;
        }
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            reason = ec.message();
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

}  // namespace

Outcome writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
    detail::faultPoint(AtomicWriteStep::Begin);
    std::string reason;
    const auto resolved = resolveTarget(requested, reason);
    if (!resolved) return writeFailure(requested, reason);
    const std::filesystem::path& path = *resolved;
    removeStaleTemporaries(path.parent_path());
    // A name taken by another writer (or left by one whose id this process now has) is
    // passed over, never opened.
    for (int attempt = 0; attempt < 100; ++attempt) {
        switch (detail::replaceFile(temporaryPath(path), path, bytes, reason)) {
        case detail::ReplaceResult::Done: return Outcome::success();
        case detail::ReplaceResult::TemporaryExists: continue;
        case detail::ReplaceResult::Failed: return writeFailure(path, reason);
        }
    }
    return writeFailure(path, "не удалось создать временный файл");
}

bool readFile(const std::filesystem::path& path, std::string& bytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    bytes = buffer.str();
    return true;
}

}  // namespace lumo::text
