#include "gui/viewer/statistics_page.h"

#include "core/analysis/stats_page.h"
#include "core/eventlog/list_document.h"

namespace lumo::gui {

class StatisticsPageWidget::Impl {
public:
    Impl(const eventlog::ListDocument& d)
        : page(d.log(), d.list().hiddenBlock().size, d.locale()) {}
    analysis::StatisticsPage page;
};

StatisticsPageWidget::StatisticsPageWidget(const eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(document)) {}
StatisticsPageWidget::~StatisticsPageWidget() = default;
const analysis::StatisticsPage& StatisticsPageWidget::page() const { return m_impl->page; }
void StatisticsPageWidget::setStartPicker(std::int64_t s) { m_impl->page.setPickers(s, m_impl->page.pickerEnd()); }
void StatisticsPageWidget::setEndPicker(std::int64_t s) { m_impl->page.setPickers(m_impl->page.pickerStart(), s); }

}  // namespace lumo::gui
