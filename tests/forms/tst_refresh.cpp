// The preview follows the document: every writer's change reaches it at once, through the
// session's one change signal, and no timer runs for it. UpdateTimer wakes only when the
// desktop or the window gives the preview other fonts, and sleeps once the skin's are back.
#include "FakeDialogs.h"
#include "FontComboBox.h"
#include "MainWindow.h"
#include "NavPaneToolPanel.h"
#include "OfficeColorButton.h"
#include "PreviewScene.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "SkinSession.h"
#include "WindowFixture.h"
#include "XPBar.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vsc;
using FT = PreviewScene::FontTarget;

namespace {

// A skin unlike the defaults in every colour and in two faces that no machine has.
QByteArray otherSkin(int badLine = -1)
{
    QByteArray out = "Other\r\n";
    for (int line = 1; line <= 44; ++line)
        out += (line == badLine ? QByteArray("abc") : QByteArray::number(line * 4099)) + "\r\n";
    for (int line = 45; line < SkinLineCount; ++line) {
        const char *face = line == 51 ? "Vorim Panel Face" : line == 57 ? "Vorim Caption Face" : "Tahoma";
        out += QByteArray(face) + "\r\n";
    }
    return out;
}

// What the refresh can reach: every font, and the colours of the tool panel and the bars.
QStringList previewState(const PreviewScene &scene)
{
    QStringList s;
    for (int t = 0; t < PreviewScene::FontTargetCount; ++t)
        s << scene.fontFace(FT(t)) + "/" + QString::number(scene.fontColor(FT(t)));
    for (int role = 0; role < NavPaneToolPanel::ColorCount; ++role)
        s << QString::number(scene.toolPanel()->color(NavPaneToolPanel::ColorRole(role)));
    for (int role = 0; role < 10; ++role) {
        s << QString::number(scene.bar1()->color(XPBar::ColorRole(role)))
          << QString::number(scene.bar2()->color(XPBar::ColorRole(role)));
    }
    return s;
}

struct Fixture : WindowFixture
{
    QTemporaryDir files;
    QString skinPath;

    explicit Fixture(const QByteArray &skin = otherSkin())
    {
        skinPath = files.filePath("other.vrk");
        writeBytes(skinPath, skin);
    }
    QTimer *timer() const { return form->preview().updateTimer(); }
    PreviewScene &scene() const { return form->preview().scene(); }
    FontComboBox *fontPickerOf(int line) const
    {
        return form->findChild<FontComboBox *>(QString::fromUtf8(skinSlot(line).picker));
    }
    // Waits until the refresh sleeps; false if it never does (a minute is never).
    bool settles() const
    {
        return QTest::qWaitFor([this] { return !timer()->isActive(); }, 60000);
    }
    // Runs what is already due (posted events, timers that have expired), so that what
    // should not happen had its chance.
    static void runWhatIsDue()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

enum class Writer {
    ColourPicker, ColourLine, PanelFontLine, PanelFontPicker, SkinName, New, OpenSameFile,
    OpenOtherFile
};

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestRefresh : public QObject
{
    Q_OBJECT

private slots:
    void openShowsTheSkinAtOnce();
    void everyWriterReachesThePreviewAtOnce_data();
    void everyWriterReachesThePreviewAtOnce();
    void failingLineReportedOnceAndTheRestShown();
    void fontChangeOutsideTheSkinWakesTheRefresh_data();
    void fontChangeOutsideTheSkinWakesTheRefresh();
};

void TestRefresh::openShowsTheSkinAtOnce()
{
    Fixture f;
    QSignalSpy ticks(f.timer(), &QTimer::timeout);
    f.form->documentCommands().openSkinFile(f.skinPath);
    // The faces, and the labels inside the tool panel that follow its new face and then take
    // line 45's, all before Open returns.
    QCOMPARE(f.scene().fontFace(FT::ToolPanel), QString("Vorim Panel Face"));
    QCOMPARE(f.scene().fontFace(FT::Label58), QString("Vorim Caption Face"));
    QCOMPARE(f.scene().fontFace(FT::Label55), QString("Tahoma"));
    QCOMPARE(f.scene().fontFace(FT::Label56), QString("Tahoma"));

    // Settled: another pass would change nothing.
    const QStringList settled = previewState(f.scene());
    QVERIFY(!f.form->preview().refresh());
    QCOMPARE(previewState(f.scene()), settled);
    Fixture::runWhatIsDue();
    QCOMPARE(ticks.count(), 0);
    QVERIFY(f.dialogs.errors.isEmpty());
    // Nothing in the window keeps a timer running.
    for (const QTimer *timer : f.form->findChildren<QTimer *>())
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
}

void TestRefresh::everyWriterReachesThePreviewAtOnce_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::newRow("colour picker") << Writer::ColourPicker;
    QTest::newRow("colour line written directly") << Writer::ColourLine;
    QTest::newRow("tool panel face written directly") << Writer::PanelFontLine;
    QTest::newRow("tool panel font picker") << Writer::PanelFontPicker;
    QTest::newRow("skin name, as the package build writes it") << Writer::SkinName;
    QTest::newRow("New") << Writer::New;
    QTest::newRow("Open of the same file") << Writer::OpenSameFile;
    QTest::newRow("Open of another file") << Writer::OpenOtherFile;
}

void TestRefresh::everyWriterReachesThePreviewAtOnce()
{
    QFETCH(Writer, writer);
    Fixture f;
    f.form->documentCommands().openSkinFile(f.skinPath);
    const QStringList before = previewState(f.scene());
    QSignalSpy changes(&f.form->session(), &SkinSession::documentChanged);

    switch (writer) {
    case Writer::ColourPicker:
        f.form->settings().colorPicker(15)->setColor(0x00FF00);
        break;
    case Writer::ColourLine:
        f.form->session().document().setLine(15, u"65280");
        break;
    case Writer::PanelFontLine:
        f.form->session().document().setLine(51, u"Vorim Other Face");
        break;
    case Writer::PanelFontPicker:
        emit f.fontPickerOf(51)->fontPicked(QStringLiteral("Vorim Other Face"));
        break;
    case Writer::SkinName:
        f.form->session().document().setLine(0, u"Renamed");
        break;
    case Writer::New:
        f.form->documentCommands().newSkin();
        break;
    case Writer::OpenSameFile:
        f.form->documentCommands().openSkinFile(f.skinPath);
        break;
    case Writer::OpenOtherFile: {
        const QString path = f.files.filePath("green.vrk");
        QVERIFY(writeBytes(path, otherSkin().replace("Vorim Panel Face", "Vorim Other Face")
                                     .replace("\r\n61485\r\n", "\r\n65280\r\n")));
        f.form->documentCommands().openSkinFile(path);
        break;
    }
    }
    // One change, followed at once: no timer is woken for it.
    QCOMPARE(changes.count(), 1);
    QVERIFY(!f.timer()->isActive());

    switch (writer) {
    case Writer::ColourPicker:
    case Writer::ColourLine:
        QCOMPARE(f.scene().toolPanel()->color(NavPaneToolPanel::ColorRole::ToolPanelColorFrom), 0x00FF00);
        break;
    case Writer::PanelFontLine:
    case Writer::PanelFontPicker:
    case Writer::OpenOtherFile:
        QCOMPARE(f.scene().fontFace(FT::ToolPanel), QString("Vorim Other Face"));
        QCOMPARE(f.scene().fontFace(FT::Label55), QString("Tahoma"));
        break;
    case Writer::New:
        QCOMPARE(f.scene().fontFace(FT::ToolPanel), QString("Tahoma"));
        QCOMPARE(f.scene().fontFace(FT::Label58), QString("Tahoma"));
        break;
    case Writer::SkinName:
    case Writer::OpenSameFile:
        QCOMPARE(previewState(f.scene()), before);
        break;
    }
    // And settled: a pass over every line changes nothing more.
    const QStringList settled = previewState(f.scene());
    QVERIFY(!f.form->preview().refresh());
    QCOMPARE(previewState(f.scene()), settled);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TestRefresh::failingLineReportedOnceAndTheRestShown()
{
    Fixture f(otherSkin(20));
    f.form->documentCommands().openSkinFile(f.skinPath);
    QCOMPARE(f.dialogs.errors, QStringList{"'abc' is not a valid integer value."});
    // Line 20 keeps its parts as they were; every other line is shown.
    QCOMPARE(f.scene().bar1()->color(XPBar::ColorRole(1)), parseColor(SkinDocument::defaults().line(20)));
    QCOMPARE(f.scene().bar1()->color(XPBar::ColorRole(2)), 21 * 4099);
    QCOMPARE(f.scene().fontFace(FT::ToolPanel), QString("Vorim Panel Face"));

    // Another line changed: the failing one is not said again.
    f.form->settings().colorPicker(15)->setColor(0x00FF00);
    f.form->session().document().setLine(19, u"77");
    QCOMPARE(f.dialogs.errors.size(), 1);

    f.form->session().document().setLine(20, u"oops");
    QCOMPARE(f.dialogs.errors, (QStringList{"'abc' is not a valid integer value.",
                                            "'oops' is not a valid integer value."}));
    f.form->session().document().setLine(19, u"78");
    QCOMPARE(f.dialogs.errors.size(), 2);

    // Fixed in its picker, then broken again with the same text: said again.
    f.form->settings().colorPicker(20)->setColor(0x00FF00);
    QCOMPARE(f.scene().bar1()->color(XPBar::ColorRole(1)), 0x00FF00);
    QCOMPARE(f.dialogs.errors.size(), 2);
    f.form->session().document().setLine(20, u"oops");
    QCOMPARE(f.dialogs.errors.size(), 3);
    QCOMPARE(f.dialogs.errors.back(), QString("'oops' is not a valid integer value."));
    // Open of the same file says it again: it is a skin put in place.
    f.form->documentCommands().openSkinFile(f.skinPath);
    QCOMPARE(f.dialogs.errors.size(), 4);
}

void TestRefresh::fontChangeOutsideTheSkinWakesTheRefresh_data()
{
    QTest::addColumn<bool>("desktop");   // else the window's own font
    QTest::newRow("desktop font") << true;
    QTest::newRow("window font") << false;
}

// The preview's status bar follows the desktop's font and its scroll box the window's (while
// line 50 names the face it already shows). When either changes, the refresh wakes and puts
// the skin's faces back.
void TestRefresh::fontChangeOutsideTheSkinWakesTheRefresh()
{
    QFETCH(bool, desktop);
    const QFont appFont = QApplication::font();
    Fixture f(otherSkin().replace("\r\nTahoma\r\nVorim Panel Face", "\r\nMS Sans Serif\r\nVorim Panel Face"));
    f.form->documentCommands().openSkinFile(f.skinPath);
    const QStringList settled = previewState(f.scene());
    const FT target = desktop ? FT::StatusBar2 : FT::ScrollBox;
    const QString skinFace = desktop ? QStringLiteral("Tahoma") : QStringLiteral("MS Sans Serif");
    QCOMPARE(f.scene().fontFace(target), skinFace);
    QSignalSpy ticks(f.timer(), &QTimer::timeout);

    QFont changed(QStringLiteral("Vorim Outside Face"));
    changed.setPointSize(11);
    if (desktop) {
        QApplication::setFont(changed);
        // A running application tells every widget; a test runs none.
        QList<QWidget *> widgets = f.form->findChildren<QWidget *>();
        widgets << f.form.get();
        for (QWidget *widget : widgets) {
            QEvent event(QEvent::ApplicationFontChange);
            QApplication::sendEvent(widget, &event);
        }
    } else {
        f.form->setFont(changed);
    }
    const QString followed = f.scene().fontFace(target);
    const bool woken = f.timer()->isActive();
    const bool settledAgain = f.settles();
    const QString shownAfter = f.scene().fontFace(target);
    const QStringList stateAfter = previewState(f.scene());
    QApplication::setFont(appFont);

    QCOMPARE(followed, QString("Vorim Outside Face"));
    QVERIFY(woken);
    QVERIFY(settledAgain);
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(shownAfter, skinFace);
    QCOMPARE(stateAfter, settled);
}

QTEST_MAIN(TestRefresh)
#include "tst_refresh.moc"
