// A desktop's scheme made into a skin: the role table, the lines left to the generator, the
// fonts kept, and every text readable afterwards.

#include "ColourScheme.h"
#include "Readability.h"
#include "SchemeImport.h"
#include "SchemeRoles.h"
#include "SkinGenerator.h"
#include "SkinSlots.h"
#include "VisionReadability.h"

#include <QFile>
#include <QTest>

using namespace vsc;

namespace {

// Joins the name onto the SCHEMES_DATA folder macro; unlike the other test's helper, it takes a
// QString.
QString data(const QString &name)
{
    return QStringLiteral(SCHEMES_DATA "/") + name;
}

// A skin whose fonts are not the default ones, so that keeping them shows.
SkinDocument skinWithOwnFonts()
{
    // Starts from the defaults so that only the font lines differ.
    SkinDocument document = SkinDocument::defaults();
    // Each font line gets its own "Face N" text, so a reset or a shuffle of fonts by the import
    // would show.
    for (int line = FirstFontLine; line < SkinLineCount; ++line)
        document.setLine(line, QStringLiteral("Face %1").arg(line));
    return document;
}

} // namespace

class TestSchemeImport : public QObject
{
    Q_OBJECT

private slots:
    void importedSkinIsReadable_data();
    void importedSkinIsReadable();
    // Reuses the readable-import rows, so every sample scheme is also tried with locked lines.
    void lockedLinesKeepTheirText_data() { importedSkinIsReadable_data(); }
    void lockedLinesKeepTheirText();
    void darkSchemesImportDark_data();
    void darkSchemesImportDark();
    void poorContrastIsAdjustedAndListed();
    void colourWithAlphaIsLaidOnTheBase();
    void nameTheSkinFileCannotHoldIsLeftOut();
    void missingRolesComeFromTheGenerator_data();
    void missingRolesComeFromTheGenerator();
    void tableNamesOnlyRolesTheReadersGive_data();
    void tableNamesOnlyRolesTheReadersGive();
    void documentedTableIsTheTable();
    void skinColourText_data();
    void skinColourText();
};

void TestSchemeImport::importedSkinIsReadable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("kde, full") << "full.colors" << "Slate Evening";
    QTest::newRow("kde, missing groups") << "missing.colors" << "Half Done";
    QTest::newRow("kde, poor contrast") << "poor-contrast.colors" << "Murky";
    QTest::newRow("gtk") << "functions.css" << "functions";
    QTest::newRow("gtk, dark, few roles") << "dark-accent.css" << "dark-accent";
    QTest::newRow("windows") << "utf16.theme" << "Тёмная тема";
    QTest::newRow("gtk, hover like normal") << "alike-states.css" << "alike-states";
}

void TestSchemeImport::importedSkinIsReadable()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    const ColourScheme scheme = readColourSchemeFile(data(file));
    const SkinDocument current = skinWithOwnFonts();
    const SchemeImport imported = importColourScheme(scheme, current);
    const SkinDocument &skin = imported.document;

    QCOMPARE(skin.lineCount(), SkinLineCount);
    QCOMPARE(skin.lineText(0), name);
    // Every colour line must parse, and in the plain form, not any other ColorForm.
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        const std::optional<ColorValue> value = tryParseColor(skin.line(line));
        QVERIFY2(value && colorForm(*value) == ColorForm::Plain, qPrintable(skin.lineText(line)));
    }
    for (int line = FirstFontLine; line < SkinLineCount; ++line)
        QCOMPARE(skin.lineText(line), current.lineText(line));
    QVERIFY(skin.endsWithBreak());

    const std::vector<ReadabilityFinding> findings = readabilityFindings(skin);
    // The ternary calls front() only when there is a finding, since front() on an empty vector
    // must not run.
    QVERIFY2(findings.empty(), findings.empty() ? "" : qPrintable(readabilityWarning(findings.front())));
    // Every pair of states apart under every vision, the hover text on the default skin's side.
    const std::vector<StateFinding> alike = statesAlikeFindings(skin);
    QVERIFY2(alike.empty(), alike.empty() ? "" : qPrintable(statesAlikeWarning(alike.front())));
    // Pair 3 of statePairs() is the hover-text pair; keepsDefaultSide checks that the import
    // leaves it on the default skin's side.
    const StatePair &texts = statePairs()[3];
    QVERIFY(keepsDefaultSide(texts, *lookColours(skin, texts.first), *lookColours(skin, texts.second)));
    // Each adjustment's recorded afterRgb must equal what its line now holds, read back through
    // countedRgb.
    for (const ContrastAdjustment &adjustment : imported.adjusted)
        QCOMPARE(countedRgb(adjustment.line, parseColor(skin.line(adjustment.line))), adjustment.afterRgb);

    // A line goes to the generator exactly when the scheme has none of the roles its cell names.
    for (const SchemeLineRoles &row : schemeLineRoles()) {
        bool fed = false;
        // A cell lists roles split by '|'. An empty cell gives no role, so fed stays false and
        // that line must be generated.
        for (const QString &role : QString::fromLatin1(schemeRolesOf(row, scheme.format)).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            fed = fed || scheme.colour(role);
        // Counting for exactly one also fails a line listed twice in generatedLines.
        const bool generated = std::count(imported.generatedLines.begin(), imported.generatedLines.end(), row.line) == 1;
        // Fed and generated must differ, so each line is taken from the scheme or from the
        // generator, never both and never neither.
        QVERIFY2(fed != generated, qPrintable(QString::number(row.line)));
    }
}

// The author's white bar body and navy caption, written in decimal, stay as written; the rest
// reads around them.
void TestSchemeImport::lockedLinesKeepTheirText()
{
    QFETCH(QString, file);
    SkinDocument current = skinWithOwnFonts();
    // 16777215 is 0xFFFFFF, and 8388608 is 0x800000, which with blue in the high byte, as
    // skinColourText writes it, is navy.
    current.setLine(20, u"16777215");
    current.setLine(31, u"8388608");
    const std::vector<int> locked = {20, 31};
    const SchemeImport imported = importColourScheme(readColourSchemeFile(data(file)), current, locked);
    // The locked colours must not conflict with what the scheme needs here.
    QVERIFY(!imported.conflict);
    const SkinDocument &skin = imported.document;
    // A locked line keeps its text, and it is neither adjusted nor generated.
    for (int line : locked) {
        QCOMPARE(skin.lineText(line), current.lineText(line));
        QVERIFY(std::none_of(imported.adjusted.begin(), imported.adjusted.end(),
                             [line](const ContrastAdjustment &a) { return a.line == line; }));
        QCOMPARE(std::count(imported.generatedLines.begin(), imported.generatedLines.end(), line), 0);
    }
    // The unlocked lines must have been chosen so that the skin reads well around the locked ones.
    QVERIFY(readabilityFindings(skin).empty());
    QVERIFY(statesAlikeFindings(skin).empty());
    for (const ContrastAdjustment &adjustment : imported.adjusted)
        QCOMPARE(countedRgb(adjustment.line, parseColor(skin.line(adjustment.line))), adjustment.afterRgb);
}

void TestSchemeImport::darkSchemesImportDark_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("dark");
    QTest::newRow("kde, dark") << "full.colors" << true;
    QTest::newRow("gtk, dark, few roles") << "dark-accent.css" << true;
    QTest::newRow("kde, light fallbacks") << "missing.colors" << false;
    QTest::newRow("gtk, light") << "alike-states.css" << false;
}

// The tool panel, the bars and the bottom header of a dark scheme stay dark: the caption's
// pair with the header buttons' pale hover face no longer pulls them light.
void TestSchemeImport::darkSchemesImportDark()
{
    QFETCH(QString, file);
    QFETCH(bool, dark);
    const SkinDocument skin = importColourScheme(readColourSchemeFile(data(file)), SkinDocument::defaults()).document;
    // The body lines whose mean brightness decides whether the skin came out dark or light.
    const std::vector<int> body = {15, 16, 17, 18, 20, 26, 27, 29, 30};
    double sum = 0;
    for (int line : body)
        sum += relativeLuminance(countedRgb(line, parseColor(skin.line(line))));
    const double mean = sum / double(body.size());
    // A dark scheme must average under 0.15 and a light one over 0.35; a mean in between fails
    // either way.
    QVERIFY2(dark ? mean < 0.15 : mean > 0.35, qPrintable(QString::number(mean)));
    QVERIFY(readabilityFindings(skin).empty());
}

void TestSchemeImport::poorContrastIsAdjustedAndListed()
{
    const ColourScheme scheme = readColourSchemeFile(data(QStringLiteral("poor-contrast.colors")));
    const SchemeImport imported = importColourScheme(scheme, SkinDocument::defaults());
    QVERIFY(!imported.adjusted.empty());
    for (const ContrastAdjustment &adjustment : imported.adjusted) {
        // A move that keeps two states apart may be of a line that read well.
        QVERIFY(adjustment.ratioBefore < MinimumReadableContrast || adjustment.apartFrom >= 0);
        // Every listed adjustment must really change the colour.
        QVERIFY(adjustment.beforeRgb != adjustment.afterRgb);
        QCOMPARE(countedRgb(adjustment.line, parseColor(imported.document.line(adjustment.line))), adjustment.afterRgb);
    }
}

void TestSchemeImport::colourWithAlphaIsLaidOnTheBase()
{
    ColourScheme scheme;
    scheme.format = SchemeFormat::Gtk;
    // A colour entry is an ARGB value and the line it was read from.
    scheme.colours[QStringLiteral("theme_bg_color")] = {0xFFFFFFFFu, 1};
    scheme.colours[QStringLiteral("theme_unfocused_selected_bg_color")] = {0x800000FFu, 2};
    const SchemeImport imported = importColourScheme(scheme, SkinDocument::defaults());
    // Line 3, the hot button's top, is no text's background: the contrast fix leaves it.
    QCOMPARE(imported.document.lineText(3), QStringLiteral("$00FF7F7F"));
    QCOMPARE(imported.document.lineText(0), SkinDocument::defaults().lineText(0));
}

void TestSchemeImport::nameTheSkinFileCannotHoldIsLeftOut()
{
    ColourScheme scheme;
    scheme.format = SchemeFormat::Kde;
    scheme.name = QStringLiteral("Тема 主题");
    const SchemeImport imported = importColourScheme(scheme, SkinDocument::defaults());
    QCOMPARE(imported.document.lineText(0), SkinDocument::defaults().lineText(0));
    QCOMPARE(imported.leftOut.size(), size_t(1));
    QCOMPARE(imported.leftOut[0].line, 0);
    // The message names the character that the skin file cannot hold, with its code point. The
    // name is then left out rather than cut short.
    QVERIFY2(imported.leftOut[0].message.contains(QStringLiteral("'主' (U+4E3B)")), qPrintable(imported.leftOut[0].message));

    // Cyrillic and the '№' sign can be held, so this name is taken as written.
    scheme.name = QStringLiteral("Тема №2");
    QCOMPARE(importColourScheme(scheme, SkinDocument::defaults()).document.lineText(0), scheme.name);
}

void TestSchemeImport::missingRolesComeFromTheGenerator_data()
{
    // Lines that no pair reads, so that the contrast fix leaves them as the generator made them.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<uint>("accent");
    QTest::addColumn<bool>("dark");
    // Each accent is the scheme's own selection colour: for example, 0x61AFEF is full.colors'
    // Selection/BackgroundNormal without its alpha.
    QTest::newRow("kde, dark: the menu shadow") << "full.colors" << 40 << 0x61AFEFu << true;
    QTest::newRow("kde, light: the menu shadow") << "missing.colors" << 40 << 0xC85028u << false;
    QTest::newRow("windows, light: the hot button") << "ansi.theme" << 3 << 0x316AC5u << false;
    QTest::newRow("gtk, dark: the hot button") << "dark-accent.css" << 3 << 0x3DAEE9u << true;
}

// Feeds the same accent, darkness and minimum contrast to the generator directly, and expects the
// line's text to equal what the generator made.
void TestSchemeImport::missingRolesComeFromTheGenerator()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(uint, accent);
    QFETCH(bool, dark);
    const SchemeImport imported = importColourScheme(readColourSchemeFile(data(file)), SkinDocument::defaults());
    QVERIFY(std::count(imported.generatedLines.begin(), imported.generatedLines.end(), line) == 1);
    const std::array<std::uint32_t, 44> generated = generateSkinColours(SkinSeed{accent, dark, MinimumReadableContrast});
    QCOMPARE(imported.document.lineText(line), vsc::skinColourText(generated[size_t(line - 1)]));
}

void TestSchemeImport::tableNamesOnlyRolesTheReadersGive_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("scheme");
    // KDE's reader gives every role it knows even from an empty file; Windows' every key given.
    QTest::newRow("kde") << int(SchemeFormat::Kde) << QByteArray();
    QByteArray windows = "[Control Panel\\Colors]\n";
    for (const char *key : {"Scrollbar", "Background", "ActiveTitle", "InactiveTitle", "Menu", "Window", "WindowFrame",
                            "MenuText", "WindowText", "TitleText", "ActiveBorder", "InactiveBorder", "AppWorkspace",
                            "Hilight", "HilightText", "ButtonFace", "ButtonShadow", "GrayText", "ButtonText",
                            "InactiveTitleText", "ButtonHilight", "ButtonDkShadow", "ButtonLight", "InfoText",
                            "InfoWindow", "ButtonAlternateFace", "HotTrackingColor", "GradientActiveTitle",
                            "GradientInactiveTitle", "MenuHilight", "MenuBar"})
        windows += QByteArray(key) + "=1 2 3\n";
    QTest::newRow("windows") << int(SchemeFormat::Windows) << windows;
}

void TestSchemeImport::tableNamesOnlyRolesTheReadersGive()
{
    QFETCH(int, format);
    QFETCH(QByteArray, scheme);
    const ColourScheme read = readColourScheme(SchemeFormat(format), scheme);
    // 78 roles for KDE even from an empty input, and 31 for Windows, one per key given.
    QCOMPARE(read.colours.size(), format == int(SchemeFormat::Kde) ? size_t(78) : size_t(31));
    for (const SchemeLineRoles &row : schemeLineRoles()) {
        // Every role named in the table for this format must be one the reader gave.
        for (const QString &role : QString::fromLatin1(schemeRolesOf(row, SchemeFormat(format))).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            QVERIFY2(read.colour(role), qPrintable(QStringLiteral("line %1: %2").arg(row.line).arg(role)));
    }
    // The format's base and accent roles must also be among those read.
    const SchemeFormatRoles roles = schemeFormatRoles(SchemeFormat(format));
    QVERIFY(read.colour(QLatin1String(roles.base)));
    QVERIFY(read.colour(QLatin1String(roles.accent)));
}

void TestSchemeImport::documentedTableIsTheTable()
{
    QFile file(QStringLiteral(SCHEMES_DOC));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString doc = QString::fromUtf8(file.readAll());
    // Formats one cell: roles "a|b" become "`a` or `b`", and an empty cell becomes *generator*.
    const auto cell = [](const char *roles) {
        QStringList names;
        for (const QString &role : QString::fromLatin1(roles).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            names << QLatin1Char('`') + role + QLatin1Char('`');
        return names.isEmpty() ? QStringLiteral("*generator*") : names.join(QStringLiteral(" or "));
    };
    for (const SchemeLineRoles &row : schemeLineRoles()) {
        const SkinSlot &slot = skinSlot(row.line);
        // Builds the whole Markdown row exactly, with the label trimmed, and requires the doc to
        // contain it character for character.
        const QString text = QStringLiteral("| %1 | %2 (`%3`) | %4 | %5 | %6 |")
                                 .arg(row.line)
                                 .arg(QString::fromUtf8(slot.label).trimmed(), QString::fromUtf8(slot.id),
                                      cell(row.kde), cell(row.gtk), cell(row.windows));
        QVERIFY2(doc.contains(text), qPrintable(text));
    }
}

void TestSchemeImport::skinColourText_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<QString>("text");
    QTest::newRow("blue in the high byte") << 0x0000FFu << "$00FF0000";
    // The bytes are reversed: 0x12AB9C is written as $009CAB12, blue first.
    QTest::newRow("mixed") << 0x12AB9Cu << "$009CAB12";
    QTest::newRow("black") << 0x000000u << "$00000000";
}

void TestSchemeImport::skinColourText()
{
    QFETCH(uint, rgb);
    QFETCH(QString, text);
    QCOMPARE(vsc::skinColourText(rgb), text);
    QCOMPARE(countedRgb(1, parseColor(text)), rgb);
}

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestSchemeImport)
#include "tst_schemeimport.moc"
