/*
 * Converts colour text in the skin files' integer syntax to and from ColorValue, and sorts values
 * into forms. tryParseColor is the parser under parseColor and colorTextInFormOf. The writers give
 * decimal, "$" hexadecimal or "#RRGGBB" text. colorTextInFormOf re-reads the original text to copy
 * its blanks, prefix, digit count and letter case. colorForm classifies a value by its top byte.
 */
#include "ColorText.h"

#include "PlatformError.h"

namespace vsc {

std::optional<ColorValue> tryParseColor(QStringView text)
{
    // Runs on every colour of every 10 ms refresh pass: plain pointer walking, no allocation.
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    // Only 0x20 is skipped; a tab fails the parse.
    while (p < end && *p == u' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }

    bool hex = false;
    if (p < end) {
        const char16_t c = *p;
        if (c == u'$' || c == u'x' || c == u'X') {
            hex = true;
            ++p;
        } else if (c == u'0' && end - p > 1 && (p[1] == u'x' || p[1] == u'X')) {
            hex = true;
            p += 2;
        }
    }
    // Nothing left after blanks, sign and prefix fails: "", "-", "$" and "0x" all give nothing.
    if (p == end)
        return std::nullopt;

    if (hex) {
        std::uint32_t value = 0;
        int significant = 0;
        for (; p < end; ++p) {
            const unsigned c = *p;
            unsigned digit;
            if (c - u'0' < 10u)
                digit = c - u'0';
            else if ((c | 0x20u) - u'a' < 6u)
                digit = (c | 0x20u) - u'a' + 10u;
            else
                return std::nullopt;
            // Leading zeros do not count: "$00FFFFFFFF" parses, "$1FFFFFFFF" (nine significant
            // digits) fails.
            if ((significant > 0 || digit != 0) && ++significant > 8)
                return std::nullopt;
            value = (value << 4) | digit;
        }
        if (negative)
            value = std::uint32_t(0) - value;
        return static_cast<ColorValue>(value);
    }

    std::uint64_t value = 0;
    // Checked after each digit, so the 64-bit sum never overflows; the limit admits -2147483648
    // but not +2147483648.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    for (; p < end; ++p) {
        const unsigned digit = unsigned(*p) - u'0';
        if (digit >= 10u)
            return std::nullopt;
        value = value * 10 + digit;
        if (value > limit)
            return std::nullopt;
    }
    if (negative)
        return static_cast<ColorValue>(std::int64_t(0) - std::int64_t(value));
    return static_cast<ColorValue>(value);
}

ColorValue parseColor(QStringView text)
{
    if (const auto value = tryParseColor(text))
        return *value;
    throw PlatformError::invalidInteger(text);
}

QString colorToText(ColorValue value)
{
    return QString::number(value);
}

QString colorToHexText(ColorValue value)
{
    // Cast to unsigned so a negative value prints as eight digits: -1 gives "$FFFFFFFF".
    return QLatin1Char('$') + QStringLiteral("%1").arg(std::uint32_t(value), 8, 16, QLatin1Char('0')).toUpper();
}

QString rgbToHexText(std::uint32_t rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString colorTextInFormOf(QStringView original, ColorValue value)
{
    if (!tryParseColor(original))
        return colorToHexText(value);
    qsizetype p = 0;
    while (p < original.size() && original[p] == u' ')
        ++p;
    const QString blanks = original.left(p).toString();
    if (p < original.size() && (original[p] == u'+' || original[p] == u'-'))
        ++p;   // a sign is dropped: the new value is written as itself
    const QStringView number = original.mid(p);
    qsizetype prefix = 0;
    if (number.startsWith(u'$') || number.startsWith(u'x') || number.startsWith(u'X'))
        prefix = 1;
    else if (number.startsWith(u"0x") || number.startsWith(u"0X"))
        prefix = 2;
    if (prefix == 0)
        return blanks + colorToText(value);
    const QStringView digits = number.mid(prefix);
    bool lower = false;
    // One lower-case letter in the original keeps the new digits lower case; otherwise they become
    // upper case.
    for (const QChar c : digits)
        lower = lower || (c >= u'a' && c <= u'f');
    // The width pads but never cuts: with "$FF" the value 0x1234 gives "$1234"; with "$0000FF" the
    // value 0x12 gives "$000012".
    QString hex = QStringLiteral("%1").arg(std::uint32_t(value), int(digits.size()), 16, QLatin1Char('0'));
    if (!lower)
        hex = hex.toUpper();
    return blanks + number.left(prefix).toString() + hex;
}

ColorForm colorForm(ColorValue value)
{
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint32_t top = v >> 24;
    if (top == 0)
        return ColorForm::Plain;
    if (top == 0x02)
        return ColorForm::PaletteRelative;
    if (value == DefaultColorMarker)
        return ColorForm::DefaultMarker;
    // A system colour has zeros in its middle two bytes and an index below SystemColourCount;
    // every other top byte is Unknown.
    if ((top == 0xFF || top == 0x80) && (v & 0x00FFFF00u) == 0 && (v & 0xFF) < std::uint32_t(SystemColourCount))
        return ColorForm::SystemColour;
    return ColorForm::Unknown;
}

} // namespace vsc
