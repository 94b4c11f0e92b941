#pragma once

#include "RecoveryStore.h"

#include <QObject>

#include <deque>
#include <set>
#include <memory>
#include <vector>

class QTimer;

namespace vsc {

class SkinSession;

// Unsaved work kept safe. While the session's work differs from what was last opened, saved
// or made new, a recovery of it is kept in the store, written by RecoveryTimer shortly after a
// change and removed once nothing is unsaved. Work that New, Open, a restore or a designed
// skin replaces is kept as a recovery of its own. The recoveries held besides the current work
// (those kept so, and those that editors no longer running left, taken at start) stay until
// restored, deleted, or found equal to their file on disk.
class UnsavedWork : public QObject
{
    Q_OBJECT

public:
    // How long after a change the work is written: changes closer together are written once.
    static constexpr int DelayMs = 500;

    explicit UnsavedWork(SkinSession &session, QObject *parent = nullptr);
    // A change younger than the timer's delay is kept as the editor ends.
    ~UnsavedWork() override;

    // Without a store nothing is kept.
    void setStore(std::unique_ptr<RecoveryStore> store);
    RecoveryStore *store() const { return m_store.get(); }
    QTimer *timer() const { return m_timer; }

    // What RecoveryTimer does, at once: keeps the unsaved work, or removes it when there is none.
    void keepNow();
    // Keeps a change the timer has not yet written.
    void keepPending();

    // The recoveries held besides the current work, newest first.
    const std::vector<RecoveryStore::Left> &held() const { return m_held; }
    // The held recovery of this file in place of the session's work, as one undo step; a picture
    // that does not read back makes it a damaged one. Once the work is this editor's own
    // recovery, the held one goes.
    void restore(QString file);
    // Deletes the held recovery of this file.
    void remove(QString file);

    // Takes the recoveries left behind by editors no longer running, and offers them back one
    // after another, the newest first. One equal to its file on disk is removed instead.
    void offerLeftBehind();
    // The recovery offered now; null when none is left to offer. A damaged one (no recovery
    // read from it) is already set aside: its file is where it went.
    const RecoveryStore::Left *offered() const;
    // "Восстановить", "Удалить" and "Закрыть" of the offered recovery; a passed one stays held.
    void restoreOffered();
    void deleteOffered();
    void passOffered();

    // Whether a recovery holds nothing its file on disk does not: its skin equals the file
    // byte for byte and it has no picture loaded from elsewhere.
    static bool isOnDisk(const Recovery &recovery);

signals:
    // A recovery could not be written; said once until one is written again.
    void keepFailed(const QString &message);
    // The held recoveries or the one offered changed.
    void heldChanged();

private:
    void workChanged();
    void keepReplaced(const Recovery &work);
    void dropHeld(QString file);
    void removeThoseOnDisk();
    std::vector<RecoveryStore::Left>::iterator findHeld(const QString &file);
    void tellFailure(const QString &message);
    void setDamagedAside();

    SkinSession &m_session;
    std::unique_ptr<RecoveryStore> m_store;
    QTimer *m_timer = nullptr;
    bool m_failureTold = false;
    std::vector<RecoveryStore::Left> m_held;   // newest first
    std::deque<QString> m_offered;             // files still to offer, in order
    std::set<QString> m_asideFiles;            // damaged ones offered, set aside
};

} // namespace vsc
