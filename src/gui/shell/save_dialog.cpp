#include "gui/shell/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QWidget>

#include <system_error>

#include "core/app/path_text.h"
#include "gui/shell/main_window.h"

namespace lumo::gui {
namespace {

SavePathChooser& installedChooser() {
    static SavePathChooser chooser;
    return chooser;
}

MainWindow* mainOf(const QWidget* widget) { return widget ? qobject_cast<MainWindow*>(widget->window()) : nullptr; }

}  // namespace

QStringList qtNameFilters(const QString& productFilter) {
    const QStringList parts = productFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Qt reads the patterns from the parentheses; the product separates them by ';'.
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        if (!description.contains(QLatin1Char('('))) description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        filters << description;
    }
    return filters;
}

QString filterSuffix(const QString& qtFilter) {
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = firstPattern.match(qtFilter);
    return m.hasMatch() ? m.captured(1) : QString();
}

void setSavePathChooser(SavePathChooser chooser) { installedChooser() = std::move(chooser); }

QString chooseSavePath(QWidget* parent, const SaveRequest& request) {
    if (!request.folder.isEmpty()) QDir().mkpath(request.folder);
    if (installedChooser()) return installedChooser()(parent, request);
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
    // A filter of another format changes the extension added to a bare name.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QString suffix = filterSuffix(filter);
        if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

std::filesystem::path archiveRootOf(const QWidget* widget) {
    if (MainWindow* m = mainOf(widget)) return m->settings().archiveRoot;
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : here;
}

QString archiveFolder(const QWidget* widget, const QString& sub) {
    QString path = QString::fromStdString(app::pathToUtf8(archiveRootOf(widget))) + QStringLiteral("/Archivs");
    if (!sub.isEmpty()) path += QLatin1Char('/') + sub;
    return QDir::cleanPath(path);
}

void setMainStatusText(const QWidget* widget, const QString& text) {
    if (MainWindow* m = mainOf(widget)) m->setStatusPanel(2, text);
}

}  // namespace lumo::gui
