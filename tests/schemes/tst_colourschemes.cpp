// The readers of KDE, GTK 3 and Windows colour schemes, on small schemes written for them.

#include "ColourScheme.h"
#include "GtkColourScheme.h"
#include "KdeColourScheme.h"
#include "PlatformError.h"
#include "WindowsTheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vsc;

namespace {

QString data(const char *name)
{
    return QStringLiteral(SCHEMES_DATA "/") + QLatin1String(name);
}

QByteArray bytesOf(const char *name)
{
    QFile file(data(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", name);
    return file.readAll();
}

std::uint32_t argbOf(const ColourScheme &scheme, const QString &role)
{
    const SchemeColour *colour = scheme.colour(role);
    if (!colour)
        return 0xDEADBEEFu;   // no colour of any row below
    return colour->argb;
}

} // namespace

class TestColourSchemes : public QObject
{
    Q_OBJECT

private slots:
    void kdeFullScheme_data();
    void kdeFullScheme();
    void kdeFallbacks_data();
    void kdeFallbacks();
    void gtkColours_data();
    void gtkColours();
    void gtkCycleIsReported();
    void gtkUndefinedNameIsLeftOut();
    void gtkResourceThemeIsReported();
    void windowsThemeInBothEncodings_data();
    void windowsThemeInBothEncodings();
    void windowsResourceNameIsNotTaken();
    void badInput_data();
    void badInput();
    void files_data();
    void files();
    void tooBigFileIsRefused();
    void schemesWithoutColoursAreRefused_data();
    void schemesWithoutColoursAreRefused();
    void pipesAreRefusedAtOnce_data();
    void pipesAreRefusedAtOnce();
};

// Each row gives a role as "Group/Key", the ARGB it must read as, and the line of full.colors the
// value stands on.
void TestColourSchemes::kdeFullScheme_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<uint>("argb");
    QTest::addColumn<int>("line");
    QTest::newRow("window background") << "Window/BackgroundNormal" << 0xFF282C34u << 8;
    QTest::newRow("view text") << "View/ForegroundNormal" << 0xFFE6E8EBu << 18;
    QTest::newRow("selection") << "Selection/BackgroundNormal" << 0xFF61AFEFu << 26;
    // The header's value must come from its own group even though the file also has an inactive
    // header group.
    QTest::newRow("header, not its inactive group") << "Header/BackgroundNormal" << 0xFF1E2127u << 30;
    // An alpha below 0xFF, here 0xC8, must survive reading and not be forced opaque.
    QTest::newRow("alpha kept") << "Tooltip/BackgroundNormal" << 0xC8181A1Fu << 37;
    QTest::newRow("title bar") << "WM/activeForeground" << 0xFFF0F0F0u << 42;
}

// Reads full.colors again for every row; the format and name checks are repeated each time, and
// they cost little.
void TestColourSchemes::kdeFullScheme()
{
    QFETCH(QString, role);
    QFETCH(uint, argb);
    QFETCH(int, line);
    const ColourScheme scheme = readKdeColourScheme(bytesOf("full.colors"));
    QCOMPARE(scheme.format, SchemeFormat::Kde);
    QCOMPARE(scheme.name, QStringLiteral("Slate Evening"));
    // Checked before the two dereferences below, so a missing role fails the row instead of
    // crashing the run.
    QVERIFY(scheme.colour(role));
    QCOMPARE(scheme.colour(role)->argb, argb);
    QCOMPARE(scheme.colour(role)->line, line);
}

void TestColourSchemes::kdeFallbacks_data()
{
    // What KDE's own colour scheme reads for the keys the file leaves out.
    QTest::addColumn<QString>("role");
    QTest::addColumn<uint>("argb");
    QTest::newRow("missing key: KDE's default of the set") << "Window/BackgroundAlternate" << 0xFFE3E5E7u;
    QTest::newRow("missing view: its defaults") << "View/BackgroundNormal" << 0xFFFFFFFFu;
    // The header group is missing, so its key takes the window group's value, 0xFFFAF0E6.
    QTest::newRow("missing header: the window's key") << "Header/BackgroundNormal" << 0xFFFAF0E6u;
    // Neither header nor window has this key, so the header's own default is used.
    QTest::newRow("missing header and window key: header default") << "Header/BackgroundAlternate" << 0xFFEFF0F1u;
    QTest::newRow("missing tooltip: its defaults") << "Tooltip/BackgroundNormal" << 0xFFF7F7F7u;
    // The title bar takes the header's colour, which is itself the window's, the same 0xFFFAF0E6
    // as two rows up.
    QTest::newRow("missing title bar: the header") << "WM/activeBackground" << 0xFFFAF0E6u;
    QTest::newRow("missing title text: the header's text") << "WM/activeForeground" << 0xFF3C2814u;
}

void TestColourSchemes::kdeFallbacks()
{
    QFETCH(QString, role);
    QFETCH(uint, argb);
    const ColourScheme scheme = readKdeColourScheme(bytesOf("missing.colors"));
    QCOMPARE(scheme.name, QStringLiteral("Half Done"));
    QVERIFY(scheme.colour(role));
    QCOMPARE(scheme.colour(role)->argb, argb);
    QCOMPARE(scheme.colour(role)->line, 0);
    QCOMPARE(scheme.colour(QStringLiteral("Selection/BackgroundNormal"))->line, 10);
}

void TestColourSchemes::gtkColours_data()
{
    // Expected values worked out from GTK 3's definitions (shade scales HSL lightness and
    // saturation; lighter and darker are shade by 1.3 and 0.7; names are X11's).
    QTest::addColumn<QString>("role");
    QTest::addColumn<uint>("argb");
    // Short hex doubles each digit: #abc gives 0xAABBCC with full alpha.
    QTest::newRow("#rgb") << "hex_short" << 0xFFAABBCCu;
    QTest::newRow("#rrggbb") << "hex_long" << 0xFF1A2B3Cu;
    QTest::newRow("#rrrrggggbbbb") << "hex_pango" << 0xFFFF8000u;
    QTest::newRow("rgb()") << "rgb_plain" << 0xFFFF0000u;
    QTest::newRow("rgb() in percent") << "rgb_percent" << 0xFFFF8000u;
    // An alpha of a quarter is stored as 0x40 in the top byte.
    QTest::newRow("rgba()") << "rgba_quarter" << 0x400000FFu;
    QTest::newRow("X11 green, not CSS green") << "named_x11" << 0xFF00FF00u;
    QTest::newRow("mixed case name") << "named_spaced" << 0xFF4682B4u;
    QTest::newRow("numbered grey") << "named_grey" << 0xFF7F7F7Fu;
    QTest::newRow("transparent") << "see_through" << 0x00000000u;
    QTest::newRow("shade() of a grey") << "shade_grey" << 0xFF404040u;
    QTest::newRow("shade() halves saturation too") << "shade_red" << 0xFF602020u;
    QTest::newRow("lighter()") << "lighter_blue" << 0xFF3585D4u;
    QTest::newRow("darker()") << "darker_blue" << 0xFF2E4760u;
    QTest::newRow("mix()") << "mix_quarter" << 0xFF404040u;
    // A name may be used before the line that defines it.
    QTest::newRow("mix() with a later @name") << "mix_half" << 0xFF800080u;
    QTest::newRow("alpha()") << "alpha_half" << 0x80102030u;
    QTest::newRow("functions of a chain") << "nested" << 0x80123456u;
    QTest::newRow("chain resolved") << "chain_start" << 0xFF123456u;
}

void TestColourSchemes::gtkColours()
{
    QFETCH(QString, role);
    QFETCH(uint, argb);
    const ColourScheme scheme = readGtkColourScheme(bytesOf("functions.css"));
    QCOMPARE(scheme.format, SchemeFormat::Gtk);
    // The count is of every definition in functions.css, not only the rows below. An empty leftOut
    // means each of them resolved.
    QCOMPARE(scheme.colours.size(), size_t(22));
    QVERIFY(scheme.leftOut.empty());
    // Comparing hex strings rather than integers makes a failure print both values in hex.
    QCOMPARE(QString::number(argbOf(scheme, role), 16), QString::number(argb, 16));
}

void TestColourSchemes::gtkCycleIsReported()
{
    try {
        readGtkColourScheme(bytesOf("cycle.css"));
        QFAIL("a circle of references was read");
    } catch (const SchemeError &e) {
        QCOMPARE(e.line(), 3);
        QVERIFY2(e.message().contains(QLatin1String("@ink -> @theme_fg_color -> @text -> @ink")), qPrintable(e.message()));
    }
}

void TestColourSchemes::gtkUndefinedNameIsLeftOut()
{
    // GTK itself leaves such a colour without a value; so does the reader, and says so.
    const ColourScheme scheme = readGtkColourScheme("@define-color theme_bg_color #ffffff;\n"
                                                    "@define-color borders @nowhere;\n"
                                                    "@define-color dim shade(@borders, 0.5);\n");
    QCOMPARE(argbOf(scheme, QStringLiteral("theme_bg_color")), 0xFFFFFFFFu);
    QVERIFY(!scheme.colour(QStringLiteral("borders")));
    QVERIFY(!scheme.colour(QStringLiteral("dim")));
    QCOMPARE(scheme.leftOut.size(), size_t(2));
    QCOMPARE(scheme.leftOut.at(0).line, 2);
    QVERIFY(scheme.leftOut.at(0).message.contains(QLatin1String("@nowhere")));
    QCOMPARE(scheme.leftOut.at(1).line, 3);
}

void TestColourSchemes::gtkResourceThemeIsReported()
{
    try {
        readGtkColourScheme("/* the theme */\n@import url(\"resource:///org/example/theme/gtk.css\");\n");
        QFAIL("a theme without colours was read");
    } catch (const SchemeError &e) {
        QCOMPARE(e.line(), 2);
        QVERIFY2(e.message().contains(QLatin1String("compiled resource")), qPrintable(e.message()));
    }
}

// The same theme saved in two encodings; each row must read to the same name and colours.
void TestColourSchemes::windowsThemeInBothEncodings_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("UTF-16 with a byte-order mark") << "utf16.theme";
    QTest::newRow("ANSI code page") << "ansi.theme";
}

void TestColourSchemes::windowsThemeInBothEncodings()
{
    QFETCH(QString, file);
    // bytesOf takes a char pointer, hence the conversion of the QString column.
    const ColourScheme scheme = readWindowsTheme(bytesOf(file.toLatin1().constData()));
    QCOMPARE(scheme.format, SchemeFormat::Windows);
    QCOMPARE(scheme.name, QStringLiteral("Тёмная тема"));
    QCOMPARE(argbOf(scheme, QStringLiteral("Hilight")), 0xFF316AC5u);
    QCOMPARE(scheme.colour(QStringLiteral("Hilight"))->line, 7);
    QCOMPARE(argbOf(scheme, QStringLiteral("ButtonShadow")), 0xFF808080u);    // keys in any case
    QCOMPARE(argbOf(scheme, QStringLiteral("HotTrackingColor")), 0xFF000080u); // tabs between numbers
    // What Windows draws for the colours the theme leaves out.
    QCOMPARE(argbOf(scheme, QStringLiteral("GradientActiveTitle")), 0xFF0A246Au);
    QCOMPARE(scheme.colour(QStringLiteral("GradientActiveTitle"))->line, 0);
    QCOMPARE(argbOf(scheme, QStringLiteral("MenuHilight")), 0xFF316AC5u);
    // InfoWindow gets no fill-in, so it stays absent when the theme leaves it out.
    QVERIFY(!scheme.colour(QStringLiteral("InfoWindow")));
}

void TestColourSchemes::windowsResourceNameIsNotTaken()
{
    // A DisplayName starting with '@' points into a resource, so the reader keeps no name rather
    // than taking that text.
    const ColourScheme scheme = readWindowsTheme("[Theme]\nDisplayName=@%SystemRoot%\\System32\\themeui.dll,-2013\n");
    QVERIFY(scheme.name.isEmpty());
}

void TestColourSchemes::badInput_data()
{
    // The format travels as an int because the QTest column needs a registered type; badInput
    // turns it back into SchemeFormat.
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    const int kde = int(SchemeFormat::Kde), gtk = int(SchemeFormat::Gtk), win = int(SchemeFormat::Windows);

    QTest::newRow("kde: two channels") << kde << QByteArray("[Colors:View]\nBackgroundNormal=1,2\n") << 2 << "is not a colour";
    QTest::newRow("kde: channel above 255") << kde << QByteArray("[Colors:View]\r\n\r\nBackgroundNormal=300,0,0\r\n") << 3 << "is not a colour";
    QTest::newRow("kde: a colour name") << kde << QByteArray("[WM]\nactiveBackground=red\n") << 2 << "is not a colour";
    QTest::newRow("kde: neither group nor key") << kde << QByteArray("[General]\nName=x\n\njunk line\n") << 4 << "expected a [group]";
    QTest::newRow("kde: group not closed") << kde << QByteArray("# x\n[Colors:Window\n") << 2 << "not closed";
    QTest::newRow("gtk: five hex digits") << gtk << QByteArray("@define-color a #12345;\n") << 1 << "is not a colour";
    QTest::newRow("gtk: shade without factor") << gtk << QByteArray("\n\n@define-color a shade(#fff);\n") << 3 << "expected \",\"";
    QTest::newRow("gtk: unknown function") << gtk << QByteArray("@define-color a frobnicate(#fff, 1);") << 1 << "no colour function";
    QTest::newRow("gtk: unknown name") << gtk << QByteArray("@define-color a nocolour;") << 1 << "not a colour name";
    QTest::newRow("gtk: currentColor") << gtk << QByteArray("@define-color a currentColor;") << 1 << "currentColor";
    QTest::newRow("gtk: no semicolon") << gtk << QByteArray("@define-color a #fff") << 1 << "does not end";
    QTest::newRow("gtk: trailing words") << gtk << QByteArray("@define-color a #fff #000;") << 1 << "unexpected";
    QTest::newRow("gtk: stray brace") << gtk << QByteArray("a { }\n}\n") << 2 << "closes no block";
    QTest::newRow("gtk: block not closed") << gtk << QByteArray("\nwindow {\n color: red;\n") << 2 << "not closed";
    QTest::newRow("gtk: comment not closed") << gtk << QByteArray("@define-color a #fff;\n/* open\n") << 2 << "comment";
    QTest::newRow("gtk: no colours at all") << gtk << QByteArray("window { color: red; }\n") << 0 << "defines no colours";
    // 200 nested shade() calls exceed the reader's depth limit and must throw rather than recurse
    // without bound.
    QTest::newRow("gtk: nested too deeply")
        << gtk << QByteArray("@define-color a " + QByteArray("shade(").repeated(200) + "#fff" + QByteArray(", 1)").repeated(200) + ";")
        << 1 << "too deeply";
    QTest::newRow("windows: two numbers") << win << QByteArray("[Control Panel\\Colors]\nHilight=1 2\n") << 2 << "is not a colour";
    QTest::newRow("windows: 256") << win << QByteArray("[Control Panel\\Colors]\r\nWindow=255 255 256\r\n") << 2 << "is not a colour";
    // The explicit length keeps the NUL bytes. After the two-byte mark, 5 bytes remain, an odd
    // count that cannot be whole UTF-16 units.
    QTest::newRow("windows: UTF-16 cut short") << win << QByteArray("\xFF\xFE[\0T\0]", 7) << 0 << "cut short";
}

// readColourScheme picks the reader by format. The message is checked first, so that a wrong line
// still prints which error was thrown.
void TestColourSchemes::badInput()
{
    QFETCH(int, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, message);
    try {
        readColourScheme(SchemeFormat(format), bytes);
        QFAIL("bad input was read");
    } catch (const SchemeError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QCOMPARE(e.line(), line);
    }
}

void TestColourSchemes::files_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("kde") << data("full.colors") << int(SchemeFormat::Kde) << "Slate Evening";
    // A GTK file carries no name inside it, so its name is the file's base name.
    QTest::newRow("gtk file: named by the file") << data("functions.css") << int(SchemeFormat::Gtk) << "functions";
    QTest::newRow("windows") << data("ansi.theme") << int(SchemeFormat::Windows) << "Тёмная тема";
}

// readColourSchemeFile chooses the reader from the path alone. Each row checks that the chosen
// format, the name and at least one colour come back.
void TestColourSchemes::files()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    QFETCH(QString, name);
    const ColourScheme scheme = readColourSchemeFile(path);
    QCOMPARE(int(scheme.format), format);
    QCOMPARE(scheme.name, name);
    QVERIFY(!scheme.colours.empty());
}

void TestColourSchemes::tooBigFileIsRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A GTK theme folder is read through its gtk-3.0/gtk.css and named by the folder.
    const QString theme = dir.filePath(QStringLiteral("Dusk"));
    QVERIFY(QDir().mkpath(theme + QLatin1String("/gtk-3.0")));
    QFile css(theme + QLatin1String("/gtk-3.0/gtk.css"));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("@define-color theme_bg_color #202020;\n");
    css.close();
    // The theme folder and the gtk.css inside it both give the folder's name.
    QCOMPARE(readColourSchemeFile(theme).name, QStringLiteral("Dusk"));
    QCOMPARE(readColourSchemeFile(css.fileName()).name, QStringLiteral("Dusk"));

    // Appending MaxSchemeFileSize spaces to the 38 bytes already written puts the file over the
    // limit.
    QVERIFY(css.open(QIODevice::Append));
    css.write(QByteArray(MaxSchemeFileSize, ' '));
    css.close();
    try {
        readColourSchemeFile(theme);
        QFAIL("a file bigger than any scheme was read");
    } catch (const PlatformError &e) {
        QVERIFY2(e.message().startsWith("Cannot open file \"" + css.fileName() + "\". "), qPrintable(e.message()));
    }

    try {
        // notes.txt is never created. The refusal still comes as a SchemeError about the
        // extension, not as a failure to open.
        readColourSchemeFile(dir.filePath(QStringLiteral("notes.txt")));
        QFAIL("a file of another kind was read");
    } catch (const SchemeError &e) {
        QVERIFY(e.message().contains(QLatin1String(".colors, .css or .theme")));
    }
}

void TestColourSchemes::schemesWithoutColoursAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("empty") << "empty.colors";
    QTest::newRow("a byte-order mark alone") << "bom.colors";
    QTest::newRow("another program's settings") << "unrelated.colors";
    QTest::newRow("gtk: colours no role reads") << "unrelated.css";
    QTest::newRow("windows: a name and no colours") << "nameonly.theme";
}

// A file that gives none of the colours a skin is made from would import as the desktop's
// fallbacks (Breeze Light for KDE) as if they were its own.
void TestColourSchemes::schemesWithoutColoursAreRefused()
{
    QFETCH(QString, file);
    try {
        // data takes a char pointer; the qPrintable temporary lives until the call returns.
        readColourSchemeFile(data(qPrintable(file)));
        QFAIL("a scheme without colours was read");
    } catch (const SchemeError &e) {
        QCOMPARE(e.line(), 0);
        QCOMPARE(e.message(), QStringLiteral("no colours in this scheme"));
    }
}

void TestColourSchemes::pipesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("kde") << "pipe.colors";
    // The second row puts the pipe inside a theme folder, so the folder route is refused too.
    QTest::newRow("gtk theme folder") << "Theme/gtk-3.0/gtk.css";
}

// A named pipe with no writer would hold a plain read for ever: the import refuses it, as it
// refuses a folder or a device, without waiting on it.
void TestColourSchemes::pipesAreRefusedAtOnce()
{
    QFETCH(QString, name);
    // Should the read wait after all, the test ends with a failure rather than hanging.
    ::alarm(60);
    QTemporaryDir dir;
    const QString pipe = dir.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(pipe).path()));
    // The FIFO is made with no writer, so a blocking open or read of it would never return.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // For the folder row the folder is passed in, yet the error must still name the pipe inside
    // it.
    const QString given = name.startsWith("Theme") ? dir.filePath("Theme") : pipe;
    try {
        readColourSchemeFile(given);
        QFAIL("a pipe was read as a scheme");
    } catch (const PlatformError &e) {
        QVERIFY2(e.message().startsWith("Cannot open file \"" + pipe + "\". "), qPrintable(e.message()));
    }
    ::alarm(0);
}

// Runs the slots without a GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestColourSchemes)
#include "tst_colourschemes.moc"
