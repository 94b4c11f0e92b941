// The window on a small screen: the recovery bar and the saved skin's preview never grow it
// past the screen's available area; the live preview and the status bar stay whole, and the
// settings give way (they scroll) only when the screen is too small for their room.
#include "RecoveryStore.h"
#include "SavedPreview.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

using namespace vsc;

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void barAndSecondPreviewStayOnTheScreen();
};

void TestScreenFit::barAndSecondPreviewStayOnTheScreen()
{
    QTemporaryDir state;
    {
        // Work left by an editor no longer running, for the bar to offer.
        RecoveryStore gone(state.path());
        Recovery work;
        work.skinFileName = "NewSkin.vrk";
        work.document = SkinDocument::defaults().toFileBytes().replace("$00F7E2CD", "255");
        work.pictureKind = "empty";
        work.written = QDateTime::currentDateTimeUtc();
        gone.save(work);
    }
    WindowFixture f;
    MainWindow &form = *f.form;
    form.unsavedWork().setStore(std::make_unique<RecoveryStore>(state.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    const QSize natural = form.frameGeometry().size();
    ClientArea &client = form.clientArea();
    QScrollArea *settings = client.settingsScroll();

    form.unsavedWork().offerLeftBehind();
    form.views().setSideBySide(true);
    QVERIFY(client.messageArea()->isVisible());
    QVERIFY(form.views().savedPreview());
    QTRY_VERIFY(available.contains(form.frameGeometry()));

    // The live and the saved preview, the status bar and the bar are whole inside the area.
    const PreviewScene &live = form.preview().scene();
    const PreviewScene &saved = form.views().savedPreview()->scene();
    const QList<QWidget *> parts = {live.groupBox(), live.labelsPanel(), saved.groupBox(), saved.labelsPanel(),
                                    client.statusBar(), client.messageArea()};
    for (const QWidget *part : parts)
        QVERIFY2(client.rect().contains(part->geometry()), qPrintable(part->objectName()));
    QVERIFY(saved.groupBox()->geometry().right() < live.groupBox()->geometry().left());
    QVERIFY(settings->geometry().right() < saved.groupBox()->geometry().left());
    QVERIFY(!settings->geometry().intersects(client.messageArea()->geometry()));

    // The settings scroll exactly where the screen has no room for all of them.
    const int bar = client.messageArea()->height();
    const int secondPreview = saved.groupBox()->width() + 8;
    const bool roomForAll = natural.width() + secondPreview <= available.width()
                            && natural.height() + bar <= available.height();
    QCOMPARE(settings->horizontalScrollBar()->maximum() > 0 || settings->verticalScrollBar()->maximum() > 0,
             !roomForAll);

    // Both gone: the window is as it started.
    form.views().setSideBySide(false);
    form.unsavedWork().passOffered();
    QVERIFY(!client.messageArea()->isVisible());
    QTRY_COMPARE(form.frameGeometry().size(), natural);
    QCOMPARE(settings->verticalScrollBar()->maximum(), 0);
    QCOMPARE(settings->horizontalScrollBar()->maximum(), 0);
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
