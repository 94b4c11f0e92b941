#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <map>
#include <vector>

namespace vsc {

// The desktops whose colour schemes can be read.
enum class SchemeFormat { Kde, Gtk, Windows };

// One colour of a scheme, 0xAARRGGBB, and the file line it was read from; line 0 when the file
// does not give it and the desktop's own fallback stands in for it.
struct SchemeColour
{
    std::uint32_t argb = 0xFF000000u;
    int line = 0;

    bool operator==(const SchemeColour &o) const { return argb == o.argb && line == o.line; }
};

// A colour of the file that the reader left out, as the desktop itself would, and why.
struct SchemeNote
{
    int line;
    QString message;
};

// A desktop's colour scheme: its name and its colours by role. Role names are the format's
// own: "Selection/BackgroundNormal" and "WM/activeBackground" for KDE, the @define-color names
// for GTK ("theme_selected_bg_color"), the keys of [Control Panel\Colors] for Windows
// ("Hilight").
struct ColourScheme
{
    SchemeFormat format = SchemeFormat::Kde;
    QString name;
    std::map<QString, SchemeColour> colours;
    std::vector<SchemeNote> leftOut;

    // The colour of a role, or nullptr when the scheme has none for it.
    const SchemeColour *colour(const QString &role) const;
};

// What a reader cannot understand: a message and the file line it is on (0: the whole file).
class SchemeError : public std::exception
{
public:
    SchemeError(int line, QString message);

    int line() const { return m_line; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    int m_line;
    QString m_message;
    QByteArray m_utf8;
};

// No scheme file is bigger; a bigger one is refused before it is read.
constexpr qint64 MaxSchemeFileSize = qint64(4) * 1024 * 1024;

// Reads the bytes of a scheme file of the given format. Throws SchemeError.
ColourScheme readColourScheme(SchemeFormat format, const QByteArray &bytes);

// The format a file name stands for by its extension (.colors, .css, .theme), if any.
bool schemeFormatOfFile(const QString &path, SchemeFormat *format);

// The file readColourSchemeFile reads for a path: the path itself, or for a folder its
// gtk-3.0/gtk.css. The lines of a SchemeError are those of this file.
QString schemeFileOf(const QString &path);

// Reads a scheme file, or a GTK theme folder that holds gtk-3.0/gtk.css. A scheme that names
// itself keeps its name; otherwise the file's base name (the theme folder's name for GTK)
// becomes its name. A scheme whose file gives no colour the role table reads (an empty file, an
// unrelated INI file) is refused with "no colours in this scheme". Throws SchemeError for what
// the file says, and PlatformError "Cannot open
// file ..." when it cannot be read (a pipe, a device or a file bigger than MaxSchemeFileSize
// is refused without being read).
ColourScheme readColourSchemeFile(const QString &path);

} // namespace vsc
