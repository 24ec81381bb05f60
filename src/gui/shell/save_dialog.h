#pragma once
// Every save dialog of the program goes through chooseSavePath, so that the window code
// states what it asks (folder, proposed name, filter) and the tests can answer the dialog
// without a screen (setSavePathChooser).

#include <QString>

#include <filesystem>
#include <functional>

class QWidget;

namespace lumo::gui {

struct SaveRequest {
    QString title;
    // The initial folder; created first when missing, so that the dialog opens there.
    QString folder;
    // The proposed file name (no folder).
    QString proposedName;
    // The filter as the product writes it: "Описание (*.ext)|*.ext|…" pairs.
    QString filter;
    // Added when the user types a name without an extension ("csv", no dot).
    QString defaultSuffix;
};

// Answers a save dialog: the chosen full path, or an empty string for a cancel.
using SavePathChooser = std::function<QString(QWidget* parent, const SaveRequest& request)>;

// Shows the save dialog (asking before overwriting) or asks the chooser tests installed.
QString chooseSavePath(QWidget* parent, const SaveRequest& request);
// Replaces the dialog; an empty function restores it.
void setSavePathChooser(SavePathChooser chooser);

// "Текстовый файл (*.csv)|*.csv|Все|*.*" -> {"Текстовый файл (*.csv)", "Все (*.*)"}: the
// descriptions that already name their patterns are kept, the others get them appended.
QStringList qtNameFilters(const QString& productFilter);

// The extension of a Qt name filter's first pattern: "Файл Excel (*.xlsx)" -> "xlsx".
QString filterSuffix(const QString& qtFilter);

// The archive root of the main window the widget lives in (the working folder when it
// lives in none) followed by "/Archivs/<sub>" ("" gives "/Archivs").
QString archiveFolder(const QWidget* widget, const QString& sub);
std::filesystem::path archiveRootOf(const QWidget* widget);

// The main window's status-bar panel 2 (device work, file writing); nothing when the widget
// lives in no main window.
void setMainStatusText(const QWidget* widget, const QString& text);

}  // namespace lumo::gui
