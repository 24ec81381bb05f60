#pragma once
// The pages "Уставки" and "Назначение вх/вых" of the viewer. "Уставки": the tool bar with
// `laUst`, the mode radio buttons, the date and time pickers with "Обновить данные",
// "Полный журнал", "Сохранить уставки", the family's setpoint tree after its version edits
// and the parameter panel `PanelPar`. "Назначение вх/вых": the assignment grid `sgSignal`.
// Everything computed comes from analysis::LogSetpoints and the core's tree and
// assignment code.

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace lumo::eventlog {
class ListDocument;
}
namespace lumo::analysis {
class LogSetpoints;
struct SetpointTree;
}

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
    // "Сохранить уставки" (the button of the page).
    void saveSetpoints();

signals:
    // "Полный журнал" changed the list's selection: the list page shows it again.
    void listSelectionChanged();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

class IoAssignmentPage : public QWidget {
    Q_OBJECT
public:
    explicit IoAssignmentPage(const eventlog::ListDocument& document, QWidget* parent = nullptr);
};

}  // namespace lumo::gui
