// The yardstick for the launcher's start-up: a bare Qt program that shows one
// empty window of the main window's size and waits. With the argument
// "--text" the window holds one line of text, so that Qt sets up its fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(585, 409);
    if (text) (new QLabel(QStringLiteral("Fenwarde"), &window))->move(20, 20);
    window.show();
    return QApplication::exec();
}
