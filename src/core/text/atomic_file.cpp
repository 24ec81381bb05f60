#include "core/text/atomic_file.h"

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <fstream>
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

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error)
{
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
