// The reference for the editor's start-up, idle and memory figures: a Qt window of the editor's
// size with a menu and a label, and nothing else (no timer, no pickers, no preview). Its "Открыть"
// (Ctrl+O) opens the file dialog the editor opens for a skin and reads the chosen file, so that
// its memory after a dialog is measured beside the editor's after the same dialog.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Скин"));
    menu->addAction(QStringLiteral("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O), &window, [&window] {
        QFileDialog dialog(&window);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("Скин Vorim (*.vrk)"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        QFile file(dialog.selectedFiles().constFirst());
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    });
    menu->addAction(QStringLiteral("Выход"), &window, &QWidget::close);
    auto *label = new QLabel(QStringLiteral("Vorim Skin Creator"));
    label->setFixedSize(1027, 722);   // the editor's client area
    window.setCentralWidget(label);
    window.show();
    return app.exec();
}
