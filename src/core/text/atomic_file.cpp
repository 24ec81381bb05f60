#include "core/text/atomic_file.h"

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace lumo::text {
namespace {

// A name unlikely to clash with a concurrent writer of the same target in this
// process or another one: the target name, a per-process counter and the address of a
// local as a cheap process discriminator.
std::filesystem::path temporaryPath(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    int local = 0;
    std::ostringstream name;
    name << target.filename().string() << ".tmp" << std::hex
         << (reinterpret_cast<std::uintptr_t>(&local) & 0xFFFFFF) << '_' << counter++;
    return target.parent_path() / name.str();
}

void setError(std::string* error, const std::filesystem::path& path, const std::string& reason)
{
    if (error != nullptr)
        *error = "Не удалось записать файл " + path.string() + ": " + reason;
}

// The file a write to `path` means: a symbolic link stands for its target (followed
// through chains, a relative target read from the link's own folder), so the rename
// replaces the target in the target's folder and the link stays a link. nullopt with a
// reason when the chain does not end or the target exists and is no regular file: a
// rename over a device node or a folder would replace it.
std::optional<std::filesystem::path> resolveTarget(const std::filesystem::path& path,
                                                   std::string& reason)
{
    namespace fs = std::filesystem;
    fs::path target = path;
    for (int hop = 0;; ++hop) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(target, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            reason = ec.message();
            return std::nullopt;
        }
        if (!fs::exists(st))
            return target;
        if (fs::is_regular_file(st))
            return target;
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

} // namespace

bool writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes,
                         std::string* error)
{
    std::string reason;
    const auto resolved = resolveTarget(requested, reason);
    if (!resolved) {
        setError(error, requested, reason);
        return false;
    }
    const std::filesystem::path& path = *resolved;
    const std::filesystem::path temp = temporaryPath(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            setError(error, path, std::strerror(errno));
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const std::string reason = std::strerror(errno);
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            setError(error, path, reason);
            return false;
        }
        out.close();
        if (out.fail()) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            setError(error, path, "ошибка при закрытии файла");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        setError(error, path, ec.message());
        return false;
    }
    return true;
}

bool readFile(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    bytes = buffer.str();
    return true;
}

} // namespace lumo::text
