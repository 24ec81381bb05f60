#include "core/app/startup.h"

#include "core/app/path_text.h"
#include "core/text/codepage.h"

namespace lumo::app {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The path bytes: Windows-1251 when that keeps every character, else marked UTF-8.
std::string encodePath(std::string_view utf8) {
    std::string bytes = text::utf8ToCp1251(utf8);
    if (text::cp1251ToUtf8(bytes) == utf8) return bytes;
    return std::string(kUtf8Mark) + std::string(utf8);
}

std::string decodePath(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return std::string(bytes.substr(kUtf8Mark.size()));
    return text::cp1251ToUtf8(bytes);
}

}  // namespace

std::string firstCopyServerName(std::string_view user, const std::optional<std::filesystem::path>& runtimeFolder) {
    const std::string name = std::string(kFirstCopyBaseName) + "_" + std::string(user);
    if (!runtimeFolder) return name;
    return pathToUtf8(*runtimeFolder / pathFromUtf8(name));
}

bool fullAccessOption(const std::vector<std::string>& args, std::string_view fullAccessSwitch) {
    return args.size() == 1 && args.front() == fullAccessSwitch;
}

HandOverMessage messageForArguments(const std::vector<std::string>& args) {
    if (args.empty() || args.front().size() <= 4) return {};
    const std::string& first = args.front();
    if (endsWith(first, ".fls")) return {HandOverKind::OpenLog, first};
    if (endsWith(first, ".ust")) return {HandOverKind::OpenSetpoints, first};
    return {};
}

std::string encodeHandOver(const HandOverMessage& message) {
    switch (message.kind) {
    case HandOverKind::OpenLog: return "f" + encodePath(message.path);
    case HandOverKind::OpenSetpoints: return "u" + encodePath(message.path);
    case HandOverKind::Show: break;
    }
    return "s";
}

HandOverMessage decodeHandOver(std::string_view bytes) {
    if (bytes.empty()) return {};
    if (bytes.front() == 'f') return {HandOverKind::OpenLog, decodePath(bytes.substr(1))};
    if (bytes.front() == 'u') return {HandOverKind::OpenSetpoints, decodePath(bytes.substr(1))};
    return {};
}

ReceivedAction actionForMessage(std::string_view bytes) {
    const HandOverMessage m = decodeHandOver(bytes);
    switch (m.kind) {
    case HandOverKind::OpenLog: return {FirstCopyAction::BringToFrontAndOpenLog, m.path};
    case HandOverKind::OpenSetpoints: return {FirstCopyAction::BringToFrontAndOpenSetpoints, m.path};
    case HandOverKind::Show: break;
    }
    return {};
}

FileKind fileKindByExtension(std::string_view path) {
    // The extension belongs to the file name: a full stop in a folder name is no
    // extension. Both separators count, as a path may come from either system.
    const auto slash = path.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return FileKind::None;
    const std::string_view ext = name.substr(dot);
    if (ext == ".fls") return FileKind::Log;
    if (ext == ".ust") return FileKind::Setpoints;
    return FileKind::None;
}

PendingCommandLineFile::PendingCommandLineFile(const std::vector<std::string>& args)
    : m_first(args.empty() ? std::string() : args.front()) {}

std::optional<HandOverMessage> PendingCommandLineFile::onActivation() {
    if (!m_pending || m_first.empty()) return std::nullopt;
    m_pending = false;
    switch (fileKindByExtension(m_first)) {
    case FileKind::Log: return HandOverMessage{HandOverKind::OpenLog, m_first};
    case FileKind::Setpoints: return HandOverMessage{HandOverKind::OpenSetpoints, m_first};
    case FileKind::None: break;
    }
    return std::nullopt;
}

StartRole decideStartRole(const InstanceProbe& probe) {
    using R = InstanceProbe::ListenResult;
    R first = probe.listen ? probe.listen() : R::OtherError;
    if (first == R::Listening) return StartRole::FirstCopy;
    if (first != R::NameInUse) return StartRole::Quit;
    if (probe.connectToRunning && probe.connectToRunning()) return StartRole::SecondCopy;
    if (probe.removeStale) probe.removeStale();
    return probe.listen() == R::Listening ? StartRole::FirstCopy : StartRole::Quit;
}

}  // namespace lumo::app
