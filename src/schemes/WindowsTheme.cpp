#include "WindowsTheme.h"

#include "AnsiCodec.h"
#include "IniLines.h"

#include <QList>

#include <QStringDecoder>

#include <array>

namespace vsc {

namespace {

// The keys of [Control Panel\Colors] as Windows spells them.
constexpr std::array<const char *, 31> kColourKeys = {
    "Scrollbar", "Background", "ActiveTitle", "InactiveTitle", "Menu", "Window", "WindowFrame",
    "MenuText", "WindowText", "TitleText", "ActiveBorder", "InactiveBorder", "AppWorkspace",
    "Hilight", "HilightText", "ButtonFace", "ButtonShadow", "GrayText", "ButtonText",
    "InactiveTitleText", "ButtonHilight", "ButtonDkShadow", "ButtonLight", "InfoText",
    "InfoWindow", "ButtonAlternateFace", "HotTrackingColor", "GradientActiveTitle",
    "GradientInactiveTitle", "MenuHilight", "MenuBar"};

// What Windows draws in place of a colour the theme leaves out.
constexpr std::array<std::pair<const char *, const char *>, 4> kStandIns = {{
    {"GradientActiveTitle", "ActiveTitle"},
    {"GradientInactiveTitle", "InactiveTitle"},
    {"MenuHilight", "Hilight"},
    {"MenuBar", "Menu"},
}};

QString decodeTheme(const QByteArray &bytes)
{
    const auto startsWith = [&bytes](const char *bom, int size) {
        return bytes.size() >= size && bytes.left(size) == QByteArray(bom, size);
    };
    QStringDecoder::Encoding encoding;
    // The mark's bytes choose the decoder, and the two UTF-16 marks and the UTF-8 mark differ in
    // their first byte, so none is mistaken for another. Without a mark, the file is taken as
    // ANSI.
    if (startsWith("\xFF\xFE", 2))
        encoding = QStringDecoder::Utf16LE;
    else if (startsWith("\xFE\xFF", 2))
        encoding = QStringDecoder::Utf16BE;
    else if (startsWith("\xEF\xBB\xBF", 3))
        encoding = QStringDecoder::Utf8;
    else
        return decodeAnsi(bytes);
    if (encoding != QStringDecoder::Utf8 && bytes.size() % 2 != 0)
        throw SchemeError(0, QStringLiteral("the file is cut short: UTF-16 text of an odd number of bytes"));
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    // Should the mark come through as U+FEFF, it is dropped so that it does not stick to the first
    // group or key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// "R G B", each from 0 to 255.
std::uint32_t parseWindowsColour(const QString &value, int line)
{
    const QList<QStringView> parts = QStringView(value).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::uint32_t rgb = 0;
    // Exactly three numbers are needed; "255 128" or "1 2 3 4" fail here.
    bool ok = parts.size() == 3;
    for (qsizetype i = 0; ok && i < parts.size(); ++i) {
        const QStringView part = parts.at(i);
        // At most three ASCII digits and nothing else, so there is no sign and toInt cannot
        // overflow or go negative. 256 stands for a bad part, so the range check below fails too.
        ok = part.size() <= 3;
        for (QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int channel = ok ? part.toInt() : 256;
        ok = ok && channel <= 255;
        // Each channel shifts in below the last: "255 128 0" gives 0xFF8000, returned as
        // 0xFFFF8000 with full alpha.
        rgb = rgb << 8 | std::uint32_t(channel & 0xFF);
    }
    if (!ok)
        throw SchemeError(line, QStringLiteral("\"%1\" is not a colour: expected R G B, each from 0 to 255")
                                    .arg(value.left(40)));
    return 0xFF000000u | rgb;
}

} // namespace

ColourScheme readWindowsTheme(const QByteArray &bytes)
{
    ColourScheme scheme;
    scheme.format = SchemeFormat::Windows;
    QString text = decodeTheme(bytes);
    // Tabs between the numbers become spaces, the only separator parseWindowsColour splits on.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    for (const IniEntry &entry : readIniEntries(text, u";")) {
        if (entry.group.compare(QLatin1String("Theme"), Qt::CaseInsensitive) == 0
            && entry.key.compare(QLatin1String("DisplayName"), Qt::CaseInsensitive) == 0) {
            // "@%SystemRoot%\System32\themeui.dll,-2013" names a string in a Windows library.
            if (!entry.value.startsWith(QLatin1Char('@')))
                scheme.name = entry.value;
            continue;
        }
        if (entry.group.compare(QLatin1String("Control Panel\\Colors"), Qt::CaseInsensitive) != 0)
            continue;
        // Each value is stored under the key as spelled in kColourKeys, so "hilight" in the file
        // is found later as "Hilight". A key given twice keeps its last value.
        for (const char *key : kColourKeys) {
            if (entry.key.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                scheme.colours[QLatin1String(key)] = SchemeColour{parseWindowsColour(entry.value, entry.line), entry.line};
        }
    }
    for (const auto &[role, standIn] : kStandIns) {
        const SchemeColour *source = scheme.colour(QLatin1String(standIn));
        if (source && !scheme.colour(QLatin1String(role)))
            scheme.colours[QLatin1String(role)] = SchemeColour{source->argb, 0};
    }
    return scheme;
}

} // namespace vsc
