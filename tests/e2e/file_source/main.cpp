// Stands in for a file manager: a window "Files" from which the files on the command line can be dragged. It
// prints what the target answered: "move", "taken" or "refused".

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <iostream>

namespace {

class FileSource : public QWidget {
    void mouseMoveEvent(QMouseEvent*) override
    {
        QList<QUrl> files;
        for (const QString& path : QApplication::arguments().mid(1))
            files << QUrl::fromLocalFile(path);
        auto* drag = new QDrag(this);
        drag->setMimeData(new QMimeData);
        drag->mimeData()->setUrls(files);
        const Qt::DropAction answer =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
        std::cout << (answer == Qt::MoveAction     ? "move"
                      : answer == Qt::IgnoreAction ? "refused"
                                                   : "taken")
                  << std::endl;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    FileSource source;
    source.setWindowTitle("Files");
    source.setGeometry(20, 800, 160, 120);
    source.show();
    return QApplication::exec();
}
