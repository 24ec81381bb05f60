#pragma once
// The status panel under the current-state table: heading, seven state columns (caption,
// digits, text), the stop code and stop kind lines and the large "Нет связи!". It only
// shows a state::StatusPanel; the decoding lives in the core.
//
// Object names: statusHeading; statusCaption<c>, statusDigits<c> and statusText<c> for the
// columns c = 0..6; stopCodeLabel, stopKindLabel and noLinkLabel.

#include <QWidget>

#include <array>

#include "core/state/status.h"

class QLabel;

namespace lumo::gui {

class StatusPanelView : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanelView(QWidget* parent = nullptr);

    void display(const state::StatusPanel& panel);

private:
    QLabel* m_heading = nullptr;
    std::array<QLabel*, 7> m_captions{};
    std::array<QLabel*, 7> m_digits{};
    std::array<QLabel*, 7> m_texts{};
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_noLink = nullptr;
};

}  // namespace lumo::gui
