#include "FaceCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>
#include <time.h>

namespace vsc {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("vorim-skin face cache 1");

// fontconfig's own variables, then those it finds the user's configuration, fonts and caches by.
const char *const kFontVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                                      "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME"};

// More entries than any machine has fonts or configuration files for: the file is damaged.
constexpr quint32 kMaxEntries = 100000;

QByteArray encoded(const QByteArray &bytes)
{
    return bytes.toPercentEncoding();
}

QByteArray encoded(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QString decodedText(const QByteArray &field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// The text line by line, each split into a known number of fields.
class Lines
{
public:
    explicit Lines(const QByteArray &text)
        : m_text(text)
    {
    }

    // The next line if it has from fewest to most fields, separated by single blanks.
    std::optional<QList<QByteArray>> next(qsizetype fewest, qsizetype most)
    {
        if (m_at >= m_text.size())
            return std::nullopt;
        qsizetype end = m_text.indexOf('\n', m_at);
        if (end < 0)
            return std::nullopt;   // every line ends in a line break: one without was cut short
        const QByteArray line = m_text.mid(m_at, end - m_at);
        m_at = end + 1;
        const qsizetype blanks = line.count(' ');
        if (blanks < fewest - 1 || blanks > most - 1)
            return std::nullopt;
        return line.split(' ');
    }

    std::optional<QList<QByteArray>> next(qsizetype count) { return next(count, count); }

    // The next line if it is "word N"; N is at most kMaxEntries.
    std::optional<quint32> count(const char *word)
    {
        const auto fields = next(2);
        if (!fields || fields->at(0) != word)
            return std::nullopt;
        bool ok = false;
        const quint32 n = fields->at(1).toUInt(&ok);
        if (!ok || n > kMaxEntries)
            return std::nullopt;
        return n;
    }

    bool atEnd() const { return m_at == m_text.size(); }

private:
    const QByteArray &m_text;
    qsizetype m_at = 0;
};

// Now, by the clock that gives files their modification times (which lags the precise clock
// by up to a tick).
qint64 fileClockNs()
{
    timespec now {};
#ifdef CLOCK_REALTIME_COARSE
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
#else
    clock_gettime(CLOCK_REALTIME, &now);
#endif
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::optional<qint64> number(const QByteArray &field)
{
    bool ok = false;
    const qint64 n = field.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

PathStamp stampOf(const QString &path)
{
    PathStamp stamp;
    stamp.path = path;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        stamp.exists = true;
        stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        stamp.size = qint64(info.st_size);
    }
    return stamp;
}

QList<EnvironmentValue> fontEnvironment()
{
    QList<EnvironmentValue> environment;
    for (const char *name : kFontVariables) {
        EnvironmentValue variable{name, std::nullopt};
        if (qEnvironmentVariableIsSet(name))
            variable.value = qgetenv(name);
        environment << variable;
    }
    return environment;
}

QStringList watchedPaths(const FontConfigurationPaths &paths)
{
    QStringList watched;
    QSet<QString> seen;
    auto add = [&](const QString &path) {
        if (path.isEmpty() || seen.contains(path))
            return;
        seen.insert(path);
        watched << path;
    };
    for (const QString &file : paths.configFiles) {
        add(file);
        add(QFileInfo(file).absolutePath());
    }
    for (const QString &folder : paths.configFolders)
        add(folder);
    for (const QString &folder : paths.fontFolders)
        add(folder);
    return watched;
}

QByteArray faceCacheText(const FaceCacheContents &contents)
{
    const FontFingerprint &print = contents.fingerprint;
    QByteArray text = kFirstLine + '\n';
    text += "fontconfig " + QByteArray::number(print.version) + '\n';
    text += "environment " + QByteArray::number(print.environment.size()) + '\n';
    for (const EnvironmentValue &variable : print.environment) {
        if (variable.value)
            text += "set " + encoded(variable.name) + ' ' + encoded(*variable.value) + '\n';
        else
            text += "unset " + encoded(variable.name) + '\n';
    }
    text += "paths " + QByteArray::number(print.paths.size()) + '\n';
    for (const PathStamp &stamp : print.paths) {
        if (stamp.exists)
            text += "file " + QByteArray::number(stamp.modifiedNs) + ' ' + QByteArray::number(stamp.size) + ' '
                + encoded(stamp.path) + '\n';
        else
            text += "none " + encoded(stamp.path) + '\n';
    }
    text += "faces " + QByteArray::number(contents.faces.size()) + '\n';
    for (const QString &face : contents.faces)
        text += encoded(face) + '\n';
    text += "shown " + QByteArray::number(contents.shownFaces.size()) + '\n';
    for (const auto &[name, face] : contents.shownFaces)
        text += encoded(name) + ' ' + encoded(face) + '\n';
    text += "end\n";
    return text;
}

std::optional<FaceCacheContents> parseFaceCache(const QByteArray &text)
{
    if (text.size() > MaxFaceCacheSize || !text.startsWith(kFirstLine + '\n'))
        return std::nullopt;
    Lines lines(text);
    lines.next(5);   // the first line, checked above

    FaceCacheContents contents;
    FontFingerprint &print = contents.fingerprint;
    const auto version = lines.next(2);
    if (!version || version->at(0) != "fontconfig")
        return std::nullopt;
    bool ok = false;
    print.version = version->at(1).toUInt(&ok);
    if (!ok)
        return std::nullopt;

    const auto variables = lines.count("environment");
    if (!variables)
        return std::nullopt;
    for (quint32 i = 0; i < *variables; ++i) {
        // "set NAME VALUE" or "unset NAME"
        const auto fields = lines.next(2, 3);
        if (fields && fields->size() == 3 && fields->at(0) == "set") {
            print.environment << EnvironmentValue{QByteArray::fromPercentEncoding(fields->at(1)),
                                                  QByteArray::fromPercentEncoding(fields->at(2))};
        } else if (fields && fields->size() == 2 && fields->at(0) == "unset") {
            print.environment << EnvironmentValue{QByteArray::fromPercentEncoding(fields->at(1)), std::nullopt};
        } else {
            return std::nullopt;
        }
    }

    const auto paths = lines.count("paths");
    if (!paths)
        return std::nullopt;
    for (quint32 i = 0; i < *paths; ++i) {
        // "file MTIME SIZE PATH" or "none PATH"
        const auto fields = lines.next(2, 4);
        if (fields && fields->size() == 2 && fields->at(0) == "none") {
            print.paths << PathStamp{decodedText(fields->at(1)), false, 0, 0};
            continue;
        }
        if (!fields || fields->size() != 4 || fields->at(0) != "file")
            return std::nullopt;
        const auto modified = number(fields->at(1));
        const auto size = number(fields->at(2));
        if (!modified || !size)
            return std::nullopt;
        print.paths << PathStamp{decodedText(fields->at(3)), true, *modified, *size};
    }

    const auto faces = lines.count("faces");
    if (!faces)
        return std::nullopt;
    for (quint32 i = 0; i < *faces; ++i) {
        const auto fields = lines.next(1);
        if (!fields)
            return std::nullopt;
        contents.faces << decodedText(fields->at(0));
    }

    const auto shown = lines.count("shown");
    if (!shown)
        return std::nullopt;
    for (quint32 i = 0; i < *shown; ++i) {
        const auto fields = lines.next(2);
        if (!fields)
            return std::nullopt;
        contents.shownFaces << qMakePair(decodedText(fields->at(0)), decodedText(fields->at(1)));
    }

    const auto end = lines.next(1);
    if (!end || end->at(0) != "end" || !lines.atEnd())
        return std::nullopt;
    return contents;
}

FontConfigAccess FontConfigAccess::desktop()
{
    return {&fontConfigurationVersion, &enumerateFontFaces, &matchedFontFace, &fontConfigurationPaths};
}

FaceCache::FaceCache(QString folder, FontConfigAccess fontconfig)
    : m_folder(std::move(folder))
    , m_fontconfig(std::move(fontconfig))
{
}

QString FaceCache::userFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QLatin1String("/vorim-skin");
}

QString FaceCache::fileName(const QString &folder)
{
    return folder + QLatin1String("/faces");
}

void FaceCache::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_folder.isEmpty())
        return;
    const QString name = fileName(m_folder);
    // Only an ordinary file is read (a named pipe would wait), and no more of it than a cache
    // can hold.
    struct stat info {};
    if (::stat(QFile::encodeName(name).constData(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size > MaxFaceCacheSize)
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::optional<FaceCacheContents> contents = parseFaceCache(file.read(MaxFaceCacheSize + 1));
    if (!contents)
        return;
    const FontFingerprint &recorded = contents->fingerprint;
    if (recorded.version != m_fontconfig.version() || recorded.environment != fontEnvironment())
        return;
    for (const PathStamp &stamp : recorded.paths) {
        if (!(stampOf(stamp.path) == stamp))
            return;
    }
    m_contents = std::move(*contents);
    m_current = true;
}

void FaceCache::startFontconfig()
{
    const qint64 started = fileClockNs();
    FaceCacheContents fresh;
    fresh.faces = m_fontconfig.faces();
    fresh.fingerprint.version = m_fontconfig.version();
    fresh.fingerprint.environment = fontEnvironment();
    // Stamped once fontconfig has read them. A path changed since this run started, or in the
    // same tick of the file system's clock, may have changed after fontconfig read it, or may
    // change again without a new time: such answers are used but not kept.
    m_settled = true;
    for (const QString &path : watchedPaths(m_fontconfig.paths())) {
        const PathStamp stamp = stampOf(path);
        if (stamp.exists && stamp.modifiedNs >= started)
            m_settled = false;
        fresh.fingerprint.paths << stamp;
    }
    m_contents = std::move(fresh);
    m_current = true;
    m_changed = true;
}

QStringList FaceCache::faces()
{
    load();
    if (!m_current)
        startFontconfig();
    return m_contents.faces;
}

QString FaceCache::shownFace(const QString &name)
{
    load();
    if (!m_current)
        startFontconfig();
    for (const auto &[missing, face] : m_contents.shownFaces) {
        if (missing == name)
            return face;
    }
    const QString face = m_fontconfig.shownFace(name);
    m_contents.shownFaces << qMakePair(name, face);
    m_changed = true;
    return face;
}

FontFacts FaceCache::facts()
{
    return {[this] { return faces(); }, [this](const QString &name) { return shownFace(name); }};
}

void FaceCache::save()
{
    // Nothing recorded to watch would keep an answer forever.
    if (!m_changed || !m_settled || m_folder.isEmpty() || m_contents.fingerprint.paths.isEmpty())
        return;
    if (!QDir().mkpath(m_folder))
        return;
    // A new file renamed over the old one, so that a reader never sees half a file. It is not
    // synced to the disk first (which can take longer than the whole check): after a crash a
    // damaged cache is only read as none.
    const QString name = fileName(m_folder);
    QTemporaryFile file(name + QLatin1String(".XXXXXX"));
    if (!file.open())
        return;
    const QByteArray text = faceCacheText(m_contents);
    if (file.write(text) != text.size() || !file.flush())
        return;
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(name).constData()) == 0) {
        file.setAutoRemove(false);
        m_changed = false;
    }
}

} // namespace vsc
