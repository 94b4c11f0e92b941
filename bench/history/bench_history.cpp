// What the undo history adds to an edit: a history write against the bare line write it wraps,
// on a usual skin and on a 50 MB one, measured side by side in one run; and a picker change,
// an undo and a redo in the main window.
#include "Dialogs.h"
#include "EditHistory.h"
#include "DocumentCommands.h"
#include "LivePreview.h"
#include "MainWindow.h"
#include "PreviewViews.h"
#include "SettingsArea.h"
#include "SkinSession.h"
#include "Median.h"
#include "NoDialogs.h"
#include "OfficeColorButton.h"
#include "SkinDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using vsc::bench::median;
using vsc::bench::NoDialogs;

namespace {

const QString kTexts[2] = {QStringLiteral("255"), QStringLiteral("16711680")};

// Microseconds per write of line 15, alternating two colours: with the history, and bare.
// Rounds of the two alternate so that the machine's load falls on both alike.
void compareWrites(const char *what, const vsc::SkinDocument &start)
{
    constexpr int Writes = 20000;
    std::vector<double> withHistory;
    std::vector<double> bare;
    for (int round = 0; round < 7; ++round) {
        vsc::SkinDocument doc = start;
        vsc::EditHistory history;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Writes; ++i)
            history.write(doc, {15}, kTexts[i & 1]);
        withHistory.push_back(double(timer.nsecsElapsed()) / Writes / 1000.0);

        vsc::SkinDocument plain = start;
        timer.restart();
        for (int i = 0; i < Writes; ++i)
            plain.setLine(15, kTexts[i & 1]);
        bare.push_back(double(timer.nsecsElapsed()) / Writes / 1000.0);
    }
    const double h = median(withHistory);
    const double b = median(bare);
    std::printf("%s: history write %.3f us, bare line write %.3f us (%.2fx, %.3f us more)\n", what, h, b, h / b,
                h - b);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    compareWrites("usual skin (59 lines)", vsc::SkinDocument::defaults());
    vsc::SkinDocument big = vsc::SkinDocument::defaults();
    big.setLine(0, QString(50 * 1024 * 1024, QLatin1Char('n')));
    compareWrites("skin with a 50 MB name line", big);

    QTemporaryDir exeDir;
    NoDialogs dialogs;
    vsc::MainWindow form(dialogs, exeDir.path() + QLatin1Char('/'));
    vsc::OfficeColorButton *picker = form.settings().colorPicker(15);
    constexpr int Changes = 5000;
    std::vector<double> change;
    std::vector<double> undoRedo;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Changes; ++i)
            picker->setColor(i & 1 ? 0xFF : 0xFF00);
        change.push_back(double(timer.nsecsElapsed()) / Changes / 1000.0);
        timer.restart();
        for (int i = 0; i < Changes; ++i) {
            form.session().undo();
            form.session().redo();
        }
        undoRedo.push_back(double(timer.nsecsElapsed()) / Changes / 1000.0);
    }
    std::printf("main window: picker change %.2f us, undo and redo %.2f us; %d steps kept\n", median(change),
                median(undoRedo), form.session().history().undoCount());
    return 0;
}
