// Figures for the colour pickers' palettes, which are made when first opened: the time from
// asking a picker to open to the palette's first painting, the first time (palette made then)
// against later times (palette kept), for 44 pickers as in the main window; and what making
// the 44 palettes at start-up would cost beside making the 44 buttons.
// Usage: bench_palette   (Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise;
// QT_QPA_PLATFORM=xcb under an X server times real windows)
#include "ColorDropDown.h"
#include "Median.h"
#include "OfficeColorButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vsc;

using vsc::bench::median;

namespace {

constexpr int Pickers = 44;

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Notes when any palette has painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<ColorDropDown *>(watched))
            painted = true;
        return false;
    }
};

// From asking the picker to open to the end of the palette's first painting.
double openToPainted(OfficeColorButton *button, PaintWatch &watch)
{
    watch.painted = false;
    QElapsedTimer timer;
    timer.start();
    button->showDropDown();
    while (!watch.painted && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = msSince(timer);
    button->hideDropDown();
    QCoreApplication::processEvents();
    return watch.painted ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform warns of every raise(); the figures are all this prints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    PaintWatch watch;
    app.installEventFilter(&watch);

    QWidget window;
    auto *grid = new QGridLayout(&window);
    QElapsedTimer timer;
    timer.start();
    std::vector<OfficeColorButton *> buttons;
    for (int i = 0; i < Pickers; ++i) {
        buttons.push_back(new OfficeColorButton(&window));
        buttons.back()->setColor(ColorValue(i * 4099));
    }
    const double buttonsMs = msSince(timer);
    for (int i = 0; i < Pickers; ++i)
        grid->addWidget(buttons[size_t(i)], i / 11, i % 11);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }

    // What start-up would pay to make every palette beforehand, beside the buttons themselves.
    QWidget owner;
    timer.restart();
    for (int i = 0; i < Pickers; ++i)
        new ColorDropDown(&owner);
    const double palettesMs = msSince(timer);

    std::vector<double> first;
    std::vector<double> later;
    for (OfficeColorButton *button : buttons)
        first.push_back(openToPainted(button, watch));
    for (OfficeColorButton *button : buttons)
        later.push_back(openToPainted(button, watch));
    if (*std::min_element(first.begin(), first.end()) < 0 || *std::min_element(later.begin(), later.end()) < 0) {
        std::fprintf(stderr, "a palette was not painted\n");
        return 1;
    }

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("making %d picker buttons: %.2f ms; making their %d palettes: %.2f ms\n", Pickers,
                buttonsMs, Pickers, palettesMs);
    std::printf("open to painted, first time (palette made): median %.2f ms, slowest %.2f ms\n",
                median(first), *std::max_element(first.begin(), first.end()));
    std::printf("open to painted, later times (palette kept): median %.2f ms, slowest %.2f ms\n",
                median(later), *std::max_element(later.begin(), later.end()));
    std::printf("first / later: %.2fx; slowest first opening within one 60 Hz frame (16 ms): %s\n",
                median(first) / median(later),
                *std::max_element(first.begin(), first.end()) < 16 ? "yes" : "no");
    return 0;
}
