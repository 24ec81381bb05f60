#include "gui/state/status_panel_view.h"
#include "gui/shell/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumo::gui {
namespace {

QLabel* namedLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QString columnName(const char* part, int c) { return QLatin1String(part) + QString::number(c); }

}  // namespace

StatusPanelView::StatusPanelView(QWidget* parent) : QWidget(parent) {
    m_heading = namedLabel(QStringLiteral("Расшифровка слова состояния:"), QStringLiteral("statusHeading"), this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    const auto initial = state::StatusPanel::forFamily(0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    for (int c = 0; c < 7; ++c) {
        const auto i = static_cast<std::size_t>(c);
        m_captions[i] = namedLabel(q(initial.columns[i].caption), columnName("statusCaption", c), this);
        m_digits[i] = namedLabel(QString(), columnName("statusDigits", c), this);
        m_texts[i] = namedLabel(QString(), columnName("statusText", c), this);
        grid->addWidget(m_captions[i], 0, c);
        grid->addWidget(m_digits[i], 1, c);
        grid->addWidget(m_texts[i], 2, c);
    }
    m_code = namedLabel(QStringLiteral("Код останова:"), QStringLiteral("stopCodeLabel"), this);
    m_name = namedLabel(QStringLiteral("Вид останова:"), QStringLiteral("stopKindLabel"), this);
    m_noLink = namedLabel(q(std::string(state::kNoLinkText)), QStringLiteral("noLinkLabel"), this);
    QFont large = m_noLink->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() * 2);
    m_noLink->setFont(large);
    m_noLink->setAlignment(Qt::AlignCenter);
    m_noLink->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_heading);
    layout->addLayout(grid);
    layout->addWidget(m_code);
    layout->addWidget(m_name);
    layout->addWidget(m_noLink);
}

void StatusPanelView::display(const state::StatusPanel& panel) {
    const bool panelShown = panel.panelVisible;
    m_heading->setVisible(panelShown);
    for (std::size_t c = 0; c < 7; ++c) {
        const auto& col = panel.columns[c];
        const bool visible = panelShown && col.visible;
        m_captions[c]->setText(q(col.caption));
        m_digits[c]->setText(q(col.digits));
        m_texts[c]->setText(q(col.text));
        m_captions[c]->setVisible(visible);
        m_digits[c]->setVisible(visible);
        m_texts[c]->setVisible(visible);
    }
    m_code->setText(q(panel.codeLabel));
    m_name->setText(q(panel.nameLabel));
    m_code->setVisible(panelShown);
    m_name->setVisible(panelShown);
    m_noLink->setVisible(panel.noLinkVisible);
}

}  // namespace lumo::gui
