/*
 * Tests installQtTranslations: for each locale it checks whether a Qt translator is put on the
 * application and what Qt's own file dialog and message box then show. It also checks that the
 * main window's own texts are unchanged by that translator, and, in a run driven by the
 * environment, that the system locale is followed. cleanup deletes every QTranslator child of the
 * application after each test function and data row, so every row starts with none installed; the
 * count checked in dialogsSpeakTheLocalesLanguage depends on that.
 */
#include "FakeDialogs.h"
#include "WindowFixture.h"
#include "QtTranslations.h"

#include <QAction>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace vsc;

namespace {

// Finds a label by its object name inside the widget-based file dialog. When it is absent, a
// marker naming it is returned, so a failing compare shows "<no lookInLabel>" rather than an empty
// string.
QString labelText(const QFileDialog &dialog, const char *name)
{
    const auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// findChildren searches all descendants, not just direct children; buttons without text are left
// out of the list.
QStringList buttonTexts(const QWidget &widget)
{
    QStringList texts;
    for (const QAbstractButton *button : widget.findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            texts << button->text();
    return texts;
}

// Every text the main window shows of its own: captions, menu items with their shortcuts,
// labels and group titles.
QStringList ownTexts(const QWidget &window)
{
    QStringList texts{window.windowTitle()};
    for (const QAction *action : window.findChildren<QAction *>())
        texts << action->text() + QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    for (const QGroupBox *group : window.findChildren<QGroupBox *>())
        texts << group->title();
    // Button captions come last; the order follows findChildren, so two windows built the same way
    // give lists that QCOMPARE can match entry for entry.
    return texts + buttonTexts(window);
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void dialogsSpeakTheLocalesLanguage_data();
    void dialogsSpeakTheLocalesLanguage();
    void programTextsStayAsTheyAre();
    void followsTheDesktopsLanguage();
};

void TestQtTranslations::cleanup()
{
    // A translator leaves the application when it is deleted.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
}

// Russian under Ukraine must still install a translator, so the choice goes by language, not
// country; English, C and Swahili expect none and Qt's built-in English texts.
void TestQtTranslations::dialogsSpeakTheLocalesLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("fileTypes");
    QTest::addColumn<QString>("cancel");

    QTest::newRow("Russian, Russia") << QLocale(QLocale::Russian, QLocale::Russia) << true
                                     << "Перейти к:" << "Типы файлов:" << "Отмена";
    QTest::newRow("Russian, Ukraine") << QLocale(QLocale::Russian, QLocale::Ukraine) << true
                                      << "Перейти к:" << "Типы файлов:" << "Отмена";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true
                            << "Suchen in:" << "Dateien des Typs:" << "Abbrechen";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false
                             << "Look in:" << "Files of type:" << "Cancel";
    QTest::newRow("C") << QLocale::c() << false << "Look in:" << "Files of type:" << "Cancel";
    QTest::newRow("a language Qt is not translated to")
        << QLocale(QLocale::Swahili, QLocale::Kenya) << false << "Look in:" << "Files of type:" << "Cancel";
}

// Qt's file dialog and a message box's buttons, as the Open dialog and the boxes show them.
void TestQtTranslations::dialogsSpeakTheLocalesLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, installed);
    QFETCH(QString, lookIn);
    QFETCH(QString, fileTypes);
    QFETCH(QString, cancel);

    // The return value says whether a translator was installed; exactly one must then be a child
    // of the application, which holds only because cleanup removed the last row's.
    QCOMPARE(installQtTranslations(locale), installed);
    QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), installed ? 1 : 0);

    QFileDialog dialog;
    // Forces Qt's widget dialog so its labels and buttons exist as child widgets to inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(labelText(dialog, "lookInLabel"), lookIn);
    QCOMPARE(labelText(dialog, "fileTypeLabel"), fileTypes);
    // The dialog has other buttons too, so only membership is checked; on failure every button
    // text found is printed.
    QVERIFY2(buttonTexts(dialog).contains(cancel), qPrintable(buttonTexts(dialog).join(", ")));

    QMessageBox box(QMessageBox::Question, QStringLiteral("Vorim Skin Creator"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    // "OK" stays as it is in every row, Russian and German included.
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

void TestQtTranslations::programTextsStayAsTheyAre()
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    // The window is built with an empty temporary folder, given with a trailing slash, as its
    // executable's folder, before any translator exists; its own texts are already Russian.
    const QStringList english = ownTexts(MainWindow(dialogs, exeDir.path() + "/"));
    QVERIFY(english.contains(QStringLiteral("Открыть\tCtrl+O")));

    QVERIFY(installQtTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
    // A fresh window after installing the Russian Qt translation must give the same texts in the
    // same order, so Qt's translator must not touch the program's own strings.
    QCOMPARE(ownTexts(MainWindow(dialogs, exeDir.path() + "/")), english);
}

// Run by CTest a second time with LANG=ru_RU.UTF-8 and no other locale variable: the
// desktop's locale comes from the environment, whether or not the system has that locale
// generated.
void TestQtTranslations::followsTheDesktopsLanguage()
{
    // In the ordinary run the system locale is whatever the machine has, so the check would mean
    // nothing there.
    if (qEnvironmentVariable("VSC_DESKTOP_LANGUAGE_RUN") != QLatin1String("ru"))
        QSKIP("checked in the run with a Russian desktop");
    QCOMPARE(QLocale::system().language(), QLocale::Russian);
    QVERIFY(installQtTranslations(QLocale::system()));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(labelText(dialog, "lookInLabel"), QStringLiteral("Перейти к:"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
