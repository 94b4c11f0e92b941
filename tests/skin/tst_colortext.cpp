/*
 * Checks the colour text helpers. tryParseColor and parseColor read a 32-bit integer in decimal or
 * hexadecimal, with optional leading spaces, a sign, and a $, x or 0x prefix. tryParseColor
 * returns an empty optional for any other text, while parseColor throws PlatformError quoting the
 * text. colorToText writes decimal that parses back to the same value, and colorForm sorts values
 * into kinds. The hex helpers and colorTextInFormOf write a value, the latter in the style of an
 * existing line.
 */
#include "ColorText.h"
#include "PlatformError.h"

#include <QtTest>

using namespace vsc;

class TestColorText : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void errorQuotesWholeText();
    void toText_data();
    void toText();
    void form_data();
    void form();
    void hexText();
    void textInFormOf_data();
    void textInFormOf();
};

void TestColorText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    // The same value appears in hexadecimal as $00F7E2CD and in decimal as 16245453.
    QTest::newRow("hex default") << "$00F7E2CD" << true << 16245453;
    QTest::newRow("decimal") << "16245453" << true << 16245453;
    // Only spaces are skipped, and only before the number. A trailing space or a leading tab is
    // rejected.
    QTest::newRow("leading blanks") << "   16245453" << true << 16245453;
    // A leading 0 followed by digits is read as decimal, so "0255" gives 255.
    QTest::newRow("leading zero is a digit") << "0255" << true << 255;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("plus sign") << "+12" << true << 12;
    QTest::newRow("minus sign") << "-12" << true << -12;
    QTest::newRow("x prefix") << "xff" << true << 255;
    QTest::newRow("X prefix") << "XFF" << true << 255;
    QTest::newRow("0x prefix") << "0x1f" << true << 31;
    QTest::newRow("0X prefix") << "0X1F" << true << 31;
    // A sign may come before the $ prefix, so "-$10" gives -16.
    QTest::newRow("signed hex") << "-$10" << true << -16;
    QTest::newRow("blank then sign then hex") << "  +$A" << true << 10;
    QTest::newRow("marker") << "536870912" << true << 0x20000000;
    QTest::newRow("max decimal") << "2147483647" << true << 2147483647;
    QTest::newRow("min decimal") << "-2147483648" << true << int(-2147483647 - 1);
    // Eight hexadecimal digits wrap into a signed int: $FFFFFFFF is -1 and $80000000 is the
    // minimum.
    QTest::newRow("eight F") << "$FFFFFFFF" << true << -1;
    QTest::newRow("8 and seven zeros") << "$80000000" << true << int(-2147483647 - 1);
    // Leading zeros beyond eight digits are accepted. Only significant digits count toward the
    // limit, so nine of them are rejected.
    QTest::newRow("leading zeros do not count") << "$000000000000FF" << true << 255;
    // Negating the minimum hexadecimal value gives the minimum again.
    QTest::newRow("negated min hex") << "-$80000000" << true << int(-2147483647 - 1);

    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("only blanks") << "   " << false << 0;
    QTest::newRow("trailing blank") << "16245453 " << false << 0;
    QTest::newRow("tab is not skipped") << "\t12" << false << 0;
    QTest::newRow("lone sign") << "-" << false << 0;
    QTest::newRow("lone dollar") << "$" << false << 0;
    QTest::newRow("lone 0x") << "0x" << false << 0;
    QTest::newRow("blank after sign") << "- 12" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("letters") << "red" << false << 0;
    // Decimal text outside the int range is rejected rather than wrapped, unlike hexadecimal.
    QTest::newRow("decimal overflow") << "2147483648" << false << 0;
    QTest::newRow("plus overflow") << "+2147483648" << false << 0;
    QTest::newRow("negative overflow") << "-2147483649" << false << 0;
    QTest::newRow("nine hex digits") << "$123456789" << false << 0;
    QTest::newRow("bad hex digit") << "$00G0" << false << 0;
    QTest::newRow("decimal with hex letter") << "12A" << false << 0;
    // Only ASCII digits count, so non-ASCII characters, full-width digits included, are rejected.
    QTest::newRow("Cyrillic digit look-alike") << QString::fromUtf8("З") << false << 0;
    QTest::newRow("full-width digit") << QString::fromUtf8("１２") << false << 0;
}

void TestColorText::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    // Both functions must agree: the same value when parsing succeeds, and a PlatformError from
    // parseColor when it fails.
    const auto parsed = tryParseColor(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok) {
        QCOMPARE(*parsed, value);
        QCOMPARE(parseColor(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(PlatformError, parseColor(text));
    }
}

// The message wraps the whole original text in single quotes, blanks and empty text included.
void TestColorText::errorQuotesWholeText()
{
    const QList<QPair<QString, QString>> cases = {
        {"  12 ", "'  12 ' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"abc", "'abc' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        try {
            parseColor(c.first);
            QFAIL("conversion should fail");
        } catch (const PlatformError &e) {
            QCOMPARE(e.message(), c.second);
        }
    }
}

void TestColorText::toText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("colour") << 16245453 << "16245453";
    QTest::newRow("marker") << 0x20000000 << "536870912";
    QTest::newRow("negative") << -1 << "-1";
    QTest::newRow("min") << int(-2147483647 - 1) << "-2147483648";
}

void TestColorText::toText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(colorToText(value), text);
    // The decimal text must parse back to the same value, negative values and the minimum
    // included.
    QCOMPARE(parseColor(colorToText(value)), value);
}

Q_DECLARE_METATYPE(ColorForm)

void TestColorText::form_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColorForm>("form");

    // 0 and $00FFFFFF are Plain. $20000000 alone is the DefaultMarker, and any extra low bit makes
    // it Unknown.
    QTest::newRow("black") << "0" << ColorForm::Plain;
    QTest::newRow("white") << "$00FFFFFF" << ColorForm::Plain;
    QTest::newRow("marker") << "$20000000" << ColorForm::DefaultMarker;
    QTest::newRow("marker with a colour") << "$20000001" << ColorForm::Unknown;
    // The rows mark edges: the first and last values counted as SystemColour. The next index past
    // them, or non-zero middle bytes, give Unknown.
    QTest::newRow("first system colour") << "$FF000000" << ColorForm::SystemColour;
    QTest::newRow("last system colour") << "$8000001E" << ColorForm::SystemColour;
    QTest::newRow("past the system colours") << "$FF00001F" << ColorForm::Unknown;
    QTest::newRow("system colour with middle bytes") << "$80000100" << ColorForm::Unknown;
    // A top byte of 02 is PaletteRelative, while a top byte of 01 and the value -1 are Unknown.
    QTest::newRow("palette-relative") << "$02123456" << ColorForm::PaletteRelative;
    QTest::newRow("flag byte 1") << "$01000000" << ColorForm::Unknown;
    QTest::newRow("minus one") << "-1" << ColorForm::Unknown;
}

void TestColorText::form()
{
    QFETCH(QString, text);
    QFETCH(ColorForm, form);
    QCOMPARE(colorForm(parseColor(text)), form);
}

void TestColorText::hexText()
{
    // colorToHexText writes $ followed by eight upper-case digits.
    QCOMPARE(colorToHexText(0x00A94000), QStringLiteral("$00A94000"));
    QCOMPARE(colorToHexText(0), QStringLiteral("$00000000"));
    QCOMPARE(colorToHexText(DefaultColorMarker), QStringLiteral("$20000000"));
    // plainColorValue reverses the order of the low three bytes: 0x0051E7 becomes 0x00E75100.
    QCOMPARE(plainColorValue(0x0051E7u), 0x00E75100);
    // The #RRGGBB form: six upper-case digits, leading zeros kept, the top byte left out.
    QCOMPARE(rgbToHexText(0x0051E7u), QStringLiteral("#0051E7"));
    QCOMPARE(rgbToHexText(0xFF00ab0cu), QStringLiteral("#00AB0C"));
}

void TestColorText::textInFormOf_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The prefix and letter case of the original are kept, as is its digit count.
    QTest::newRow("dollar hex") << "$00E75100" << 0x00A94000 << "$00A94000";
    QTest::newRow("lower-case hex") << "$00e7510a" << 0x00A94000 << "$00a94000";
    // "$FF" is padded to two digits, but 0x00A94000 needs six, so the text widens to $A94000.
    QTest::newRow("short hex widens") << "$FF" << 0x00A94000 << "$A94000";
    QTest::newRow("short hex keeps its width") << "$00FF" << 0x12 << "$0012";
    QTest::newRow("0x prefix") << "0x00E75100" << 0x00A94000 << "0x00A94000";
    QTest::newRow("x prefix") << "xE75100" << 0x00A94000 << "xA94000";
    QTest::newRow("decimal") << "15159552" << 0x00A94000 << "11091968";
    // Leading blanks are kept and a sign is dropped.
    QTest::newRow("leading blanks kept") << "  $00E75100" << 0x00A94000 << "  $00A94000";
    QTest::newRow("sign dropped") << "-$10" << 0x00A94000 << "$A94000";
    // Decimal originals, the marker among them, stay decimal.
    QTest::newRow("marker as decimal") << "536870912" << 0x00A94000 << "11091968";
    // Text that does not parse falls back to $ with eight digits.
    QTest::newRow("not a colour") << "blue" << 0x00A94000 << "$00A94000";
}

void TestColorText::textInFormOf()
{
    QFETCH(QString, original);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(colorTextInFormOf(original, value), text);
    // Whatever form is chosen, the text must parse back to the value.
    QCOMPARE(parseColor(text), value);
}

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestColorText)
#include "tst_colortext.moc"
