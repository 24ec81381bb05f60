#pragma once
// The version of this build in the four parts a program file's version has (major, minor,
// release, build), and the texts made of it.

#include <QString>

namespace lumo::gui {

struct BuildVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

BuildVersion buildVersion();

// "Версия %d.%.2d  ( Сборка %d.%.3d)": the about box's version label.
QString versionLabelText(const BuildVersion& v);

// The subject of a feedback mail: "Замечания к СПО ЛУМО " + program file name +
// " версия %d.%.2d  ( сборка %d.%.3d)"; "Замечания к СПО ЛУМО03" when the program file
// name is unknown (empty).
QString feedbackSubject(const QString& programFileName, const BuildVersion& v);

}  // namespace lumo::gui
