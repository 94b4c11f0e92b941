#include "AnsiCodec.h"
#include "FakeDialogs.h"
#include "FullDisk.h"
#include "Picture.h"
#include "SkinDocument.h"
#include "SkinInfoDialog.h"
#include "SkinSession.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "TestFiles.h"

#include <QtTest>

#include <zip.h>

using namespace vsc;

namespace {

QByteArray cp1251(const QString &text)
{
    return encodeAnsi(text);
}

// What start-up leaves: the exe folder with Skins and Skins/NewSkin, the default document and
// the starting picture, and the dialog made once.
struct Fixture
{
    QTemporaryDir exe;
    FakeDialogs dialogs;
    SkinDocument document = SkinDocument::defaults();
    Picture background = Picture::startingGradient();
    std::unique_ptr<SkinInfoDialog> dialog;

    Fixture()
    {
        QDir(exe.path()).mkpath(QStringLiteral("Skins/NewSkin"));
        dialog = std::make_unique<SkinInfoDialog>(dialogs, document, background, exe.path() + '/');
    }

    QString skins(const QString &relative = QString()) const { return exe.path() + "/Skins/" + relative; }
    QLineEdit *edit(const char *name) const { return dialog->findChild<QLineEdit *>(name); }
    QPlainTextEdit *comment() const { return dialog->findChild<QPlainTextEdit *>("Comment"); }
    QPushButton *button() const { return dialog->findChild<QPushButton *>("Button1"); }
    // The success message of a package named name: it says where the package went.
    QString built(const QString &name) const
    {
        return QString("Ваш скин %1 успешно создан!\n\nПапка скина: %2")
            .arg(name, QDir::toNativeSeparators(QDir::cleanPath(skins(QString(name).replace('\\', '/')))));
    }

    void showAndActivate() const
    {
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }
};

} // namespace

class TestSkinInfoForm : public QObject
{
    Q_OBJECT

private slots:
    void layoutAndStartingTexts();
    void buildAfterStartUp();
    void informationFile_data();
    void informationFile();
    void forbiddenNameFailsAtInfoIni_data();
    void forbiddenNameFailsAtInfoIni();
    void backslashSeparatesFolders();
    void unwritableCharacterIsRefused_data();
    void unwritableCharacterIsRefused();
    void failureAtViewVrkLeavesNoHalfPackage();
    void fullDiskLeavesThePackageAsItWas_data();
    void fullDiskLeavesThePackageAsItWas();
    void twoBuildsWithTheSameName();
    void emptyPictureKeepsOldPanBg();
    void closingWritesNothingAndKeepsTexts();
    void tabOrder();
    void escapeAndCancelBuildNothing();
    void successOffersTheFolder();
    void enterPressesCreateOnlyInOneLineBoxes();
    void typedLineBreaksReachTheFile_data();
    void typedLineBreaksReachTheFile();
    void oneFileHoldsWhatTheFolderHolds();
};

void TestSkinInfoForm::layoutAndStartingTexts()
{
    Fixture f;
    SkinInfoDialog &d = *f.dialog;
    QCOMPARE(d.objectName(), QString("SkinInfoF"));
    QCOMPARE(d.windowTitle(), QString("Информация скина"));
    QCOMPARE(d.size(), QSize(309, 228));
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QCOMPARE(d.font().family(), QString("MS Sans Serif"));
    QCOMPARE(d.font().pointSize(), 8);
    const Qt::WindowFlags flags = d.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowContextHelpButtonHint)));

    const struct { const char *name; int top; QString text; } boxes[] = {
        {"Edit1", 14, "NewSkin"}, {"Edit2", 38, "Vorim Creator"}, {"Edit4", 62, ""}, {"Edit3", 86, "1.0"},
    };
    for (const auto &box : boxes) {
        QLineEdit *edit = f.edit(box.name);
        QVERIFY2(edit, box.name);
        QCOMPARE(edit->geometry(), QRect(96, box.top, 201, 21));
        QCOMPARE(edit->text(), box.text);
    }
    QCOMPARE(f.comment()->geometry(), QRect(96, 112, 201, 57));
    QCOMPARE(f.comment()->toPlainText(), QString("Скин к Vorim\n"));
    QCOMPARE(f.comment()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    const struct { const char *name; int top; QString text; } labels[] = {
        {"Label1", 16, "Имя скина:"}, {"Label2", 40, "Автор скина:"}, {"Label3", 64, "E-mail автора:"},
        {"Label4", 88, "Версия скина:"}, {"Label5", 112, "Описание:"},
    };
    for (const auto &label : labels) {
        auto *l = d.findChild<QLabel *>(label.name);
        QVERIFY2(l, label.name);
        QCOMPARE(l->text(), label.text);
        QCOMPARE(l->pos(), QPoint(16, label.top));
    }
    QCOMPARE(f.button()->text(), QString("Создать"));
    QCOMPARE(f.button()->geometry(), QRect(112, 200, 75, 25));
    QVERIFY(f.button()->isDefault());
    QCOMPARE(d.findChildren<QPushButton *>().size(), 2);
    auto *cancel = d.findChild<QPushButton *>("CancelButton");
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Отмена"));
    QCOMPARE(cancel->geometry(), QRect(192, 200, 75, 25));
    auto *zip = d.findChild<QCheckBox *>("ZipCheckBox");
    QVERIFY(zip);
    QCOMPARE(zip->text(), QString("Одним файлом (.zip)"));
    QVERIFY(!zip->isChecked());
}

void TestSkinInfoForm::buildAfterStartUp()
{
    Fixture f;
    f.dialog->show();
    f.dialog->createPackage();

    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.dialogs.messages, QStringList{f.built("NewSkin")});
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));

    QCOMPARE(readBytes(f.skins("NewSkin/Info.ini")),
             "Vorim Creator\r\n1.0\r\n\r\n" + cp1251("Скин к Vorim") + "\r\n\r\n");
    SkinDocument expected = SkinDocument::defaults();
    expected.setLine(0, u"NewSkin");
    QCOMPARE(readBytes(f.skins("NewSkin/View.vrk")), expected.toFileBytes());
    const QByteArray panBg = readBytes(f.skins("NewSkin/PanBg.bmp"));
    QCOMPARE(panBg.size(), 1954);
    QCOMPARE(panBg, Picture::startingGradient().fileBytes());
    QCOMPARE(QDir(f.skins("NewSkin")).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestSkinInfoForm::informationFile_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("three description lines without a final break")
        << "A" << "2.5" << "a@b.ru" << "one\ntwo\nthree"
        << QByteArray("A\r\n2.5\r\na@b.ru\r\none\r\ntwo\r\nthree\r\n");
    QTest::newRow("empty e-mail and description")
        << "A" << "1" << "" << "" << QByteArray("A\r\n1\r\n\r\n\r\n");
    QTest::newRow("everything empty") << "" << "" << "" << "" << QByteArray("\r\n\r\n\r\n\r\n");
    QTest::newRow("blank lines inside the description kept")
        << "A" << "1" << "e" << "\n\nx\n\n" << QByteArray("A\r\n1\r\ne\r\n\r\n\r\nx\r\n\r\n\r\n");
    QTest::newRow("nothing trimmed")
        << "  Автор  " << " 1.0 " << " e " << "  описание  "
        << cp1251("  Автор  \r\n 1.0 \r\n e \r\n  описание  \r\n");
    // A character the code page cannot hold is refused (unwritableCharacterIsRefused).
    QTest::newRow("a character of the code page's upper half")
        << "A" << "1" << "e" << "€ ok" << QByteArray("A\r\n1\r\ne\r\n\x88 ok\r\n");
    QTest::newRow("non-breaking space kept")
        << "A" << "1" << "e" << QString::fromUtf8("a\u00a0b\nc") << QByteArray("A\r\n1\r\ne\r\na\xA0" "b\r\nc\r\n");
}

void TestSkinInfoForm::informationFile()
{
    QFETCH(QString, author);
    QFETCH(QString, version);
    QFETCH(QString, email);
    QFETCH(QString, description);
    QFETCH(QByteArray, expected);

    Fixture f;
    f.edit("Edit2")->setText(author);
    f.edit("Edit3")->setText(version);
    f.edit("Edit4")->setText(email);
    f.comment()->setPlainText(description);
    f.dialog->createPackage();
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(readBytes(f.skins("NewSkin/Info.ini")), expected);
}

void TestSkinInfoForm::forbiddenNameFailsAtInfoIni_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("question mark") << "?";
    QTest::newRow("star inside") << "my*skin";
    QTest::newRow("colon") << "c:skin";
    QTest::newRow("angle brackets") << "<b>";
    QTest::newRow("quote") << "\"q\"";
    QTest::newRow("bar") << "a|b";
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("after a separator") << "NewSkin/?";
    // Names that would leave the skins folder, write into it, or not unpack on Windows.
    QTest::newRow("empty") << "";
    QTest::newRow("up and out") << "../escaped";
    QTest::newRow("up and out, by backslashes") << "NewSkin\\..\\..\\escaped";
    QTest::newRow("empty part") << "NewSkin//Blue";
    QTest::newRow("separator at the end") << "NewSkin\\";
    QTest::newRow("separator at the start") << "/Blue";
    QTest::newRow("this folder") << ".";
    QTest::newRow("device name") << "CON";
    QTest::newRow("device name in another case, with an extension") << "nul.txt";
    QTest::newRow("port after a separator") << "NewSkin/LPT9";
    QTest::newRow("port with a superscript digit") << "COM\u00B9";
    QTest::newRow("ending in a dot") << "dot.";
    QTest::newRow("ending in a blank") << "trail ";
}

void TestSkinInfoForm::forbiddenNameFailsAtInfoIni()
{
    QFETCH(QString, name);
    Fixture f;
    f.dialog->show();
    f.edit("Edit1")->setText(name);
    f.dialog->createPackage();

    QCOMPARE(f.dialogs.errors,
             QStringList{"Cannot create file \"" + f.skins(QString(name).replace('\\', '/')) + "/Info.ini\". "
                         "Синтаксическая ошибка в имени файла, имени папки или метке тома."});
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.document.lineText(0), QString("NewSkin"));
    // Nothing made: Skins holds only what start-up made, NewSkin stays empty.
    QCOMPARE(QDir(f.skins()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"NewSkin"});
    QVERIFY(QDir(f.skins("NewSkin")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QCOMPARE(QDir(f.exe.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Skins"});
}

void TestSkinInfoForm::unwritableCharacterIsRefused_data()
{
    QTest::addColumn<QString>("entry");   // object name of the box
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");   // empty: built

    QTest::newRow("emoji in the description")
        << "Comment" << QString("Скин \U0001F600\n")
        << "Символ «\U0001F600» (U+1F600) в поле «Описание» нельзя записать в кодировке Windows-1251.";
    QTest::newRow("emoji in the name") << "Edit1" << QString("Sun \u2600")
        << "Символ «\u2600» (U+2600) в поле «Имя скина» нельзя записать в кодировке Windows-1251.";
    QTest::newRow("Chinese in the author") << "Edit2" << QString("\u4F60")
        << "Символ «\u4F60» (U+4F60) в поле «Автор скина» нельзя записать в кодировке Windows-1251.";
    QTest::newRow("what the code page holds: euro, numero, question mark")
        << "Edit4" << QString("\u20AC \u2116 ?") << QString();
}

// Info.ini and View.vrk are Windows-1251: a character it cannot hold is refused, nothing
// written, rather than written as "?".
void TestSkinInfoForm::unwritableCharacterIsRefused()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, error);
    Fixture f;
    if (entry == QLatin1String("Comment"))
        f.comment()->setPlainText(text);
    else
        f.edit(qPrintable(entry))->setText(text);
    f.dialog->createPackage();
    if (error.isEmpty()) {
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(!readBytes(f.skins(f.edit("Edit1")->text() + "/Info.ini")).contains('?') || text.contains('?'));
        QVERIFY(readBytes(f.skins(f.edit("Edit1")->text() + "/Info.ini")).contains(encodeAnsi(text)));
        return;
    }
    QCOMPARE(f.dialogs.errors, QStringList{error});
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.document.lineText(0), QString("NewSkin"));
    QVERIFY(QDir(f.skins("NewSkin")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QCOMPARE(QDir(f.skins()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"NewSkin"});
}

void TestSkinInfoForm::backslashSeparatesFolders()
{
    Fixture f;
    f.edit("Edit1")->setText("NewSkin\\Blue");
    f.dialog->createPackage();
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(QFileInfo(f.skins("NewSkin/Blue/Info.ini")).isFile());
    QCOMPARE(f.document.lineText(0), QString("NewSkin\\Blue"));
    QCOMPARE(f.dialogs.messages, QStringList{f.built("NewSkin\\Blue")});

    // Folders are made one level at a time: a missing parent fails at Info.ini.
    f.edit("Edit1")->setText("Missing\\Blue");
    f.dialog->createPackage();
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors[0].startsWith("Cannot create file \"" + f.skins("Missing/Blue/Info.ini") + "\". "),
             qPrintable(f.dialogs.errors[0]));
    QCOMPARE(f.document.lineText(0), QString("NewSkin\\Blue"));
    QVERIFY(!QFileInfo::exists(f.skins("Missing")));
}

void TestSkinInfoForm::failureAtViewVrkLeavesNoHalfPackage()
{
    Fixture f;
    // A name line 0 does not hold yet, so the document shows whether it changed before the
    // failed write.
    f.edit("Edit1")->setText("Blue");
    QVERIFY(QDir(f.skins()).mkpath("Blue/View.vrk"));   // a folder where the file goes
    f.dialog->show();
    f.dialog->createPackage();

    QCOMPARE(f.dialogs.errors,
             QStringList{"Cannot create file \"" + f.skins("Blue/View.vrk") + "\". Это папка."});
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.document.lineText(0), QString("Blue"));
    // Not even Info.ini, written before it: the package is built whole or not at all.
    QCOMPARE(QDir(f.skins("Blue")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"View.vrk"});
}

void TestSkinInfoForm::fullDiskLeavesThePackageAsItWas_data()
{
    QTest::addColumn<bool>("earlier");   // a package of that name was built before
    QTest::newRow("a new package") << false;
    QTest::newRow("over an earlier package") << true;
}

// The disk fills up at PanBg.bmp, after Info.ini and View.vrk were written: the box names the
// file and the reason in Russian, and the Skins folder is as it was, with no half package and
// no temporary folder in it.
void TestSkinInfoForm::fullDiskLeavesThePackageAsItWas()
{
    QFETCH(bool, earlier);
    Fixture f;
    f.edit("Edit1")->setText("Blue");
    const QStringList files{"Info.ini", "PanBg.bmp", "View.vrk"};
    if (earlier) {
        QVERIFY(QDir(f.skins()).mkdir("Blue"));
        for (const QString &file : files)
            QVERIFY(writeBytes(f.skins("Blue/" + file), "earlier " + file.toLatin1()));
    }
    auto listing = [&f](const QString &folder) {
        return QDir(f.skins(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList skinsBefore = listing(QString());
    const qint64 limit = f.document.toFileBytes().size() + 100;
    QVERIFY(f.background.fileBytes().size() > limit);
    {
        FullDisk disk{rlim_t(limit)};
        QVERIFY(disk.ok());
        f.dialog->createPackage();
    }
    QCOMPARE(f.dialogs.errors, QStringList{"Stream write error in file \"" + f.skins("Blue/PanBg.bmp")
                                           + "\". Файл слишком велик."});
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(listing(QString()), skinsBefore);
    if (earlier) {
        QCOMPARE(listing("Blue"), files);
        for (const QString &file : files)
            QCOMPARE(readBytes(f.skins("Blue/" + file)), "earlier " + file.toLatin1());
    }
}

void TestSkinInfoForm::twoBuildsWithTheSameName()
{
    Fixture f;
    // Not ending in a dot, which Windows would drop from a folder name.
    const QString longName = "A long skin name with blanks in it, sixty characters long!!!";
    QCOMPARE(longName.size(), 60);
    f.edit("Edit1")->setText(longName);
    f.comment()->setPlainText("1\n2\n3\n4\n5");
    f.dialog->createPackage();
    QCOMPARE(f.document.lineText(0), longName);
    QVERIFY(readBytes(f.skins(longName + "/View.vrk")).startsWith(longName.toLatin1() + "\r\n$00F7E2CD\r\n"));

    f.edit("Edit2")->setText("Second");
    f.comment()->setPlainText("only");
    f.document.setLine(1, u"$00000001");
    f.dialog->createPackage();
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.dialogs.messages.size(), 2);
    QCOMPARE(readBytes(f.skins(longName + "/Info.ini")), QByteArray("Second\r\n1.0\r\n\r\nonly\r\n"));
    QCOMPARE(readBytes(f.skins(longName + "/View.vrk")), f.document.toFileBytes());
    QVERIFY(f.document.toFileBytes().startsWith(longName.toLatin1() + "\r\n$00000001\r\n"));

    // A short name replaces the whole long line 0.
    f.edit("Edit1")->setText("S");
    f.dialog->createPackage();
    QCOMPARE(f.document.lineText(0), QString("S"));
    QVERIFY(readBytes(f.skins("S/View.vrk")).startsWith("S\r\n$00000001\r\n"));
}

void TestSkinInfoForm::emptyPictureKeepsOldPanBg()
{
    Fixture f;
    QVERIFY(writeBytes(f.skins("NewSkin/PanBg.bmp"), "earlier picture"));
    f.background = Picture();
    f.dialog->createPackage();
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(QFileInfo(f.skins("NewSkin/View.vrk")).isFile());
    QCOMPARE(readBytes(f.skins("NewSkin/PanBg.bmp")), QByteArray("earlier picture"));

    // The picture is read at each build: a new one is written over the old file.
    f.background = Picture::startingGradient();
    f.dialog->createPackage();
    QCOMPARE(readBytes(f.skins("NewSkin/PanBg.bmp")).size(), 1954);
}

void TestSkinInfoForm::closingWritesNothingAndKeepsTexts()
{
    Fixture f;
    f.showAndActivate();
    f.edit("Edit1")->setFocus();
    f.edit("Edit1")->selectAll();
    QTest::keyClicks(f.edit("Edit1"), "Typed");
    QVERIFY(f.dialog->close());
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(QDir(f.skins()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) == QStringList{"NewSkin"});
    QVERIFY(QDir(f.skins("NewSkin")).isEmpty());
    QCOMPARE(f.document.lineText(0), QString("NewSkin"));

    f.dialog->show();
    QCOMPARE(f.edit("Edit1")->text(), QString("Typed"));
    QCOMPARE(f.edit("Edit2")->text(), QString("Vorim Creator"));
}

void TestSkinInfoForm::tabOrder()
{
    Fixture f;
    f.showAndActivate();
    f.edit("Edit1")->setFocus();
    const QStringList expected = {"Edit2", "Edit3", "Comment", "Edit4", "ZipCheckBox", "Button1", "CancelButton", "Edit1"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QCOMPARE(seen, expected);
    QCOMPARE(f.comment()->toPlainText(), QString("Скин к Vorim\n"));   // no tab typed into it
}

// Esc and "Отмена" close the dialog, building nothing and changing nothing; what was typed
// stays for the next showing.
void TestSkinInfoForm::escapeAndCancelBuildNothing()
{
    Fixture f;
    const QByteArray document = f.document.toFileBytes();
    for (const char *way : {"Esc in a line box", "Esc in the description", "Отмена"}) {
        f.showAndActivate();
        f.edit("Edit1")->setText("Typed");
        if (way == QByteArray("Отмена")) {
            QTest::mouseClick(f.dialog->findChild<QPushButton *>("CancelButton"), Qt::LeftButton);
        } else {
            QWidget *w = way == QByteArray("Esc in a line box") ? static_cast<QWidget *>(f.edit("Edit1")) : f.comment();
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
        }
        QVERIFY2(!f.dialog->isVisible(), way);
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.edit("Edit1")->text(), QString("Typed"));
    }
    QCOMPARE(f.comment()->toPlainText(), QString("Скин к Vorim\n"));
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.document.toFileBytes(), document);
    QCOMPARE(QDir(f.skins("NewSkin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The success message names the package's folder and offers to show it.
void TestSkinInfoForm::successOffersTheFolder()
{
    Fixture f;
    f.dialogs.offerAnswers.push_back(true);
    f.dialog->createPackage();
    QCOMPARE(f.dialogs.offeredActions, QStringList{"Открыть папку"});
    QCOMPARE(f.dialogs.openedFolders, QStringList{QDir::toNativeSeparators(QDir::cleanPath(f.skins("NewSkin")))});
    f.dialog->createPackage();
    QCOMPARE(f.dialogs.openedFolders.size(), 1);   // "OK" opens nothing
}

void TestSkinInfoForm::enterPressesCreateOnlyInOneLineBoxes()
{
    Fixture f;
    f.showAndActivate();
    f.comment()->setFocus();
    f.comment()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.comment(), Qt::Key_Return);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.comment()->toPlainText(), QString("Скин к Vorim\n\n"));
    QVERIFY(f.dialogs.messages.isEmpty());

    f.edit("Edit2")->setFocus();
    QTest::keyClick(f.edit("Edit2"), Qt::Key_Return);
    QCOMPARE(f.dialogs.messages, QStringList{f.built("NewSkin")});
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(readBytes(f.skins("NewSkin/Info.ini")),
             "Vorim Creator\r\n1.0\r\n\r\n" + cp1251("Скин к Vorim") + "\r\n\r\n\r\n");
}

void TestSkinInfoForm::typedLineBreaksReachTheFile_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestSkinInfoForm::typedLineBreaksReachTheFile()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Fixture f;
    f.showAndActivate();
    f.comment()->clear();
    f.comment()->setFocus();
    QTest::keyClicks(f.comment(), "one");
    QTest::keyClick(f.comment(), Qt::Key_Return, modifiers);
    QTest::keyClicks(f.comment(), "two");
    QTest::keyClick(f.comment(), Qt::Key_Enter, modifiers | Qt::KeypadModifier);
    QTest::keyClicks(f.comment(), "three");
    // The box shows three lines, whatever kind of break each one is.
    QCOMPARE(f.comment()->toPlainText(), QString("one\ntwo\nthree"));

    f.dialog->createPackage();
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(readBytes(f.skins("NewSkin/Info.ini")), QByteArray("Vorim Creator\r\n1.0\r\n\r\none\r\ntwo\r\nthree\r\n"));
}

// "Одним файлом (.zip)": the archive holds exactly the folder package's three files, byte for
// byte, and opens as the same skin and picture.
void TestSkinInfoForm::oneFileHoldsWhatTheFolderHolds()
{
    Fixture f;
    f.document.setLine(3, u"$00123456");
    f.edit("Edit1")->setText("Синий");
    f.dialog->createPackage();
    f.dialog->findChild<QCheckBox *>("ZipCheckBox")->setChecked(true);
    f.dialog->createPackage();
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    const QString archive = f.skins("Синий.zip");
    QCOMPARE(f.dialogs.messages.last(), QString("Ваш скин Синий успешно создан!\n\nФайл скина: %1")
                                            .arg(QDir::toNativeSeparators(archive)));
    QCOMPARE(f.dialogs.offeredActions.last(), QString("Открыть папку"));

    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    QVERIFY(zip);
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        QCOMPARE(zip_stat_index(zip, zip_uint64_t(i), 0, &st), 0);
        names << QString::fromUtf8(st.name);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        QCOMPARE(zip_fread(file, bytes.data(), st.size), zip_int64_t(st.size));
        zip_fclose(file);
        QCOMPARE(bytes, readBytes(f.skins(names.last())));
    }
    zip_discard(zip);
    QCOMPARE(names, QStringList({"Синий/Info.ini", "Синий/View.vrk", "Синий/PanBg.bmp"}));

    // Opened, the archive is the folder's skin and picture.
    SkinSession fromFolder(f.exe.path() + '/');
    fromFolder.open(f.skins("Синий"));
    SkinSession fromArchive(f.exe.path() + '/');
    fromArchive.open(archive);
    QCOMPARE(fromArchive.document(), fromFolder.document());
    QCOMPARE(fromArchive.background().fileBytes(), readBytes(f.skins("Синий/PanBg.bmp")));
    QCOMPARE(fromFolder.background().fileBytes(), readBytes(f.skins("Синий/PanBg.bmp")));
    QCOMPARE(fromFolder.skinFile(), f.skins("Синий/View.vrk"));
}

QTEST_MAIN(TestSkinInfoForm)
#include "tst_skininfodialog.moc"
