// The click-to-box floor: a plain Qt program whose window, the size of the
// game's, has one button where Start is; clicking it opens a message box.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(506, 286);
    QPushButton button(QStringLiteral("开始"), &window);
    button.setGeometry(304, 192, 73, 25);
    QObject::connect(&button, &QPushButton::clicked, &window, [&window] {
        QMessageBox box(&window);
        box.setText(QStringLiteral("你赢了 !"));
        box.exec();
    });
    window.show();
    return QApplication::exec();
}
