#pragma once
// The core's texts as Qt strings: every std::string and literal of the core is UTF-8.

#include <QString>
#include <string>

namespace lumo::gui {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline QString q(const char* s) { return QString::fromUtf8(s); }

}  // namespace lumo::gui
