#pragma once
// The pages "Уставки" and "Назначение вх/вых" of the viewer. "Уставки": the tool bar with
// `setpointsMomentLabel`, the mode radio buttons, the date and time pickers with "Обновить данные",
// "Полный журнал", "Сохранить уставки", the family's setpoint tree after its version edits
// and the parameter panel `setpointPanel`. "Назначение вх/вых": the assignment grid `ioAssignmentGrid`.
// Everything computed comes from analysis::LogSetpoints and the core's tree and
// assignment code.

#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class QTableWidget;
class QTreeWidgetItem;

namespace lumo::eventlog {
class ListDocument;
}
namespace lumo::analysis {
class LogSetpoints;
struct SetpointTree;
}  // namespace lumo::analysis

namespace lumo::gui {

class LogSetpointsPage : public QWidget {
    Q_OBJECT
public:
    // The document must outlive the page; the page moves the list's selection for
    // "Полный журнал".
    explicit LogSetpointsPage(eventlog::ListDocument& document, QWidget* parent = nullptr);
    ~LogSetpointsPage() override;

    const analysis::LogSetpoints& setpoints() const;
    // The tree the page shows (for the export of the page); nullopt for a version of no
    // family.
    const std::optional<analysis::SetpointTree>& tree() const;

    // The page became the shown page: evaluate.
    void pageShown();
    // A click on a line of the list, and Alt+End: the pickers take the line's or the
    // moment's date and time (no evaluation).
    void pickLine(std::size_t line);
    void setPickerTime(std::int64_t seconds);
    // "Сохранить уставки" (the button of the page): refused with a warning for the
    // family 1403 and versions of no family; else the save dialog proposes the log's name
    // with ".ust" in <archive root>/Archivs/Ust and the table is written there.
    void saveSetpoints();

    // The log's file, whose name the save proposes; by default the path of the viewer
    // window the page lives in.
    void setLogPath(const QString& path);
    QString logPath() const;

signals:
    // "Полный журнал" changed the list's selection: the list page shows it again.
    void listSelectionChanged();

private:
    // The steps of the constructor.
    QWidget* makeMomentBar();
    QWidget* makeEvaluationColumn();
    void connectControls();

    // After every evaluation: controls from the core's state, the selected node again.
    void evaluated();
    void syncControls();
    void showNode(QTreeWidgetItem* item);

    class Impl;
    std::unique_ptr<Impl> m_impl;
};

// The grid `ioAssignmentGrid`: "Дата", "Время" and the family's columns, one row per moment an
// assignment changed (eventlog::buildIoAssignment). The grid is as wide as its columns,
// plus a vertical scroll bar when the rows do not fit, and never wider than the page.
class IoAssignmentPage : public QWidget {
    Q_OBJECT
public:
    explicit IoAssignmentPage(const eventlog::ListDocument& document, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitWidth();

    QTableWidget* m_grid;
};

}  // namespace lumo::gui
