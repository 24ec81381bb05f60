#pragma once
// Where "Обновить версию " leads: the maker's update web page. An installation may set it
// in OptSPO.ini,
//   [Maker]  Update=<web address>
// and the default below applies otherwise. The feedback address of "Высказать замечания"
// is a setting of the user (app::Settings::feedbackMail, [Maker] Mail).

#include <QString>

#include <filesystem>

namespace lumo::gui {

struct MakerContacts {
    QString updateUrl = QStringLiteral("https://example.com/lumo/");
};

// Reads the section from the given OptSPO.ini; the defaults for a missing file or key.
MakerContacts loadMakerContacts(const std::filesystem::path& optSpo);

}  // namespace lumo::gui
