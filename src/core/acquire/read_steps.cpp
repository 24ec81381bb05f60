#include "core/acquire/read_steps.h"

#include <string_view>
#include <system_error>

#include "core/acquire/log_naming.h"
#include "core/text/atomic_file.h"

namespace lumo::acquire {

void ReadReporter::setStatus(std::string t) {
    text = std::move(t);
    if (status) status->set(text);
}

void ReadReporter::report(std::int64_t value, bool waited, const std::string& file) {
    if (progress) progress(Progress{value, kind, waited, text, file});
}

std::optional<std::filesystem::path> saveLogImage(const std::filesystem::path& archiveRoot, const std::string& name,
                                                  ByteSpan image, ReadReporter& out, std::string& error) {
    const std::filesystem::path folder = logFolder(archiveRoot);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / utf8Path(name);
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (const Outcome written = text::writeFileAtomically(file, bytes); !written) {
        error = written.text().empty() ? "Ошибка записи файла " + pathText(file) : written.text();
        return std::nullopt;
    }
    out.setStatus(pathText(file));
    out.report(0, true, pathText(file));
    return file;
}

ReadOutcome finishRead(ReadReporter& out, bool stopped, const std::string& error, const char* stoppedText,
                       const char* doneText) {
    if (stopped) {
        out.setStatus(stoppedText);
        return ReadOutcome::Stopped;
    }
    if (error.empty()) {
        out.setStatus(doneText);
        return ReadOutcome::Done;
    }
    out.setStatus(error);
    return ReadOutcome::Failed;
}

}  // namespace lumo::acquire
