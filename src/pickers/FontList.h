#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace vsc {

// The font faces for the font pickers, as a list model: each name once (the first spelling
// of names that differ only in letter case), in the order given. Fonts and font types are
// worked out per row on first use, so building the list costs only the names.
class FontList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { FontTypeRole = Qt::UserRole + 1 };
    enum class FontType { TrueType, Raster };

    explicit FontList(const QStringList &faces, QObject *parent = nullptr);

    // The faces the system enumerates, built on first use and shared by every picker;
    // owned by the application object.
    static FontList *shared();
    // QFontDatabase::families() in its own order, as face names: a family that several
    // foundries provide comes as "Family [Foundry]", and the skins name only the face.
    static QStringList systemFaces();
    // "Family [Foundry]" -> "Family"; any other name unchanged.
    static QString withoutFoundry(const QString &family);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the name; FontRole: the face's own font; FontTypeRole: FontType as int.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QStringList faces() const { return m_faces; }
    QString faceAt(int row) const;
    // The row of a face, matching the name without regard to letter case; -1 when absent.
    int indexOf(const QString &face) const;
    // The face's own font, at the default size; built on first use and kept.
    const QFont &fontAt(int row) const;
    FontType fontTypeAt(int row) const;

private:
    QStringList m_faces;
    QHash<QString, int> m_rows;   // case-folded name -> row
    mutable std::vector<std::optional<QFont>> m_fonts;
    mutable std::vector<std::optional<FontType>> m_types;
};

} // namespace vsc
