/*
 * Checks the font picker and its shared face list: how a list of family names is cleaned and
 * searched, that the shared list matches what fontconfig enumerates, how setFontName resolves
 * names through the list, case and substitutes, which user actions emit fontPicked, the popup's
 * geometry and how the delegate draws each row. initTestCase takes the first and last faces of the
 * shared list as m_a and m_b and registers test substitutions toward them, and the setFontName
 * data rows depend on both. The rendering helpers paint a row through the delegate and a face
 * directly, both 24 pixels high on white, so their images can be compared pixel for pixel.
 */
#include "FontComboBox.h"
#include "FontItemDelegate.h"
#include "FontList.h"
#include "SystemFonts.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace vsc;

namespace {

// Paints one list row through the delegate into a 24-pixel-high, picker-wide image on white, with
// the given font as the view's font.
QImage renderRow(const QAbstractItemDelegate &delegate, const FontList &list, int row,
                 const QFont &viewFont)
{
    QStyleOptionViewItem option;
    option.font = viewFont;
    option.fontMetrics = QFontMetrics(viewFont);
    option.rect = QRect(0, 0, FontComboBox::FixedWidth, 24);
    option.state = QStyle::State_Enabled;
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, list.index(row));
    return image;
}

// Paints a face name directly with paintFace on the same white, picker-sized area, as a reference
// for what a row should show.
QImage renderFace(const QString &face, const QFont &font, FontList::FontType type)
{
    QImage image(FontComboBox::FixedWidth, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    FontItemDelegate::paintFace(painter, image.rect(), face, font, type, QPalette().color(QPalette::Text));
    return image;
}

// A copy of the face at the view font's point size, so only the family differs from the view font.
QFont sized(const QString &face, const QFont &like)
{
    QFont font(face);
    font.setPointSizeF(like.pointSizeF());
    return font;
}

} // namespace

class TestFontComboBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listKeepsFirstSpellingInOrder_data();
    void listKeepsFirstSpellingInOrder();
    void withoutFoundry_data();
    void withoutFoundry();
    void sharedListIsTheSystemEnumeration();
    void pickerShowsTheSharedList();
    void setFontName_data();
    void setFontName();
    void desktopAliasRules();
    void secondFamilyNameShowsItsFace();
    void userPickEmits();
    void keyboardPickEmits();
    void wheelNeedsFocus();
    void openListIs193WideBelowTheBox();
    void rowsDrawnInTheirOwnFace();
    void iconFollowsFontType();

private:
    // m_a is the first face of the shared list and m_b the last; both are set in initTestCase.
    QString m_a;   // two faces of the list
    QString m_b;
};

void TestFontComboBox::initTestCase()
{
    // Every test after this relies on two distinct faces, so the whole test case is skipped with
    // fewer.
    const FontList *list = FontList::shared();
    if (list->rowCount() < 2)
        QSKIP("needs at least two font faces");
    m_a = list->faceAt(0);
    m_b = list->faceAt(list->rowCount() - 1);
    // Substitutes to exercise setFontName: One maps straight to m_b, Two only after a missing
    // face, Three only to a missing face, and Four lists m_b before m_a.
    QFont::insertSubstitution(QStringLiteral("Vsc Missing One"), m_b);
    QFont::insertSubstitutions(QStringLiteral("Vsc Missing Two"),
                               {QStringLiteral("Vsc Nowhere"), m_b});
    QFont::insertSubstitution(QStringLiteral("Vsc Missing Three"), QStringLiteral("Vsc Nowhere"));
    QFont::insertSubstitutions(QStringLiteral("Vsc Missing Four"),
                               {QStringLiteral("Vsc Nowhere"), m_b, m_a});
    // A face of the list that also has a substitute: the face itself must win.
    QFont::insertSubstitution(m_a.toUpper(), m_b);
}

void TestFontComboBox::listKeepsFirstSpellingInOrder_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");
    // Duplicates are found without regard to case and the first spelling stays; order is never
    // sorted and empty names are dropped.
    QTest::newRow("order kept, not sorted") << QStringList{"Verdana", "Arial", "Tahoma"}
                                            << QStringList{"Verdana", "Arial", "Tahoma"};
    QTest::newRow("case duplicates keep the first")
        << QStringList{"Arial", "ARIAL", "Tahoma", "arial"} << QStringList{"Arial", "Tahoma"};
    QTest::newRow("exact duplicates") << QStringList{"B", "A", "B"} << QStringList{"B", "A"};
    QTest::newRow("cyrillic case") << QStringList{"Шрифт", "ШРИФТ"} << QStringList{"Шрифт"};
    QTest::newRow("empty names dropped") << QStringList{"", "A", ""} << QStringList{"A"};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
}

void TestFontComboBox::listKeepsFirstSpellingInOrder()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    FontList list(given);
    QCOMPARE(list.faces(), expected);
    QCOMPARE(list.rowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        QCOMPARE(list.data(list.index(row)).toString(), expected.at(row));
        // indexOf ignores case, and gives -1 for a missing or empty name.
        QCOMPARE(list.indexOf(expected.at(row).toUpper()), row);
        QCOMPARE(list.indexOf(expected.at(row).toLower()), row);
    }
    QCOMPARE(list.indexOf(QStringLiteral("Missing")), -1);
    QCOMPARE(list.indexOf(QString()), -1);
}

void TestFontComboBox::withoutFoundry_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    // A trailing bracketed foundry is removed only when a blank precedes it, some name comes
    // before it and it ends the string; any other name is returned unchanged.
    QTest::newRow("plain") << "Tahoma" << "Tahoma";
    QTest::newRow("foundry") << "MS Sans Serif [Wine]" << "MS Sans Serif";
    QTest::newRow("foundry with blanks") << "Courier [Bitstream Inc]" << "Courier";
    QTest::newRow("bracket without blank kept") << "Odd[Name]" << "Odd[Name]";
    QTest::newRow("nothing before the bracket") << " [Wine]" << " [Wine]";
    QTest::newRow("bracket not at the end") << "A [B] C" << "A [B] C";
    QTest::newRow("empty") << "" << "";
}

void TestFontComboBox::withoutFoundry()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    QCOMPARE(FontList::withoutFoundry(family), face);
}

void TestFontComboBox::sharedListIsTheSystemEnumeration()
{
#ifndef VSC_USE_FONTCONFIG
    QSKIP("built without fontconfig: the faces come from Qt's font database");
#endif
    // shared hands out one instance each time, owned by the application object.
    FontList *list = FontList::shared();
    QCOMPARE(FontList::shared(), list);
    QCOMPARE(list->parent(), QCoreApplication::instance());

    // The desktop's fonts, as its font tool lists them: the first family name and the file of
    // each font fontconfig accepts.
    // Waited for as long as they take: only a tool that is missing skips the test.
    QProcess fcList;
    // Prints one line per font: its first family name, a tab, and its file.
    fcList.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{family[0]}\t%{file}\n")});
    if (!fcList.waitForFinished(-1) || fcList.exitCode() != 0)
        QSKIP("fc-list is not available");
    QSet<QString> accepted;
    QSet<QString> folders;
    for (const QString &row : QString::fromUtf8(fcList.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = row.split(u'\t');
        QCOMPARE(fields.size(), 2);
        accepted.insert(fields[0]);
        folders.insert(QFileInfo(fields[1]).absolutePath());
    }
    // Fontconfig holds a folder's fonts in the order of its cache, which fc-cat prints; the
    // tests' font set-up has one folder.
    QCOMPARE(folders.size(), 1);
    QProcess fcCat;
    fcCat.start(QStringLiteral("fc-cat"), {*folders.begin()});
    if (!fcCat.waitForFinished(-1) || fcCat.exitCode() != 0)
        QSKIP("fc-cat is not available");
    QStringList enumerated;
    // Captures the family name from each cache row, up to the first colon or quote.
    static const QRegularExpression cacheRow(QStringLiteral("^\"[^\"]*\" \\d+ \"([^:\"]+)"));
    for (const QString &row : QString::fromUtf8(fcCat.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = cacheRow.match(row);
        QVERIFY2(match.hasMatch(), qPrintable(row));
        const QString family = match.captured(1);
        // Keeps families fc-list also shows, each once regardless of case, in cache order.
        if (accepted.contains(family) && !enumerated.contains(family, Qt::CaseInsensitive))
            enumerated << family;
    }
    // The cache order must cover exactly the families fc-list reports.
    QCOMPARE(QSet<QString>(enumerated.begin(), enumerated.end()), accepted);
    QSet<QString> drawable;
    for (const QString &family : QFontDatabase::families())
        drawable.insert(FontList::withoutFoundry(family).toCaseFolded());

    // Each face once, in the enumeration order, every drawable face there; none of Qt's
    // generic names ("Sans Serif", "Monospace") unless a font is really called so.
    const QStringList faces = list->faces();
    QStringList expected;
    for (const QString &family : enumerated) {
        if (drawable.contains(family.toCaseFolded()))
            expected << family;
    }
    QCOMPARE(faces, expected);
    for (const char *generic : {"Sans Serif", "Serif", "Monospace"})
        QCOMPARE(faces.contains(QLatin1String(generic)), enumerated.contains(QLatin1String(generic)));
}

void TestFontComboBox::pickerShowsTheSharedList()
{
    // A fresh picker: fixed at 193 x 22, not editable, with no current item and an empty font
    // name.
    FontComboBox combo;
    QCOMPARE(combo.size(), QSize(193, 22));
    QCOMPARE(combo.maximumSize(), QSize(193, 22));
    QVERIFY(!combo.isEditable());
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.fontName(), QString());
    // The popup and its view are made on first opening, not with the picker.
    QVERIFY(!combo.findChild<QAbstractItemView *>());

    const QStringList faces = FontList::shared()->faces();
    QCOMPARE(combo.count(), faces.size());
    for (int i = 0; i < faces.size(); ++i)
        QCOMPARE(combo.itemText(i), faces.at(i));

    // Every picker uses the same model object, the shared list.
    FontComboBox second;
    QCOMPARE(second.model(), combo.model());
}

void TestFontComboBox::setFontName_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact") << "" << m_a << m_a;
    QTest::newRow("capitals keep the list spelling") << "" << m_b.toUpper() << m_b;
    QTest::newRow("small letters keep the list spelling") << "" << m_b.toLower() << m_b;
    QTest::newRow("replaces a selection") << m_a << m_b << m_b;
    QTest::newRow("unknown clears the selection") << m_b << "Vsc No Such Face" << "";
    QTest::newRow("empty changes nothing") << m_b << "" << m_b;
    QTest::newRow("empty with nothing selected") << "" << "" << "";
    QTest::newRow("substitute") << "" << "Vsc Missing One" << m_b;
    QTest::newRow("substitute whatever the case") << "" << "vsc MISSING one" << m_b;
    QTest::newRow("substitute after a missing one") << "" << "Vsc Missing Two" << m_b;
    QTest::newRow("first substitute in the list") << "" << "Vsc Missing Four" << m_b;
    QTest::newRow("substitute not in the list") << m_a << "Vsc Missing Three" << "";
    QTest::newRow("face wins over its substitute") << "" << m_a.toUpper() << m_a;
}

void TestFontComboBox::setFontName()
{
    QFETCH(QString, before);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    FontComboBox combo;
    const int count = combo.count();
    // Sets the starting selection first; an empty name leaves nothing selected.
    combo.setFontName(before);
    QCOMPARE(combo.fontName(), before);

    QSignalSpy picked(&combo, &FontComboBox::fontPicked);
    QSignalSpy activated(&combo, &QComboBox::activated);
    // Choosing by code must neither emit fontPicked nor activated, and must never add an item for
    // an unknown name.
    combo.setFontName(name);
    QCOMPARE(combo.fontName(), expected);
    QCOMPARE(combo.currentText(), expected);
    // The selected row is the list row of the expected spelling, or -1 when the name clears the
    // selection.
    QCOMPARE(combo.currentIndex(), expected.isEmpty() ? -1 : FontList::shared()->indexOf(expected));
    QCOMPARE(combo.count(), count);
    QCOMPARE(picked.count(), 0);
    QCOMPARE(activated.count(), 0);
}

void TestFontComboBox::desktopAliasRules()
{
#ifndef VSC_USE_FONTCONFIG
    QSKIP("built without fontconfig: the faces come from Qt's font database");
#endif
    // Debian's font configuration puts its serif and monospaced faces in place of the Windows
    // ones by name; those are the desktop's substitution table.
    const FontList *list = FontList::shared();
    // The alias checks need both faces these rules name.
    if (list->indexOf(QStringLiteral("DejaVu Serif")) < 0 || list->indexOf(QStringLiteral("DejaVu Sans Mono")) < 0)
        QSKIP("needs the DejaVu faces");
    QVERIFY(systemFontSubstitutes(QStringLiteral("Vsc No Such Face")).isEmpty());
    QVERIFY(systemFontSubstitutes(QStringLiteral("Times New Roman")).contains(QStringLiteral("DejaVu Serif")));

    FontComboBox combo;
    // Resolves through the desktop's substitution rules, and the lower-case name in the next step
    // matches too.
    combo.setFontName(QStringLiteral("Times New Roman"));
    QCOMPARE(combo.fontName(), QString("DejaVu Serif"));
    combo.setFontName(QStringLiteral("courier new"));
    QCOMPARE(combo.fontName(), QString("DejaVu Sans Mono"));
    // A name no rule speaks of gets no selection, not the general fallback face.
    combo.setFontName(QStringLiteral("Vsc No Such Face"));
    QCOMPARE(combo.fontName(), QString());
}

// DejaVu Sans Condensed is a file of the face DejaVu Sans, which carries both names: the list
// holds the face once, and the picker shows it for either name.
void TestFontComboBox::secondFamilyNameShowsItsFace()
{
    // The face must be listed under its primary name only, not under its second one.
    const FontList *list = FontList::shared();
    QVERIFY(list->indexOf(QStringLiteral("DejaVu Sans")) >= 0);
    QCOMPARE(list->indexOf(QStringLiteral("DejaVu Sans Condensed")), -1);
    FontComboBox combo;
    combo.setFontName(QStringLiteral("DejaVu Sans Condensed"));
    QCOMPARE(combo.fontName(), QString("DejaVu Sans"));
    // Selecting another face in between shows the second lookup is not just keeping the earlier
    // selection.
    combo.setFontName(QStringLiteral("Tahoma"));
    combo.setFontName(QStringLiteral("dejavu sans condensed"));
    QCOMPARE(combo.fontName(), QString("DejaVu Sans"));
}

// A mouse click in the open list is a user pick and must emit fontPicked once with the clicked
// face.
void TestFontComboBox::userPickEmits()
{
    QWidget window;
    auto *combo = new FontComboBox(&window);
    combo->move(10, 10);
    window.resize(300, 60);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    combo->setFontName(m_a);
    QSignalSpy picked(combo, &FontComboBox::fontPicked);

    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QVERIFY(view->isVisible());
    // Row 3, or the last row for lists shorter than four faces.
    const int row = std::min(3, combo->count() - 1);
    const QModelIndex index = combo->model()->index(row, 0);
    view->scrollTo(index);
    // The click goes to the view's viewport at the row's centre, after scrolling it into view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());

    // The signal may come after the popup closes, so the count is polled.
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), FontList::shared()->faceAt(row));
    QCOMPARE(combo->fontName(), FontList::shared()->faceAt(row));
}

void TestFontComboBox::keyboardPickEmits()
{
    QWidget window;
    auto *combo = new FontComboBox(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
    combo->setFontName(m_a);
    QSignalSpy picked(combo, &FontComboBox::fontPicked);
    // m_a is row 0, so Down moves to row 1 and emits that face once.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), FontList::shared()->faceAt(1));
}

// Scrolling the settings over a picker must not change it; a picker being worked in follows
// the wheel like any list.
void TestFontComboBox::wheelNeedsFocus()
{
    QWidget window;
    auto *combo = new FontComboBox(&window);
    auto *edit = new QLineEdit(&window);
    edit->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    combo->setFontName(m_a);
    edit->setFocus();
    QSignalSpy picked(combo, &FontComboBox::fontPicked);

    const auto turn = [combo] {
        const QPointF pos(combo->rect().center());
        // A delta of -120 is one wheel notch towards the next row.
        QWheelEvent wheel(pos, combo->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    };
    turn();
    // Without focus the wheel leaves the selection and emits nothing.
    QCOMPARE(combo->fontName(), m_a);
    QCOMPARE(picked.count(), 0);

    combo->setFocus();
    turn();
    // With focus one notch moves from row 0 to row 1 and emits once.
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(picked.count(), 1);
}

// The open list is 193 pixels wide whatever the box's font, opens at the box's bottom-left corner
// and is as tall as maxVisibleItems rows allow.
void TestFontComboBox::openListIs193WideBelowTheBox()
{
    QWidget window;
    auto *combo = new FontComboBox(&window);
    combo->move(30, 20);
    // A narrow box with long face names must not widen the list.
    combo->setFont(QFont(m_a, 20));
    window.resize(300, 80);
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    // The popup is the view's own top-level window, not the test window.
    QWidget *popup = combo->view()->window();
    QVERIFY(popup != &window);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->width(), 193);
    QCOMPARE(popup->pos(), combo->mapToGlobal(QPoint(0, combo->height())));
    // A list, not a menu of every face: at most maxVisibleItems rows show at once.
    const int rowHeight = combo->view()->sizeHintForRow(0);
    // Fewer than maxVisibleItems + 1 rows tall, and with more faces than that, at least
    // maxVisibleItems rows tall.
    QVERIFY(popup->height() < (combo->maxVisibleItems() + 1) * rowHeight);
    if (combo->count() > combo->maxVisibleItems())
        QVERIFY(popup->height() >= combo->maxVisibleItems() * rowHeight);
    combo->hidePopup();
}

// The delegate draws a face's name in that face, not in the list's own font.
void TestFontComboBox::rowsDrawnInTheirOwnFace()
{
    const FontList *list = FontList::shared();
    FontItemDelegate delegate(list);
    QFont viewFont;
    viewFont.setPointSize(9);
    int checked = 0;
    // Checks at most three faces, only those whose own rendering differs from the view font's,
    // since for others the comparison proves nothing.
    for (int row = 0; row < list->rowCount() && checked < 3; ++row) {
        const QString face = list->faceAt(row);
        const FontList::FontType type = list->fontTypeAt(row);
        const QImage own = renderFace(face, sized(face, viewFont), type);
        const QImage plain = renderFace(face, viewFont, type);
        if (own == plain)
            continue;   // this face draws its name like the list font does
        const QImage drawn = renderRow(delegate, *list, row, viewFont);
        // The row the delegate paints must match paintFace with the face at the view's point size,
        // pixel for pixel.
        QVERIFY2(drawn == own, qPrintable(face));
        ++checked;
    }
    if (checked == 0)
        QSKIP("no face draws differently from the default font");
}

void TestFontComboBox::iconFollowsFontType()
{
    const QImage trueType = FontItemDelegate::typeIcon(FontList::FontType::TrueType).toImage();
    const QImage raster = FontItemDelegate::typeIcon(FontList::FontType::Raster).toImage();
    // Both type icons are 12 x 12 and differ, so a row's icon shows its type.
    QCOMPARE(trueType.size(), QSize(12, 12));
    QCOMPARE(raster.size(), QSize(12, 12));
    QVERIFY(trueType != raster);

    // The icon of every row sits at the left of the row and matches the row's type.
    const FontList *list = FontList::shared();
    FontItemDelegate delegate(list);
    bool seen[2] = {false, false};
    for (int row = 0; row < list->rowCount(); ++row) {
        const FontList::FontType type = list->fontTypeAt(row);
        // A face counts as TrueType exactly when Qt's database calls it smoothly scalable.
        QCOMPARE(type == FontList::FontType::TrueType,
                 QFontDatabase::isSmoothlyScalable(list->faceAt(row)));
        // seen is indexed by the type's value, so only the first row of each type is drawn.
        if (seen[int(type)])
            continue;
        seen[int(type)] = true;
        const QImage drawn = renderRow(delegate, *list, row, QFont());
        QImage icon(12, 12, QImage::Format_ARGB32);
        icon.fill(Qt::white);
        QPainter(&icon).drawPixmap(0, 0, FontItemDelegate::typeIcon(type));
        // In the 24-pixel row the icon starts 2 pixels from the left and 6 from the top, which
        // centres its 12 pixels vertically.
        QCOMPARE(drawn.copy(2, 6, 12, 12), icon);
    }
}

QTEST_MAIN(TestFontComboBox)
#include "tst_fontcombobox.moc"
