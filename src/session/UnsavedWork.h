#pragma once

#include "RecoveryStore.h"

#include <QObject>

#include <deque>
#include <memory>

class QTimer;

namespace vsc {

class SkinSession;

// Unsaved work kept safe: while the session's work differs from what was last opened, saved
// or made new, a recovery is kept in the store, written by RecoveryTimer shortly after a
// change and removed once nothing is unsaved. And the work that editors no longer running
// left behind, offered back one after another, the newest first.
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

    // Takes the recoveries left behind into the offer.
    void offerLeftBehind();
    // The recovery offered now; null when none is left to offer.
    const RecoveryStore::Left *offered() const { return m_offered.empty() ? nullptr : &m_offered.front(); }
    // A damaged offered recovery is kept aside, out of the way of the next starts: its new name.
    QString setOfferedAside();
    // "Восстановить": the offered work in place of the session's, as one undo step; a picture
    // that does not read back makes it a damaged one, offered as such.
    void restoreOffered();
    // "Удалить": the offered work is deleted.
    void deleteOffered();
    // The offered recovery is passed over; the next one is offered.
    void passOffered();

signals:
    // A recovery could not be written; said once until one is written again.
    void keepFailed(const QString &message);
    void offeredChanged();

private:
    void workChanged();

    SkinSession &m_session;
    std::unique_ptr<RecoveryStore> m_store;
    QTimer *m_timer = nullptr;
    bool m_failureTold = false;
    std::deque<RecoveryStore::Left> m_offered;   // the one offered first
};

} // namespace vsc
