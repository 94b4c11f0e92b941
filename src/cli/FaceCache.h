#pragma once

#include "SkinCheck.h"
#include "SystemFonts.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vsc {

// The faces a check needs, kept between runs of vorim-skin, so that a check does not start
// fontconfig (which reads its whole XML configuration first) while nothing it reads has
// changed. The cache is exactly as fresh as fontconfig is in a long-running program: it holds
// while the files and folders fontconfig read keep their modification times, and the
// variables that send fontconfig elsewhere keep their values.

// A file or folder as one stat sees it; a missing one is recorded as missing.
struct PathStamp
{
    QString path;
    bool exists = false;
    qint64 modifiedNs = 0;
    qint64 size = 0;

    bool operator==(const PathStamp &o) const
    {
        return path == o.path && exists == o.exists && modifiedNs == o.modifiedNs && size == o.size;
    }
};
PathStamp stampOf(const QString &path);

struct EnvironmentValue
{
    QByteArray name;
    std::optional<QByteArray> value;   // none: not set

    bool operator==(const EnvironmentValue &o) const { return name == o.name && value == o.value; }
};

// The variables by which fontconfig reads another configuration, other fonts or other caches,
// as this process has them.
QList<EnvironmentValue> fontEnvironment();

struct FontFingerprint
{
    quint32 version = 0;                     // fontconfig's
    QList<EnvironmentValue> environment;
    QList<PathStamp> paths;

    bool operator==(const FontFingerprint &o) const
    {
        return version == o.version && environment == o.environment && paths == o.paths;
    }
};

// What a change can be noticed by: every configuration file and its folder (a new file beside
// one), the configuration folders and the font folders; each once, in that order.
QStringList watchedPaths(const FontConfigurationPaths &paths);

struct FaceCacheContents
{
    FontFingerprint fingerprint;
    QStringList faces;                          // in fontconfig's order
    QList<QPair<QString, QString>> shownFaces;  // a missing name and the face it is drawn in
};

// The cache file: a versioned text of percent-encoded fields. Reading gives nothing for a
// file of another version, one cut short or damaged, or one larger than MaxFaceCacheSize.
constexpr qint64 MaxFaceCacheSize = 4 * 1024 * 1024;
QByteArray faceCacheText(const FaceCacheContents &contents);
std::optional<FaceCacheContents> parseFaceCache(const QByteArray &text);

// Fontconfig as the cache asks it. Every function but version starts it.
struct FontConfigAccess
{
    std::function<quint32()> version;
    std::function<QStringList()> faces;
    std::function<QString(const QString &name)> shownFace;
    std::function<FontConfigurationPaths()> paths;

    static FontConfigAccess desktop();
};

class FaceCache
{
public:
    // folder holds the cache file; an empty folder keeps no cache.
    FaceCache(QString folder, FontConfigAccess fontconfig);

    // The user's cache folder for vorim-skin: $XDG_CACHE_HOME/vorim-skin or ~/.cache/vorim-skin.
    static QString userFolder();
    static QString fileName(const QString &folder);

    QStringList faces();
    QString shownFace(const QString &name);
    // The two above for a checker; valid while this cache lives.
    FontFacts facts();

    // Writes the cache if this run had to ask fontconfig, as a whole new file put in place of
    // the old one. A folder that cannot be made or written means no cache, silently.
    void save();

private:
    void load();
    void startFontconfig();

    QString m_folder;
    FontConfigAccess m_fontconfig;
    bool m_loaded = false;
    bool m_current = false;   // m_contents holds for this machine now
    bool m_changed = false;   // fontconfig told something the file does not hold
    bool m_settled = true;    // nothing fontconfig read changed while this run read it
    FaceCacheContents m_contents;
};

} // namespace vsc
