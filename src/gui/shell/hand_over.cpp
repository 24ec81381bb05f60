#include "gui/shell/hand_over.h"

namespace lumo::gui {

namespace {
bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
}  // namespace

FileKind commandLineFileKind(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return FileKind::Other;
    const std::string ext = path.substr(dot);
    if (ext == ".fls") return FileKind::EventLog;
    if (ext == ".ust") return FileKind::Setpoints;
    return FileKind::Other;
}

std::string handOverMessage(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().size() <= 4) return "s";
    const std::string& a = arguments.front();
    if (endsWith(a, ".fls")) return "f" + a;
    if (endsWith(a, ".ust")) return "u" + a;
    return "s";
}

HandOver parseHandOver(const std::string& message) {
    if (!message.empty() && message[0] == 'f') return {HandOver::Kind::EventLog, message.substr(1)};
    if (!message.empty() && message[0] == 'u') return {HandOver::Kind::Setpoints, message.substr(1)};
    return {};
}

}  // namespace lumo::gui
