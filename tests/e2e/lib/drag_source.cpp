// A drag source for the end-to-end tests: a small window at the place given
// that starts dragging the given files as soon as a mouse button is pressed
// on it, as a file manager does. Prints the drop's outcome and ends.
// Usage: drag_source X Y FILE...
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

namespace {

class Source : public QWidget {
public:
    explicit Source(QList<QUrl> urls) : urls_(std::move(urls)) {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(urls_);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        QTextStream(stdout) << (action == Qt::CopyAction   ? "copy"
                                : action == Qt::MoveAction ? "move"
                                                           : "ignored")
                            << Qt::endl;
        QApplication::quit();
    }

private:
    QList<QUrl> urls_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4) return 2;
    QList<QUrl> urls;
    for (qsizetype i = 3; i < arguments.size(); ++i)
        urls << QUrl::fromLocalFile(arguments[i]);
    Source source(urls);
    source.move(arguments[1].toInt(), arguments[2].toInt());
    source.show();
    return QApplication::exec();
}
