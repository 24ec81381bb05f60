#include "gui/viewer/log_setpoints_page.h"

#include "core/analysis/log_setpoints.h"
#include "core/analysis/setpoint_tree.h"
#include "core/eventlog/list_document.h"

namespace lumo::gui {

class LogSetpointsPage::Impl {
public:
    explicit Impl(eventlog::ListDocument& d)
        : setpoints(d.list(), analysis::LogSetpointsOptions{d.locale(), nullptr, nullptr}),
          tree(analysis::ShownTree(d.log().version(), setpoints.table())) {}
    analysis::LogSetpoints setpoints;
    std::optional<analysis::SetpointTree> tree;
};

LogSetpointsPage::LogSetpointsPage(eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(document)) {}
LogSetpointsPage::~LogSetpointsPage() = default;
const analysis::LogSetpoints& LogSetpointsPage::setpoints() const { return m_impl->setpoints; }
const std::optional<analysis::SetpointTree>& LogSetpointsPage::tree() const { return m_impl->tree; }
void LogSetpointsPage::pageShown() { m_impl->setpoints.evaluate(); }
void LogSetpointsPage::pickLine(std::size_t line) { m_impl->setpoints.pickLine(line); }
void LogSetpointsPage::setPickerTime(std::int64_t seconds) { m_impl->setpoints.setPickerTime(seconds); }
void LogSetpointsPage::saveSetpoints() {}

IoAssignmentPage::IoAssignmentPage(const eventlog::ListDocument&, QWidget* parent) : QWidget(parent) {}

}  // namespace lumo::gui
