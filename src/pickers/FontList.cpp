/*
 * Holds the font faces a picker offers as a list model: the desktop's faces, in the desktop's
 * order, restricted to those Qt can draw. Names are matched without regard to letter case through
 * a folded-name-to-row map, which indexOf reads. A row's QFont and font type are worked out only
 * when first asked for and then cached, so faces that are never drawn are never loaded. shared()
 * builds a single list that is parented to the application and used by every picker.
 */
#include "FontList.h"

#include "SystemFonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QPointer>
#include <QSet>

namespace vsc {

FontList::FontList(const QStringList &faces, QObject *parent)
    : QAbstractListModel(parent)
{
    m_faces.reserve(faces.size());
    m_rows.reserve(faces.size());
    for (const QString &face : faces) {
        if (face.isEmpty())
            continue;
        // With the case-folded key, "Arial" and "ARIAL" become one row, and the spelling seen
        // first is the one kept.
        const QString key = face.toCaseFolded();
        if (m_rows.contains(key))
            continue;
        m_rows.insert(key, int(m_faces.size()));
        m_faces.append(face);
    }
    // One empty cache slot per row; fontAt and fontTypeAt fill them on demand.
    m_fonts.resize(std::size_t(m_faces.size()));
    m_types.resize(std::size_t(m_faces.size()));
}

FontList *FontList::shared()
{
    // The QPointer turns null if the application deletes the list, so a later call builds a fresh
    // one.
    static QPointer<FontList> list;
    if (!list) {
        Q_ASSERT(QCoreApplication::instance());
        list = new FontList(systemFaces(), QCoreApplication::instance());
    }
    return list;
}

QStringList FontList::systemFaces()
{
    // Qt's own list is sorted and holds its generic names ("Sans Serif", "Monospace"); the
    // desktop's enumeration gives the real faces in their order. A face is listed when Qt
    // can draw it.
    QSet<QString> drawable;
    for (const QString &family : QFontDatabase::families())
        drawable.insert(withoutFoundry(family).toCaseFolded());
    QStringList faces;
    for (const QString &face : enumerateFontFaces()) {
        if (drawable.contains(face.toCaseFolded()))
            faces << face;
    }
    return faces;
}

QString FontList::withoutFoundry(const QString &family)
{
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    // "Foo [Bar]" gives "Foo"; a name that starts with " [" has open == 0 and is kept whole.
    return open > 0 ? family.left(open) : family;
}

int FontList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_faces.size());
}

QVariant FontList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_faces.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_faces.at(index.row());
    case Qt::FontRole:
        return fontAt(index.row());
    case FontTypeRole:
        return int(fontTypeAt(index.row()));
    default:
        return QVariant();
    }
}

QString FontList::faceAt(int row) const
{
    // Any out-of-range row, including -1 for no selection, gives an empty string.
    return row >= 0 && row < m_faces.size() ? m_faces.at(row) : QString();
}

int FontList::indexOf(const QString &face) const
{
    return m_rows.value(face.toCaseFolded(), -1);
}

const QFont &FontList::fontAt(int row) const
{
    // The row must be valid, because it indexes both m_fonts and m_faces.
    std::optional<QFont> &font = m_fonts.at(std::size_t(row));
    if (!font)
        font.emplace(m_faces.at(row));
    return *font;
}

FontList::FontType FontList::fontTypeAt(int row) const
{
    std::optional<FontType> &type = m_types.at(std::size_t(row));
    if (!type) {
        // The face is recorded as TrueType when Qt can scale it smoothly, and as Raster otherwise;
        // the result is then cached.
        type = QFontDatabase::isSmoothlyScalable(m_faces.at(row)) ? FontType::TrueType
                                                                  : FontType::Raster;
    }
    return *type;
}

} // namespace vsc
