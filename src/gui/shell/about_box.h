#pragma once
// The about box: a picture, the program's description, the maker's
// feedback address, the build's version and "Закрыть"; freed when closed.

#include <QDialog>

namespace lumo::gui {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& feedbackMail, QWidget* parent = nullptr);
};

}  // namespace lumo::gui
