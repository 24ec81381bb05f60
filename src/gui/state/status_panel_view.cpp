#include "gui/state/status_panel_view.h"
#include "gui/shell/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumo::gui {
namespace {

QLabel* namedLabel(const QString& text, int number, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label%1").arg(number));
    return l;
}

// Column c's label numbers: captions 3-8 and 24, digits 9-14 and 25, texts 15-20 and 26.
int captionNumber(int c) { return c < 6 ? 3 + c : 24; }
int digitNumber(int c) { return c < 6 ? 9 + c : 25; }
int textNumber(int c) { return c < 6 ? 15 + c : 26; }

}  // namespace

StatusPanelView::StatusPanelView(QWidget* parent) : QWidget(parent) {
    m_heading = namedLabel(QStringLiteral("Расшифровка слова состояния:"), 2, this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    const auto initial = state::StatusPanel::forFamily(0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    for (int c = 0; c < 7; ++c) {
        const auto i = static_cast<std::size_t>(c);
        m_captions[i] = namedLabel(q(initial.columns[i].caption), captionNumber(c), this);
        m_digits[i] = namedLabel(QString(), digitNumber(c), this);
        m_texts[i] = namedLabel(QString(), textNumber(c), this);
        grid->addWidget(m_captions[i], 0, c);
        grid->addWidget(m_digits[i], 1, c);
        grid->addWidget(m_texts[i], 2, c);
    }
    m_code = namedLabel(QStringLiteral("Код останова:"), 21, this);
    m_name = namedLabel(QStringLiteral("Вид останова:"), 22, this);
    m_noLink = namedLabel(q(std::string(state::kNoLinkText)), 23, this);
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
