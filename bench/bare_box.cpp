// The click-to-box floor: a plain Qt program whose window, the size of the
// game's, has one button where Start is; clicking it opens a message box.
// Its texts are ASCII, which every machine's default face covers: a Chinese
// text on a desktop without a CJK face would send Qt looking for a fallback
// face at every box and make the floor far heavier than the game, which
// carries its own face.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(506, 286);
    QPushButton button(QStringLiteral("Start"), &window);
    button.setGeometry(304, 192, 73, 25);
    QObject::connect(&button, &QPushButton::clicked, &window, [&window] {
        QMessageBox box(&window);
        box.setText(QStringLiteral("You won!"));
        box.exec();
    });
    window.show();
    return QApplication::exec();
}
