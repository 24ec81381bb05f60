#include "core/acquire/read_steps.h"

#include <string_view>
#include <system_error>

#include "core/acquire/log_naming.h"
#include "core/app/path_text.h"
#include "core/text/atomic_file.h"

namespace lumo::acquire {

void ReadReporter::setStatus(std::string t) {
    text = std::move(t);
    if (status) status->set(text);
}

void ReadReporter::report(std::int64_t value, bool waited, const std::string& file) {
    if (progress) progress(Progress{value, kind, waited, text, file});
}

Result<std::filesystem::path> saveLogImage(const std::filesystem::path& archiveRoot, const std::string& name,
                                           ByteSpan image, ReadReporter& out) {
    const std::filesystem::path folder = logFolder(archiveRoot);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / app::pathFromUtf8(name);
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (const Outcome written = text::writeFileAtomically(file, bytes); !written)
        return Outcome::failure(Fault::CannotWrite, written.text().empty()
                                                        ? "Ошибка записи файла " + app::pathToUtf8(file)
                                                        : written.text());
    out.setStatus(app::pathToUtf8(file));
    out.report(0, true, app::pathToUtf8(file));
    return file;
}

Outcome finishRead(ReadReporter& out, bool stopped, Outcome error, const char* stoppedText, const char* doneText) {
    if (stopped) {
        out.setStatus(stoppedText);
        return Outcome::failure(Fault::Stopped, stoppedText);
    }
    out.setStatus(error ? doneText : error.text());
    return error;
}

}  // namespace lumo::acquire
