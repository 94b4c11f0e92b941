// The reference for the editor's start-up and idle figures: a Qt window of the editor's size
// with a menu and a label, and nothing else (no timer, no pickers, no preview).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Скин"));
    menu->addAction(QStringLiteral("Выход"), &window, &QWidget::close);
    auto *label = new QLabel(QStringLiteral("Vorim Skin Creator"));
    label->setFixedSize(1027, 722);   // the editor's client area
    window.setCentralWidget(label);
    window.show();
    return app.exec();
}
