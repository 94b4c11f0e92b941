/*
 * Keeps the session's unsaved work in a RecoveryStore and manages the recoveries held beside it. A
 * workChanged signal starts a single-shot timer whose timeout calls keepNow, which saves the
 * current work or discards the store's copy when nothing is unsaved. A save stops the timer,
 * discards that copy and drops held recoveries whose file now matches the disk. Replaced work and
 * recoveries left behind go into m_held, newest first, while m_offered queues the files still to
 * offer, its front being the one offered now. Nothing is kept until setStore gives a store.
 */
#include "UnsavedWork.h"

#include "FileIo.h"
#include "PlatformError.h"
#include "SkinSession.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace vsc {

UnsavedWork::UnsavedWork(SkinSession &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("RecoveryTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(DelayMs);
    // The timer is started only when idle (see workChanged), so a burst of changes is written
    // once, DelayMs after the first of them, not after the last.
    connect(m_timer, &QTimer::timeout, this, &UnsavedWork::keepNow);
    connect(&m_session, &SkinSession::workChanged, this, &UnsavedWork::workChanged);
    connect(&m_session, &SkinSession::unsavedWorkReplaced, this, &UnsavedWork::keepReplaced);
    connect(&m_session, &SkinSession::savedChanged, this, [this] {
        m_timer->stop();
        if (!m_store)
            return;
        m_store->discard();
        // A Save may have written what a held recovery holds.
        removeThoseOnDisk();
    });
}

UnsavedWork::~UnsavedWork()
{
    // Set first so that a failing final write in keepPending emits no keepFailed.
    m_failureTold = true;   // no message while the editor goes
    // Writes only when the timer still runs, that is when a change is not yet written.
    keepPending();
}

void UnsavedWork::setStore(std::unique_ptr<RecoveryStore> store)
{
    m_store = std::move(store);
    // The held and offered entries name files of the previous store, so they go with it;
    // m_asideFiles is left as it is.
    m_held.clear();
    m_offered.clear();
}

void UnsavedWork::workChanged()
{
    // A running timer is not restarted, so the first change's deadline holds; without a store no
    // timer runs.
    if (m_store && !m_timer->isActive())
        m_timer->start();
}

void UnsavedWork::keepPending()
{
    if (m_timer->isActive())
        keepNow();
}

void UnsavedWork::tellFailure(const QString &message)
{
    // Told once, not after every change; the editor works on.
    if (!m_failureTold) {
        // Each successful save or keep sets this back to false, so the first failure after a
        // success is told again.
        m_failureTold = true;
        emit keepFailed(message);
    }
}

void UnsavedWork::keepNow()
{
    m_timer->stop();
    if (!m_store)
        return;
    if (!m_session.hasUnsavedWork()) {
        // With nothing unsaved the kept copy is discarded instead of written.
        m_store->discard();
        return;
    }
    Recovery now = m_session.currentWork();
    // This stamp is what offerLeftBehind sorts held recoveries by.
    now.written = QDateTime::currentDateTimeUtc();
    try {
        m_store->save(now);
        m_failureTold = false;
    } catch (const PlatformError &error) {
        tellFailure(error.message());
    }
}

void UnsavedWork::keepReplaced(const Recovery &work)
{
    if (!m_store)
        return;
    // The same work kept once is enough (New, Undo, New again).
    const bool held = std::any_of(m_held.begin(), m_held.end(), [&work](const RecoveryStore::Left &left) {
        return left.recovery && sameWork(*left.recovery, work);
    });
    if (!held) {
        try {
            // Inserted at the front, which keeps m_held newest first.
            m_held.insert(m_held.begin(), m_store->keep(work));
            m_failureTold = false;
        } catch (const PlatformError &error) {
            tellFailure(error.message());
        }
    }
    emit heldChanged();
}

std::vector<RecoveryStore::Left>::iterator UnsavedWork::findHeld(const QString &file)
{
    // Gives m_held.end() when no held recovery has this file; removeThoseOnDisk and restore call
    // it only for files they know are held.
    return std::find_if(m_held.begin(), m_held.end(), [&file](const RecoveryStore::Left &left) {
        return left.file == file;
    });
}

void UnsavedWork::dropHeld(QString file)
{
    // file is taken by value, so it stays valid while the element it may come from is erased.
    const auto held = findHeld(file);
    if (held != m_held.end())
        m_held.erase(held);
    // Also leaves the offer queue, wherever it stands in it.
    m_offered.erase(std::remove(m_offered.begin(), m_offered.end(), file), m_offered.end());
}

bool UnsavedWork::isOnDisk(const Recovery &recovery)
{
    // A loaded picture, or a skin file name that is not absolute, makes the recovery count as not
    // on disk.
    if (!recovery.pictureName.isEmpty() || !QFileInfo(recovery.skinFileName).isAbsolute())
        return false;
    try {
        // The file's whole content is compared with the recovery's document; a file that cannot be
        // read counts as not on disk.
        return readWholeFile(recovery.skinFileName) == recovery.document;
    } catch (const PlatformError &) {
        return false;
    }
}

void UnsavedWork::removeThoseOnDisk()
{
    // Files are collected first and removed afterwards, since erasing from m_held inside the loop
    // would invalidate it.
    std::vector<QString> saved;
    for (const RecoveryStore::Left &left : m_held) {
        if (left.recovery && isOnDisk(*left.recovery))
            saved.push_back(left.file);
    }
    for (const QString &file : saved) {
        // findHeld cannot miss: each file was just found in m_held and none has been dropped yet.
        m_store->remove(*findHeld(file));
        dropHeld(file);
    }
    if (!saved.empty())
        emit heldChanged();
}

void UnsavedWork::offerLeftBehind()
{
    if (!m_store)
        return;
    std::vector<RecoveryStore::Left> left = m_store->takeLeftBehind();
    // m_offered keeps the order takeLeftBehind returned; only m_held is sorted.
    for (RecoveryStore::Left &one : left)
        m_offered.push_back(one.file);
    m_held.insert(m_held.end(), std::make_move_iterator(left.begin()), std::make_move_iterator(left.end()));
    // Newest first by the recovery's written stamp, or by the file's modified time when no
    // recovery was read from it; stable, so equal times keep their order.
    std::stable_sort(m_held.begin(), m_held.end(), [](const RecoveryStore::Left &a, const RecoveryStore::Left &b) {
        const QDateTime ta = a.recovery ? a.recovery->written : a.modified;
        const QDateTime tb = b.recovery ? b.recovery->written : b.modified;
        return ta > tb;
    });
    // Recoveries equal to their files go before anything is offered; then a damaged front is set
    // aside.
    removeThoseOnDisk();
    setDamagedAside();
    emit heldChanged();
}

const RecoveryStore::Left *UnsavedWork::offered() const
{
    // The front is offered only while it is still held; otherwise this is null, even when more
    // files wait behind it.
    if (m_offered.empty())
        return nullptr;
    const auto held = std::find_if(m_held.begin(), m_held.end(), [this](const RecoveryStore::Left &left) {
        return left.file == m_offered.front();
    });
    return held == m_held.end() ? nullptr : &*held;
}

void UnsavedWork::setDamagedAside()
{
    if (m_offered.empty())
        return;
    const auto held = findHeld(m_offered.front());
    // Only a damaged front (no recovery) not yet set aside is moved; m_asideFiles keeps it from
    // being moved twice.
    if (held == m_held.end() || held->recovery || m_asideFiles.count(held->file))
        return;
    // Kept aside for whoever wants to look at it, and out of the way of the next starts.
    const QString aside = m_store->setAside(*held);
    // An empty name from setAside leaves the entry's file as it was; either way it is marked as
    // set aside.
    if (!aside.isEmpty())
        held->file = aside;
    // The queue front follows the new name, so offered() still finds the entry.
    m_offered.front() = held->file;
    m_asideFiles.insert(held->file);
}

void UnsavedWork::restore(QString file)
{
    const auto held = findHeld(file);
    if (held == m_held.end() || !held->recovery)
        return;
    // Copied because restoring may replace work and so insert into m_held through keepReplaced,
    // invalidating held; the entry is looked up again by file afterwards.
    const Recovery recovery = *held->recovery;
    try {
        m_session.restore(recovery);
    } catch (const PlatformError &) {
        // A picture that does not read back is damage like any other.
        findHeld(file)->recovery.reset();
        setDamagedAside();
        emit heldChanged();
        return;
    }
    // The work is this editor's own recovery before the held one goes.
    keepNow();
    const QString own = m_store->ownFile();
    // The held one goes only once the work is kept: with no own file, when nothing is unsaved;
    // otherwise when the own file exists.
    if (own.isEmpty() ? !m_session.hasUnsavedWork() : QFileInfo::exists(own)) {
        m_store->remove(*findHeld(file));
        dropHeld(file);
    }
    emit heldChanged();
}

void UnsavedWork::remove(QString file)
{
    const auto held = findHeld(file);
    if (held == m_held.end())
        return;
    m_store->remove(*held);
    dropHeld(file);
    emit heldChanged();
}

void UnsavedWork::restoreOffered()
{
    const RecoveryStore::Left *left = offered();
    if (!left || !left->recovery)
        return;
    const QString file = left->file;
    restore(file);
    // Offered no more once restored, also when it could not yet be kept as this editor's own;
    // a damaged one stays offered as such.
    const auto held = findHeld(file);
    if (held == m_held.end() || held->recovery) {
        m_offered.erase(std::remove(m_offered.begin(), m_offered.end(), file), m_offered.end());
        // The new front, if damaged, is set aside before it is offered.
        setDamagedAside();
        emit heldChanged();
    }
}

void UnsavedWork::deleteOffered()
{
    if (const RecoveryStore::Left *left = offered()) {
        // remove also takes the file out of the queue through dropHeld.
        remove(left->file);
        setDamagedAside();
        emit heldChanged();
    }
}

void UnsavedWork::passOffered()
{
    if (m_offered.empty())
        return;
    const QString file = m_offered.front();
    m_offered.pop_front();
    // A damaged one, set aside, is held no more; a passed one stays held.
    if (m_asideFiles.count(file))
        dropHeld(file);
    setDamagedAside();
    emit heldChanged();
}

} // namespace vsc
