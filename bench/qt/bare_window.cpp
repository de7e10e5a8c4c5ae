// The yardstick for the launcher's start-up: a bare Qt program that shows one
// empty window of the main window's size and waits.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(585, 409);
    window.show();
    return QApplication::exec();
}
