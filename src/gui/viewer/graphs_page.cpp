#include "gui/viewer/graphs_page.h"

#include "core/analysis/chart_page.h"
#include "core/eventlog/list_document.h"

namespace lumo::gui {

class GraphsPage::Impl {
public:
    explicit Impl(const eventlog::ListDocument& d) : page(d) {}
    analysis::ChartPage page;
};

GraphsPage::GraphsPage(const eventlog::ListDocument& document, QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(document)) {}
GraphsPage::~GraphsPage() = default;
const analysis::ChartPage& GraphsPage::page() const { return m_impl->page; }
void GraphsPage::pageShown() { m_impl->page.show(); }
void GraphsPage::rowsRedecoded() { m_impl->page.redrawAll(); }
void GraphsPage::setStartPicker(std::int64_t s) {
    auto p = m_impl->page.pickers();
    p.start = s;
    m_impl->page.setPickers(p);
}
void GraphsPage::setEndPicker(std::int64_t s) {
    auto p = m_impl->page.pickers();
    p.end = s;
    m_impl->page.setPickers(p);
}

}  // namespace lumo::gui
