#include "gui/shell/about_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/shell/build_info.h"

namespace lumo::gui {

AboutBox::AboutBox(const QString& feedbackMail, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutBox"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("О программе \"ПО ЛУМО-02\""));
    auto* picture = new QLabel(this);
    // The program's own icon when the program set one (tests build windows without it).
    const QIcon icon = QApplication::windowIcon();
    picture->setPixmap((icon.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : icon).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);
    auto* text = new QVBoxLayout;
    const QString labels[] = {
        QStringLiteral("Сервисное программное обеспечение  "),
        QStringLiteral("ПО ЛУМО-02М"),
        QStringLiteral(" предназначено для"),
        QStringLiteral("cчитывания, обработки, анализа и"),
        QStringLiteral("отображения  информации, хранимой"),
        QStringLiteral("в  памяти контроллера ЛУМО-02М, "),
        QStringLiteral("в регистраторе и электронном ключе."),
    };
    for (const QString& l : labels) {
        auto* label = new QLabel(l, this);
        label->setObjectName(QStringLiteral("aboutLine"));
        text->addWidget(label);
    }
    auto* mail = new QLabel(feedbackMail, this);
    mail->setObjectName(QStringLiteral("aboutMail"));
    mail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->addWidget(mail);
    auto* version = new QLabel(versionLabelText(buildVersion()), this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    text->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(text, 1);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace lumo::gui
