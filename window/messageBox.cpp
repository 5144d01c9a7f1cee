#include "window/messageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace window {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

runtime::MsgBoxResult showMessageBox(QWidget* parent, std::string_view prompt, runtime::MsgBoxStyle style,
                                     std::string_view title)
{
    QMessageBox box(parent);
    box.setWindowTitle(fromUtf8(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(fromUtf8(prompt));

    if (style == runtime::MsgBoxStyle::YesNoQuestion) {
        box.setIcon(QMessageBox::Question);
        QPushButton* yes = box.addButton(kYesText, QMessageBox::YesRole);
        QPushButton* no = box.addButton(kNoText, QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? runtime::MsgBoxResult::Yes : runtime::MsgBoxResult::No;
    }

    QPushButton* ok = box.addButton(kOkText, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return runtime::MsgBoxResult::Ok;
}

void showErrorBox(QWidget* parent, const QString& error)
{
    QMessageBox box(parent);
    box.setWindowTitle(fromUtf8(runtime::kApplicationTitle));
    box.setIcon(QMessageBox::Critical);
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("运行时错误：") + error);
    QPushButton* ok = box.addButton(kOkText, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace window
