#pragma once

#include "RecoveryFile.h"

#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace vsc {

// Where the editors keep their unsaved work, one recovery each. A recovery "<id>.recovery" is
// guarded by the lock "<id>.lock", held by the editor that writes it; a recovery whose lock
// can be taken belongs to an editor no longer running and is left behind for the next start.
// A left recovery taken by this store stays locked by it until removed, set aside or the
// store ends, so two editors never offer the same one.
class RecoveryStore
{
public:
    // The user's state folder for the editor: $XDG_STATE_HOME/vorim-skin-creator, or
    // ~/.local/state/vorim-skin-creator when the variable is unset or not an absolute path.
    static QString defaultFolder();

    // Nothing is made in folder before the first save.
    explicit RecoveryStore(const QString &folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    const QString &folder() const { return m_folder; }

    // Writes this editor's recovery through the one write path (the old one or the new one
    // is there whatever happens). Throws PlatformError when the folder or the file cannot be
    // made, and when the recovery's file would be bigger than MaxRecoveryFileSize, which it
    // could not be read back from: then nothing is written and the last recovery kept stays.
    void save(const Recovery &recovery);
    // Removes this editor's recovery, when there is one.
    void discard();

    // A recovery of its own for work this editor no longer holds (what New or Open replaced),
    // locked by this store like a left one until removed or the store ends. Throws
    // PlatformError when it cannot be written; nothing is left behind then.
    struct Left;
    Left keep(const Recovery &recovery);
    // This editor's recovery file; empty before the first save.
    QString ownFile() const;

    // A recovery of an editor no longer running, locked by this store.
    struct Left
    {
        QString file;
        std::optional<Recovery> recovery;   // empty when the file cannot be read or is damaged
        QDateTime modified;                 // the file's time, for a damaged one
    };
    // Every recovery left by an editor no longer running that this store could lock, the
    // newest first (damaged ones by their file's time).
    std::vector<Left> takeLeftBehind();
    // Deletes a left recovery and its lock.
    void remove(const Left &left);
    // Keeps a damaged recovery as "<id>.damaged", out of the way of the next starts, and
    // gives its new name.
    QString setAside(const Left &left);

private:
    // A lock on a fresh id, held; throws PlatformError when none can be had.
    std::pair<QString, std::unique_ptr<QLockFile>> lockNewId();
    QString lockFileOf(const QString &recoveryFile) const;
    void release(const QString &recoveryFile);

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_ownLock;
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> m_taken;   // by recovery file
};

} // namespace vsc
