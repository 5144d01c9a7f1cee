// A reference beside the start-up floor, not a floor: the same empty window
// plus one label, the game's purse caption in the game's own face and size.
// It shows what drawing any text with Qt costs at start-up (the font
// database, the face, shaping and rasterising, and the accessibility bridge
// that a text being set starts before the window maps), which the empty
// window never pays and the game cannot avoid.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(ZANDREL_FONT_FILE));
    QFont face(QFontDatabase::applicationFontFamilies(id).value(0));
    face.setPixelSize(32); // 24 points at 96 dots per inch, as the game's caption
    QWidget window;
    window.resize(506, 286);
    QLabel caption(QStringLiteral("赌金："), &window);
    caption.setFont(face);
    caption.move(16, 192);
    window.show();
    return QApplication::exec();
}
