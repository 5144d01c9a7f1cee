// The start-up and memory floor: a plain Qt program showing one empty window
// the size of the game's.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(506, 286);
    window.show();
    return QApplication::exec();
}
