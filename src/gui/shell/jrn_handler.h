#pragma once
// Files of the older program (.JRN, .STT) are not read here: they go to the program
// registered for the file class "lumo.jrnstt". On Windows that is the open command under
// HKEY_CLASSES_ROOT\lumo.jrnstt\shell\open\command; elsewhere the command configured as
// `JrnStt` in the section `Programs` of OptSPO.ini. The command's "%1" is replaced by the
// file path; without "%1" nothing is started.

#include <QString>

#include <filesystem>

namespace lumo::gui {

// The command line for a file, "" when no program is registered or it has no "%1".
QString jrnSttCommandLine(const QString& registeredCommand, const QString& path);

// Starts the registered program for the file; true when it was started. optSpo: the
// OptSPO.ini to read the command from (not used on Windows).
bool startJrnSttHandler(const QString& path, const std::filesystem::path& optSpo);

}  // namespace lumo::gui
