#include "gui/viewer/event_list_page.h"

#include <QTableView>
#include <QVBoxLayout>

#include "core/eventlog/list_document.h"

namespace lumo::gui {

class EventListPage::Impl {
public:
    QTableView* view = nullptr;
};

EventListPage::EventListPage(eventlog::ListDocument&, QWidget* parent) : QWidget(parent), m_impl(new Impl) {
    auto* layout = new QVBoxLayout(this);
    m_impl->view = new QTableView(this);
    layout->addWidget(m_impl->view);
}

EventListPage::~EventListPage() { delete m_impl; }

QTableView* EventListPage::listView() const { return m_impl->view; }
void EventListPage::copySelection() {}
void EventListPage::reload() {}

}  // namespace lumo::gui
