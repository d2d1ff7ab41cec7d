// The bare side of bench_window: what a minimal Qt Widgets program holds when it shows a
// maximised main window with a table view of the same size as the alarm list, on the same
// platform, and takes the same picture of itself as `jaras` does under JARAS_SCREENSHOT.
//
// Arguments: ROWS COLUMNS PICTURE.

#include <QApplication>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const int rows = std::atoi(argv[1]);
    const int columns = std::atoi(argv[2]);
    const QString picture = QString::fromLocal8Bit(argv[3]);

    QStandardItemModel model(rows, columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("%1:%2").arg(row).arg(column)));
    }
    QMainWindow window;
    auto* table = new QTableView(&window);
    table->setModel(&model);
    window.setCentralWidget(table);
    window.showMaximized();

    // The same delay and the same picture as the window program's screenshot.
    QTimer::singleShot(1500, &window, [&window, picture] {
        window.grab().save(picture, "PNG");
        window.close();
    });
    return QApplication::exec();
}
