#include "RecoveryStore.h"

#include "FileIo.h"
#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <tuple>

namespace vsc {

namespace {

const QString kRecoverySuffix = QStringLiteral(".recovery");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kDamagedSuffix = QStringLiteral(".damaged");

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A lock held by a running editor is never taken for stale, however old: only a lock whose
// process is gone is.
std::unique_ptr<QLockFile> makeLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString RecoveryStore::defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QLatin1String("/.local/state");
    return QDir::cleanPath(state) + QLatin1String("/vorim-skin-creator");
}

RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
    , m_id(newId())
{
}

RecoveryStore::~RecoveryStore()
{
    // The own recovery stays for the next start; the locks go with this editor.
    if (m_ownLock)
        m_ownLock->unlock();
}

QString RecoveryStore::ownFile() const
{
    return m_ownLock ? m_folder + QLatin1Char('/') + m_id + kRecoverySuffix : QString();
}

QString RecoveryStore::lockFileOf(const QString &recoveryFile) const
{
    QString lock = recoveryFile;
    lock.chop(kRecoverySuffix.size());
    return lock + kLockSuffix;
}

namespace {

// The recovery's file form; one larger than the reader reads back is refused, writing nothing.
QByteArray fileBytesWithinLimit(const Recovery &recovery)
{
    QByteArray bytes = recoveryFileBytes(recovery);
    if (bytes.size() > MaxRecoveryFileSize) {
        constexpr qint64 MiB = 1024 * 1024;
        throw PlatformError(QStringLiteral("Несохранённая работа не сохранена для восстановления: её файл (%1 МиБ) "
                                           "больше %2 МиБ, которые редактор может прочитать обратно")
                                .arg((bytes.size() + MiB - 1) / MiB)
                                .arg(MaxRecoveryFileSize / MiB));
    }
    return bytes;
}

} // namespace

std::pair<QString, std::unique_ptr<QLockFile>> RecoveryStore::lockNewId()
{
    if (!QDir().mkpath(m_folder))
        throw PlatformError::cannotCreateFile(m_folder, EACCES);
    // A fresh id is free; one taken meanwhile by a starting editor is left to it.
    QString id;
    for (int attempt = 0; attempt < 3; ++attempt) {
        id = newId();
        auto lock = makeLock(m_folder + QLatin1Char('/') + id + kLockSuffix);
        if (lock->tryLock(0))
            return {id, std::move(lock)};
    }
    throw PlatformError::cannotCreateFile(m_folder + QLatin1Char('/') + id + kLockSuffix, EACCES);
}

void RecoveryStore::save(const Recovery &recovery)
{
    const QByteArray bytes = fileBytesWithinLimit(recovery);
    if (!m_ownLock)
        std::tie(m_id, m_ownLock) = lockNewId();
    writeWholeFile(ownFile(), bytes);
}

RecoveryStore::Left RecoveryStore::keep(const Recovery &recovery)
{
    const QByteArray bytes = fileBytesWithinLimit(recovery);
    auto [id, lock] = lockNewId();
    const QString file = m_folder + QLatin1Char('/') + id + kRecoverySuffix;
    try {
        writeWholeFile(file, bytes);
    } catch (const PlatformError &) {
        lock->unlock();
        throw;
    }
    m_taken.emplace_back(file, std::move(lock));
    return Left{file, recovery, recovery.written};
}

void RecoveryStore::discard()
{
    if (!m_ownLock)
        return;
    // The recovery goes before its lock, so no one finds it unguarded.
    QFile::remove(ownFile());
    m_ownLock->unlock();
    m_ownLock.reset();
    m_id = newId();
}

std::vector<RecoveryStore::Left> RecoveryStore::takeLeftBehind()
{
    std::vector<Left> found;
    const QDir dir(m_folder);
    const QFileInfoList files = dir.entryInfoList({QLatin1Char('*') + kRecoverySuffix}, QDir::Files);
    const QString own = ownFile();
    for (const QFileInfo &info : files) {
        const QString file = info.absoluteFilePath();
        if (file == own)
            continue;
        if (std::any_of(m_taken.begin(), m_taken.end(), [&file](const auto &t) { return t.first == file; }))
            continue;
        auto lock = makeLock(lockFileOf(file));
        if (!lock->tryLock(0))
            continue;   // its editor runs
        Left left;
        left.file = file;
        left.modified = info.lastModified().toUTC();
        if (!QFileInfo::exists(file)) {
            // Its editor removed it just before giving up its lock.
            continue;
        }
        try {
            left.recovery = parseRecoveryFile(readWholeFile(file, MaxRecoveryFileSize));
        } catch (const PlatformError &) {
            left.recovery.reset();
        }
        m_taken.emplace_back(file, std::move(lock));
        found.push_back(std::move(left));
    }
    // A lock with no recovery beside it, left by an editor that ended between taking it and
    // writing, goes once its editor is gone.
    for (const QFileInfo &info : dir.entryInfoList({QLatin1Char('*') + kLockSuffix}, QDir::Files)) {
        QString recovery = info.absoluteFilePath();
        recovery.chop(kLockSuffix.size());
        recovery += kRecoverySuffix;
        if (QFileInfo::exists(recovery) || recovery == own)
            continue;
        auto lock = makeLock(info.absoluteFilePath());
        if (lock->tryLock(0))
            lock->unlock();
    }
    std::stable_sort(found.begin(), found.end(), [](const Left &a, const Left &b) {
        const QDateTime ta = a.recovery ? a.recovery->written : a.modified;
        const QDateTime tb = b.recovery ? b.recovery->written : b.modified;
        return ta > tb;
    });
    return found;
}

void RecoveryStore::release(const QString &recoveryFile)
{
    const auto taken = std::find_if(m_taken.begin(), m_taken.end(),
                                    [&recoveryFile](const auto &t) { return t.first == recoveryFile; });
    if (taken == m_taken.end())
        return;
    taken->second->unlock();
    m_taken.erase(taken);
}

void RecoveryStore::remove(const Left &left)
{
    QFile::remove(left.file);
    release(left.file);
}

QString RecoveryStore::setAside(const Left &left)
{
    QString aside = left.file;
    aside.chop(kRecoverySuffix.size());
    aside += kDamagedSuffix;
    // An earlier damaged file of the same name stays too.
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = left.file;
        aside.chop(kRecoverySuffix.size());
        aside += QLatin1Char('-') + QString::number(n) + kDamagedSuffix;
    }
    if (!QFile::rename(left.file, aside))
        aside.clear();
    release(left.file);
    return aside;
}

} // namespace vsc
