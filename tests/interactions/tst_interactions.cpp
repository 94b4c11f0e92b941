/*
 * Tests that clicks on the preview's elements flash the matching settings label one flash at a
 * time, that a secondary click on a hot spot opens the popup menu without flashing, and that the
 * roll-image and item-frame options reach the bars. Each test builds a fresh Preview: a window
 * holding a PreviewScene, one label per skin line built from skinSlot data, and a
 * PreviewInteractions that finds labels by line and reports each flash through flashStarted. The
 * sleeper is swapped for a no-op so flashes end at once, unless a test installs its own to look at
 * the label mid-flash or to really wait. Clicks go to the child widget under the point, because
 * the hot spots are widgets lying over the elements.
 */
#include "NavPaneToolPanel.h"
#include "PreviewInteractions.h"
#include "PreviewScene.h"
#include "XPPopupMenu.h"
#include "SkinSlots.h"
#include "XPBar.h"
#include "XPContainer.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace vsc;

namespace {

// The preview with one settings label a colour line, as the main window has them.
struct Preview
{
    // Parent of the scene and of every label; its fixed size keeps the element positions that the
    // test points rely on.
    QWidget window;
    std::unique_ptr<PreviewScene> scene;
    std::map<int, QLabel *> labels;
    std::unique_ptr<PreviewInteractions> interactions;
    // Object names of the flashed labels in the order their flashes started; tests compare it to
    // the expected names.
    QStringList flashed;

    Preview()
    {
        window.resize(1027, 722);
        scene = std::make_unique<PreviewScene>(&window);
        // Labels are placed 14 px apart from y 24 so none overlaps another; the object name from
        // labelName is what the tests compare against.
        for (int line = 1; line <= 44; ++line) {
            auto *label = new QLabel(QString::fromUtf8(skinSlot(line).label), &window);
            label->setObjectName(QString::fromUtf8(skinSlot(line).labelName));
            label->move(10, 10 + line * 14);
            labels[line] = label;
        }
        // count is checked first because operator[] on a missing line would insert a null entry; a
        // line without a label gives nullptr.
        interactions = std::make_unique<PreviewInteractions>(
            *scene, [this](int line) { return labels.count(line) ? labels[line] : nullptr; });
        // With a sleeper that returns at once, each flash's pause takes no time and a click's
        // flash has ended when the click returns.
        interactions->setSleeper([](int) {});
        QObject::connect(interactions.get(), &PreviewInteractions::flashStarted,
                         [this](QLabel *label) { flashed << label->objectName(); });
        // Shown so that childAt and the mouse clicks act on visible, laid-out widgets.
        window.show();
    }

    // Searches the whole window tree by object name and gives null when nothing has that name.
    QWidget *element(const QString &name) const { return window.findChild<QWidget *>(name); }
};

// Notes whether a label was painted in the flash's look, red and bold.
class PaintWatcher : public QObject
{
public:
    // Installs itself as the label's event filter at construction, so paints before that are not
    // seen.
    explicit PaintWatcher(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    bool redAndBold = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The flag is set only when a Paint event arrives while the label is red and bold, and
        // once set it stays set.
        if (watched == m_label && event->type() == QEvent::Paint
            && m_label->palette().color(QPalette::WindowText) == QColor(Qt::red) && m_label->font().bold())
            redAndBold = true;
        // Returning false lets the paint go through to the label.
        return false;
    }

private:
    QLabel *m_label;
};

// A click as the user makes it: on whatever widget lies at that point of the element.
void clickAt(QWidget *element, const QPoint &point)
{
    // childAt gives the deepest visible child at the point, so a hot spot over the element
    // receives the click; with nothing there the element itself does. For a child at (50, 10) and
    // the point (60, 19), mapFrom gives (10, 9).
    QWidget *target = element->childAt(point);
    if (!target)
        target = element;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(element, point));
}

} // namespace

class TestInteractions : public QObject
{
    Q_OBJECT

private slots:
    void clickFlashesLabel_data();
    void clickFlashesLabel();
    void flashLook();
    void quickClicksFlashOneAfterTheOther();
    void firstBarNeverReactsItself();
    void secondaryClickThroughHotSpotsOpensMenu_data();
    void secondaryClickThroughHotSpotsOpensMenu();
    void rollImagesOption();
    void itemFrameOption();
};

// Each row names an element by object name, a point in its coordinates and the label expected to
// flash.
void TestInteractions::clickFlashesLabel_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("label");   // empty: nothing flashes

    QTest::newRow("caption Документ") << "JvXPBar1" << QPoint(60, 19) << "Label41";
    QTest::newRow("header left half") << "JvXPBar1" << QPoint(20, 10) << "Label28";
    QTest::newRow("roll button") << "JvXPBar1" << QPoint(212, 19) << "Label29";
    QTest::newRow("header right half") << "JvXPBar1" << QPoint(150, 30) << "Label29";
    QTest::newRow("item Создать") << "JvXPBar1" << QPoint(20, 48) << "Label32";
    QTest::newRow("item Открыть") << "JvXPBar1" << QPoint(20, 70) << "Label32";
    QTest::newRow("item Сохранить") << "JvXPBar1" << QPoint(20, 88) << "Label32";
    QTest::newRow("item Распечатать") << "JvXPBar1" << QPoint(20, 110) << "Label32";
    QTest::newRow("item Свойства") << "JvXPBar1" << QPoint(20, 128) << "Label32";
    QTest::newRow("bar body") << "JvXPBar1" << QPoint(170, 100) << "Label20";
    QTest::newRow("panel caption") << "JvNavPaneToolPanel1" << QPoint(50, 14) << "Label46";
    // The grabber and the second bar's item are rows where nothing must flash.
    QTest::newRow("panel grabber") << "JvNavPaneToolPanel1" << QPoint(4, 14) << "";
    QTest::newRow("header top strip") << "JvNavPaneToolPanel1" << QPoint(200, 2) << "Label41";
    QTest::newRow("header bottom strip") << "JvNavPaneToolPanel1" << QPoint(200, 24) << "Label41";
    QTest::newRow("band above the bars") << "JvNavPaneToolPanel1" << QPoint(100, 33) << "Label15";
    QTest::newRow("empty lower body") << "JvNavPaneToolPanel1" << QPoint(40, 400) << "Label16";
    QTest::newRow("mini-panel strip") << "cntHeader" << QPoint(60, 7) << "Label44";
    QTest::newRow("second bar item") << "JvXPBar2" << QPoint(40, 70) << "";
}

void TestInteractions::clickFlashesLabel()
{
    QFETCH(QString, element);
    QFETCH(QPoint, point);
    QFETCH(QString, label);
    Preview p;
    clickAt(p.element(element), point);
    // Exactly one flash of the expected label, or none at all.
    QCOMPARE(p.flashed, label.isEmpty() ? QStringList() : QStringList{label});
}

void TestInteractions::flashLook()
{
    Preview p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    QLabel *target = p.labels[41];
    const int regularWidth = target->width();
    PaintWatcher painted(target);
    bool redAndBold = false;
    bool paintedRedAndBold = false;
    int flashWidth = 0;
    // The sleeper runs in the middle of the flash with the pause length, so what it records is the
    // label's state while flashed.
    p.interactions->setSleeper([&](int ms) {
        QCOMPARE(ms, 500);
        redAndBold = target->palette().color(QPalette::WindowText) == QColor(Qt::red) && target->font().bold();
        // Nothing is painted during the pause: the flash must already be on the screen.
        paintedRedAndBold = painted.redAndBold;
        flashWidth = target->width();
    });
    // The sample labels on the tool panel act as hot spots too.
    for (const char *name : {"Label55", "Label56"}) {
        QWidget *sample = p.element(name);
        QVERIFY(sample);
        // Clicked at each sample's centre, in its own coordinates.
        QTest::mouseClick(sample, Qt::LeftButton, {}, sample->rect().center());
    }
    // Both sample labels lead to the same label, flashed once per click.
    QCOMPARE(p.flashed, (QStringList{"Label46", "Label46"}));

    p.interactions->locateSetting(41);
    QVERIFY(redAndBold);
    QVERIFY(paintedRedAndBold);
    // While flashed the label must be wider than at rest.
    QVERIFY(flashWidth > regularWidth);
    // After the pause the label is back to black, regular weight and its former width.
    QCOMPARE(target->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(!target->font().bold());
    QCOMPARE(target->width(), regularWidth);
}

void TestInteractions::quickClicksFlashOneAfterTheOther()
{
    Preview p;
    // A sleeper that really blocks, so the timings below measure the 500 ms pause.
    p.interactions->setSleeper([](int ms) { QThread::msleep(ulong(ms)); });
    QElapsedTimer clock;
    clock.start();
    QList<qint64> started;
    QList<qint64> ended;
    connect(p.interactions.get(), &PreviewInteractions::flashStarted, [&] { started << clock.elapsed(); });
    connect(p.interactions.get(), &PreviewInteractions::flashEnded, [&] { ended << clock.elapsed(); });

    // Two clicks queued before the first is handled, as quick clicks are during a flash.
    auto post = [](QWidget *w, const QPoint &pos) {
        // A press and then a release are posted, not sent, so both clicks wait in the queue until
        // the event loop runs.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(w, new QMouseEvent(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                                                           type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                           Qt::NoModifier));
        }
    };
    QWidget *bar = p.element("JvXPBar1");
    // Each point is turned into the coordinates of the child under it, as clickAt does.
    post(bar->childAt(QPoint(60, 19)), bar->childAt(QPoint(60, 19))->mapFrom(bar, QPoint(60, 19)));
    post(bar->childAt(QPoint(170, 100)), bar->childAt(QPoint(170, 100))->mapFrom(bar, QPoint(170, 100)));
    // QTRY_COMPARE runs the event loop, which delivers the posted clicks in order.
    QTRY_COMPARE(p.flashed.size(), 2);
    QTRY_COMPARE(ended.size(), 2);
    QCOMPARE(p.flashed, (QStringList{"Label41", "Label20"}));
    // The second flash starts no earlier than the first ends: flashes never overlap.
    QVERIFY(started[1] >= ended[0]);
    // The first flash lasted at least its 500 ms pause.
    QVERIFY(ended[0] - started[0] >= 500);
}

void TestInteractions::firstBarNeverReactsItself()
{
    Preview p;
    auto *bar1 = p.scene->bar1();
    const int height = bar1->height();
    // This click lands on the hot spot over the first bar's roll button, not on the button.
    clickAt(bar1, QPoint(212, 19));   // the roll button
    // The second bar, clicked after it, rolls up; by the time it is done the first would
    // have been too.
    auto *bar2 = p.scene->bar2();
    // The second bar has no hot spot at this point of its header, so clicks there reach the bar.
    QVERIFY(!bar2->childAt(QPoint(20, 18)));
    QTest::mouseClick(bar2, Qt::LeftButton, {}, QPoint(212, 19));
    // QTRY because the collapse finishes over later event-loop runs; a collapsed bar ends 35 px
    // high.
    QTRY_VERIFY(bar2->isCollapsed());
    QTRY_COMPARE(bar2->height(), 35);
    // Checked after the second bar is done, so any roll of the first bar would have finished too.
    QVERIFY(!bar1->isCollapsed());
    QCOMPARE(bar1->height(), height);

    // Over the whole first bar some hot spot lies.
    for (int y = 0; y < bar1->height(); y += 7) {
        for (int x = 0; x < bar1->width(); x += 7)
            QVERIFY2(bar1->childAt(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
    }
}

void TestInteractions::secondaryClickThroughHotSpotsOpensMenu_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("first bar's body") << "JvXPBar1" << QPoint(170, 100);
    QTest::newRow("first bar's caption") << "JvXPBar1" << QPoint(60, 19);
    QTest::newRow("panel caption") << "JvNavPaneToolPanel1" << QPoint(50, 14);
    QTest::newRow("band above the bars") << "JvNavPaneToolPanel1" << QPoint(100, 33);
}

void TestInteractions::secondaryClickThroughHotSpotsOpensMenu()
{
    QFETCH(QString, element);
    QFETCH(QPoint, point);
    Preview p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    QWidget *host = p.element(element);
    QWidget *spot = host->childAt(point);
    QVERIFY(spot);
    const QPoint local = spot->mapFrom(host, point);
    // A context menu event with the Mouse reason, sent straight to the hot spot at the point's
    // local and global positions.
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, spot->mapToGlobal(local));
    QApplication::sendEvent(spot, &event);
    // The popup may show after the event returns, hence QTRY.
    QTRY_VERIFY(p.scene->popupMenu()->isVisible());
    // Hidden so the popup does not stay open after the test.
    p.scene->popupMenu()->hide();
    // A secondary click must not flash any label.
    QVERIFY(p.flashed.isEmpty());
}

void TestInteractions::rollImagesOption()
{
    Preview p;
    QVERIFY(p.scene->bar1()->hasRollImages());
    QVERIFY(p.scene->bar2()->hasRollImages());
    // One call switches the roll images of both bars, off and then on again.
    p.interactions->setRollImagesShown(false);
    QVERIFY(!p.scene->bar1()->hasRollImages());
    QVERIFY(!p.scene->bar2()->hasRollImages());
    p.interactions->setRollImagesShown(true);
    QVERIFY(p.scene->bar1()->hasRollImages());
    QVERIFY(p.scene->bar2()->hasRollImages());
}

void TestInteractions::itemFrameOption()
{
    Preview p;
    QVERIFY(!p.scene->bar2()->showItemFrame());
    // The option reaches only the second bar; the first bar's frame stays off.
    p.interactions->setItemFrameShown(true);
    QVERIFY(p.scene->bar2()->showItemFrame());
    QVERIFY(!p.scene->bar1()->showItemFrame());
    p.interactions->setItemFrameShown(false);
    QVERIFY(!p.scene->bar2()->showItemFrame());
}

QTEST_MAIN(TestInteractions)
#include "tst_interactions.moc"
