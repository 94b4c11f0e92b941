// Cost of a colour picker change until the window has painted it: the program's path (the
// line written, the readability check, the preview set, the marks of the setting under the
// pointer kept up to date) against the path without the readability check and the marks
// (the line written and the preview set), measured in one run, in alternating batches.
#include "Dialogs.h"
#include "DocumentCommands.h"
#include "LivePreview.h"
#include "MainWindow.h"
#include "PreviewViews.h"
#include "SettingsArea.h"
#include "SkinSession.h"
#include "Median.h"
#include "OfficeColorButton.h"
#include "PreviewBinding.h"
#include "Readability.h"
#include "SettingMarks.h"
#include "ShownMainWindow.h"
#include "SkinDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vsc;

using vsc::bench::median;
using vsc::bench::settle;
using vsc::bench::ShownMainWindow;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int batches = argc > 1 ? std::max(5, atoi(argv[1])) : 41;
    constexpr int changesPerBatch = 10;

    ShownMainWindow shown;
    MainWindow &form = shown.form;

    // Two colours per line that the preview shows differently.
    struct Case
    {
        int line;
        const char *what;
        ColorValue a, b;
    };
    const Case cases[] = {
        {20, "bar body, same pairs below 4.5:1 (2 marks)", 0x00F7DFD6, 0x00FFE8E0},
        {20, "bar body, the items' pair crossing 4.5:1 (2 marks)", 0x00F7DFD6, 0x00E0C0B0},
        {33, "hot-track colour, same pairs below 4.5:1 (4 marks)", 0x00FF7C35, 0x00FF9050},
        {33, "hot-track colour, three pairs crossing 4.5:1 (4 marks)", 0x00FF7C35, 0x00802000},
        {15, "tool panel body (1 mark over the whole panel)", 0x00F7E2CD, 0x00C0A080},
        {37, "menu selection fill (the menu drawn beside the preview)", 0x00F9A800, 0x000080FF},
    };

    std::printf("colour picker change until painted, median of %d batches of %d changes:\n",
                batches, changesPerBatch);
    // A second argument picks one case (from 1), for profiling.
    const int only = argc > 2 ? atoi(argv[2]) : 0;
    int number = 0;
    for (const Case &c : cases) {
        if (only && ++number != only)
            continue;
        OfficeColorButton *picker = form.settings().colorPicker(c.line);
        QLabel *label = form.settings().settingLabel(c.line);
        int flip = 0;

        // Without the aids: the line written and the preview set, as the handler did before.
        auto withoutAids = [&] {
            const ColorValue value = (flip++ & 1) ? c.a : c.b;
            {
                const QSignalBlocker quiet(picker);
                picker->setColor(value);
            }
            form.session().document().setLine(c.line, colorToText(value));
            form.preview().binding().applySlot(c.line);
            settle();
        };
        // The program's path, with the pointer resting on the setting's label.
        auto withAids = [&] {
            picker->setColor((flip++ & 1) ? c.a : c.b);
            settle();
        };

        std::vector<double> without, unmarked, with;
        QElapsedTimer timer;
        for (int b = 0; b < batches; ++b) {
            {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(label, &leave);
                settle();
            }
            timer.start();
            for (int i = 0; i < changesPerBatch; ++i)
                withoutAids();
            without.push_back(double(timer.nsecsElapsed()) / changesPerBatch / 1000.0);

            // The program's path with the pointer elsewhere: the readability check only.
            timer.start();
            for (int i = 0; i < changesPerBatch; ++i)
                withAids();
            unmarked.push_back(double(timer.nsecsElapsed()) / changesPerBatch / 1000.0);

            {
                QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                QApplication::sendEvent(label, &enter);
                settle();
            }
            if (form.settingMarks().markedLine() != c.line)
                std::printf("  (the marks did not follow the pointer)\n");
            timer.start();
            for (int i = 0; i < changesPerBatch; ++i)
                withAids();
            with.push_back(double(timer.nsecsElapsed()) / changesPerBatch / 1000.0);
        }
        const double w = median(without), u = median(unmarked), a = median(with);
        std::printf("  line %2d, %s:\n    without the aids %.1f us; with the readability check "
                    "%.1f us (%.2fx); with it and the marks shown %.1f us (%.2fx)\n",
                    c.line, c.what, w, u, u / w, a, a / w);
    }

    // The readability check alone, over the whole document.
    std::vector<ReadabilityFinding> findings;
    std::vector<double> check;
    QElapsedTimer timer;
    for (int b = 0; b < batches; ++b) {
        timer.start();
        for (int i = 0; i < 1000; ++i)
            collectReadabilityFindings(form.session().document(), true, findings);
        check.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::printf("readability check of a document: %.2f us (%zu pairs below 4.5:1)\n",
                median(check) / 1000.0, findings.size());
    return 0;
}
