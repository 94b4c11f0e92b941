/*
 * Picks a reader by format, works out which file a path stands for, and reads it through the
 * shared file reader. readColourSchemeFile runs schemeFileOf, schemeFormatOfFile, readWholeFile
 * and readColourScheme in that order. It refuses schemes that give no table colour and names an
 * unnamed scheme after its file or GTK theme folder.
 */
#include "ColourScheme.h"

#include "GtkColourScheme.h"
#include "KdeColourScheme.h"
#include "SchemeRoles.h"
#include "WindowsTheme.h"

#include "FileIo.h"
#include "PlatformError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace vsc {

const SchemeColour *ColourScheme::colour(const QString &role) const
{
    const auto it = colours.find(role);
    // The pointer points into the map and stays valid while that entry and the scheme exist.
    return it == colours.end() ? nullptr : &it->second;
}

// m_utf8 is built from m_message, which works because m_message is declared, and so initialised,
// before it. Keeping the UTF-8 copy as a member makes the pointer what() returns live as long as
// the error.
SchemeError::SchemeError(int line, QString message)
    : m_line(line), m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

ColourScheme readColourScheme(SchemeFormat format, const QByteArray &bytes)
{
    // The size is checked here too, for bytes that did not come through readWholeFile.
    if (bytes.size() > MaxSchemeFileSize)
        throw SchemeError(0, QStringLiteral("the file is bigger than any colour scheme (%1 bytes)").arg(bytes.size()));
    switch (format) {
    case SchemeFormat::Kde:
        return readKdeColourScheme(bytes);
    case SchemeFormat::Gtk:
        return readGtkColourScheme(bytes);
    case SchemeFormat::Windows:
        // Windows leaves the switch so that the function returns a reader's result even when
        // format holds no listed value.
        break;
    }
    return readWindowsTheme(bytes);
}

bool schemeFormatOfFile(const QString &path, SchemeFormat *format)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("colors"))
        *format = SchemeFormat::Kde;
    else if (suffix == QLatin1String("css"))
        *format = SchemeFormat::Gtk;
    else if (suffix == QLatin1String("theme"))
        *format = SchemeFormat::Windows;
    else
        return false;
    return true;
}

QString schemeFileOf(const QString &path)
{
    return isFolder(path) ? QDir(path).filePath(QStringLiteral("gtk-3.0/gtk.css")) : path;
}

ColourScheme readColourSchemeFile(const QString &path)
{
    const QString file = schemeFileOf(path);
    // schemeFileOf changes only a folder's path, so a changed result marks a theme folder, whose
    // format is always GTK.
    const bool themeFolder = file != path;
    SchemeFormat format = SchemeFormat::Gtk;
    if (!themeFolder && !schemeFormatOfFile(path, &format))
        throw SchemeError(0, QStringLiteral("not a colour scheme: expected a .colors, .css or .theme file"));

    // Through the program's one read path: a pipe or a device is refused, not waited on.
    QByteArray bytes;
    try {
        bytes = readWholeFile(file, MaxSchemeFileSize);
    } catch (const PlatformError &error) {
        // For a folder, ENOENT means it has no gtk-3.0/gtk.css and becomes a scheme error; any
        // other failure passes on as PlatformError.
        if (themeFolder && error.reason() == ENOENT)
            throw SchemeError(0, QStringLiteral("the folder holds no GTK 3 theme (gtk-3.0/gtk.css)"));
        throw;
    }
    ColourScheme scheme = readColourScheme(format, bytes);
    // An empty file, or one of another program's settings, would otherwise import as the
    // desktop's fallbacks alone.
    if (!givesTableColour(scheme))
        throw SchemeError(0, QStringLiteral("no colours in this scheme"));
    if (scheme.name.isEmpty()) {
        const QFileInfo info(file);
        // A GTK theme is named by its folder: Name/gtk-3.0/gtk.css.
        if (format == SchemeFormat::Gtk && info.dir().dirName() == QLatin1String("gtk-3.0"))
            scheme.name = QFileInfo(info.dir().absolutePath()).dir().dirName();
        else
            scheme.name = info.completeBaseName();
    }
    return scheme;
}

} // namespace vsc
