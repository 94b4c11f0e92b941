#include "ColorText.h"

#include "PlatformError.h"

namespace vsc {

namespace {

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<ColorValue> tryParseColor(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;

    if (hex) {
        std::uint32_t value = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i].unicode());
            if (d < 0)
                return std::nullopt;
            if (significant > 0 || d != 0) {
                if (++significant > 8)
                    return std::nullopt;
            }
            value = (value << 4) | std::uint32_t(d);
        }
        if (negative)
            value = std::uint32_t(0) - value;
        return static_cast<ColorValue>(value);
    }

    std::uint64_t value = 0;
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - u'0');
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

} // namespace vsc
