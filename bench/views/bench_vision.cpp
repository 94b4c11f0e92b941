// Cost of a colour picker change until the window has painted it, with the preview shown as a
// reader with a colour-vision deficiency sees it, against the same change with normal vision,
// measured in one run, in alternating batches; the goal is no more than 1.5 times.
#include "DocumentCommands.h"
#include "LivePreview.h"
#include "PictureVision.h"
#include "MainWindow.h"
#include "PreviewViews.h"
#include "SettingsArea.h"
#include "SkinSession.h"
#include "Median.h"
#include "OfficeColorButton.h"
#include "ShownMainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vsc;

using vsc::bench::median;
using vsc::bench::settle;
using vsc::bench::ShownMainWindow;

int main(int argc, char *argv[])
{
    // Qt is pointed at its offscreen platform only when the environment names none, so the bench
    // runs without a display, while a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument sets the batch count, but never below 5: "3" gives 5, a non-numeric
    // argument gives atoi's 0 and so 5, and no argument gives 41.
    const int batches = argc > 1 ? std::max(5, atoi(argv[1])) : 41;
    constexpr int changesPerBatch = 10;

    ShownMainWindow shown;
    MainWindow &form = shown.form;

    struct Case
    {
        int line;
        const char *what;
        ColorValue a, b;
    };
    const Case cases[] = {
        {20, "bar body", 0x00F7DFD6, 0x00FFE8E0},
        {15, "tool panel body", 0x00F7E2CD, 0x00C0A080},
        {29, "bottom header", 0x00FF7C35, 0x00802000},
    };
    // Each case is measured under each of these visions, so the loops print 3 × 2 = 6 result
    // lines.
    const Vision visions[] = {Vision::Deuteranopia, Vision::Achromatopsia};

    std::printf("colour picker change until painted, median of %d batches of %d changes:\n",
                batches, changesPerBatch);
    for (const Case &c : cases) {
        OfficeColorButton *picker = form.settings().colorPicker(c.line);
        // The flip count is shared by all of a case's batches; the first change sets b, the next
        // sets a, and so on, so from then on every change sets the colour other than the one
        // before.
        int flip = 0;
        auto change = [&] {
            picker->setColor((flip++ & 1) ? c.a : c.b);
            // The settle() call belongs to each change, so the time counted runs until settle()
            // returns, not just to the setter.
            settle();
        };
        for (Vision vision : visions) {
            std::vector<double> normal, seen;
            QElapsedTimer timer;
            // Normal and deficient-vision batches take turns inside one loop, so a slow spell of
            // the machine falls on both series rather than on one.
            for (int b = 0; b < batches; ++b) {
                form.views().setVision(Vision::Normal);
                // The vision switch is settled before the timer starts, so its cost stays out of
                // the normal batch's time.
                settle();
                timer.start();
                for (int i = 0; i < changesPerBatch; ++i)
                    change();
                // Nanoseconds are divided by the ten changes and then by 1000: 2,500,000 ns for a
                // batch gives 250.0 us per change.
                normal.push_back(double(timer.nsecsElapsed()) / changesPerBatch / 1000.0);

                form.views().setVision(vision);
                settle();
                timer.start();
                for (int i = 0; i < changesPerBatch; ++i)
                    change();
                seen.push_back(double(timer.nsecsElapsed()) / changesPerBatch / 1000.0);
            }
            // Medians keep single outlier batches from moving the result; with n = 200 and s = 260
            // the ratio printed is 1.30x.
            const double n = median(normal), s = median(seen);
            std::printf("  line %2d, %s: normal vision %.1f us; %s %.1f us (%.2fx, goal at most 1.5x)\n", c.line,
                        c.what, n, qPrintable(visionName(vision)), s, s / n);
        }
    }

    // The simulation alone, over a picture of the preview's size.
    const QSize previewSize(233, 689);
    QImage picture(previewSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> whole;
    QElapsedTimer timer;
    for (int b = 0; b < batches; ++b) {
        // The picture is refilled before every batch, so each timing starts from the same pixels
        // whatever the previous simulation left in it.
        picture.fill(QColor(0xCD, 0xE2, 0xF7));
        // Every seventh row gets a pattern so the picture is not one flat colour; x stays below
        // 233 and fits a channel, while y, up to 688, is masked to 0..255.
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, y & 0xFF, (x * y) & 0xFF));
        timer.start();
        simulateVision(Vision::Deuteranopia, picture);
        // This series records the time of one whole picture, with no division by a count.
        whole.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::printf("simulation of a %dx%d picture: %.1f us\n", previewSize.width(), previewSize.height(),
                median(whole));
    return 0;
}
