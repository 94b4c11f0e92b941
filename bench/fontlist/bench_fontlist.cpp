// Figures for the font pickers: what building the shared face list, constructing pickers and
// opening a list (every face drawn in its own face) cost.
// Usage: bench_fontlist [runs] [visible]
// With "visible", opening draws only the rows the open list shows, as the real list does;
// by default it draws every row. Fonts load once per process, so only the first opening of
// a run shows that cost.
#include "FontComboBox.h"
#include "FontList.h"
#include "Median.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vsc;

using vsc::bench::median;

namespace {

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double constructPickers(int count)
{
    QWidget parent;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        new FontComboBox(&parent);
    return msSince(timer);
}

struct OpenTimes
{
    double show = 0;   // showPopup
    double draw = 0;   // drawing every row
};

// Opens the list and draws the rows the open list shows, through the view's own painting.
OpenTimes openVisible(FontComboBox &combo)
{
    OpenTimes times;
    QElapsedTimer timer;
    timer.start();
    combo.showPopup();
    times.show = msSince(timer);
    timer.restart();
    QWidget *viewport = combo.view()->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&image);
    times.draw = msSince(timer);
    combo.hidePopup();
    return times;
}

// Opens the list and draws every row, not only the visible ones, as the user scrolling
// through the whole list would see them.
OpenTimes openList(FontComboBox &combo)
{
    OpenTimes times;
    QElapsedTimer timer;
    timer.start();
    combo.showPopup();
    times.show = msSince(timer);
    timer.restart();
    QAbstractItemView *view = combo.view();
    const int rows = combo.count();
    const int rowHeight = std::max(1, view->sizeHintForRow(0));
    QImage image(view->viewport()->width(), rows * rowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = QFontMetrics(option.font);
        QAbstractItemDelegate *delegate = view->itemDelegate();
        for (int row = 0; row < rows; ++row) {
            option.rect = QRect(0, row * rowHeight, image.width(), rowHeight);
            delegate->paint(&painter, option, combo.model()->index(row, 0));
        }
    }
    times.draw = msSince(timer);
    combo.hidePopup();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns on every popup (no raise, no keyboard grab).
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const bool visibleOnly = argc > 2 && qstrcmp(argv[2], "visible") == 0;
    const auto open = visibleOnly ? openVisible : openList;
    const QByteArray drawn = visibleOnly ? "visible rows" : "every row";

    QElapsedTimer timer;
    timer.start();
    const int faces = FontList::shared()->rowCount();
    const double buildMs = msSince(timer);

    std::vector<double> one, ten;
    for (int i = 0; i < runs; ++i) {
        one.push_back(constructPickers(1));
        ten.push_back(constructPickers(10));
    }

    QWidget window;
    window.resize(300, 400);
    auto *combo = new FontComboBox(&window);
    window.show();
    QApplication::processEvents();

    const OpenTimes cold = open(*combo);
    std::vector<double> warmShow, warmDraw, warmTotal;
    for (int i = 0; i < runs; ++i) {
        const OpenTimes t = open(*combo);
        warmShow.push_back(t.show);
        warmDraw.push_back(t.draw);
        warmTotal.push_back(t.show + t.draw);
    }

    std::printf("font faces:                          %d\n", faces);
    std::printf("build shared face list (once):       %8.3f ms\n", buildMs);
    std::printf("construct 1 FontComboBox (median):   %8.3f ms\n", median(one));
    std::printf("construct 10 FontComboBox (median):  %8.3f ms\n", median(ten));
    std::printf("open list first time, total:         %8.3f ms  (showPopup %.3f + draw %s of %d %.3f)\n",
                cold.show + cold.draw, cold.show, drawn.constData(), faces, cold.draw);
    std::printf("open list again, total (median):     %8.3f ms  (showPopup %.3f + draw %s of %d %.3f)\n",
                median(warmTotal), median(warmShow), drawn.constData(), faces, median(warmDraw));
    std::printf("runs: %d\n", runs);
    return 0;
}
