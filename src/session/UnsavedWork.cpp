#include "UnsavedWork.h"

#include "PlatformError.h"
#include "SkinSession.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

namespace vsc {

UnsavedWork::UnsavedWork(SkinSession &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("RecoveryTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(DelayMs);
    connect(m_timer, &QTimer::timeout, this, &UnsavedWork::keepNow);
    connect(&m_session, &SkinSession::workChanged, this, &UnsavedWork::workChanged);
    connect(&m_session, &SkinSession::savedChanged, this, [this] {
        m_timer->stop();
        if (m_store)
            m_store->discard();
    });
}

UnsavedWork::~UnsavedWork()
{
    m_failureTold = true;   // no message while the editor goes
    keepPending();
}

void UnsavedWork::setStore(std::unique_ptr<RecoveryStore> store)
{
    m_store = std::move(store);
}

void UnsavedWork::workChanged()
{
    if (m_store && !m_timer->isActive())
        m_timer->start();
}

void UnsavedWork::keepPending()
{
    if (m_timer->isActive())
        keepNow();
}

void UnsavedWork::keepNow()
{
    m_timer->stop();
    if (!m_store)
        return;
    if (!m_session.hasUnsavedWork()) {
        m_store->discard();
        return;
    }
    Recovery now = m_session.currentWork();
    now.written = QDateTime::currentDateTimeUtc();
    try {
        m_store->save(now);
        m_failureTold = false;
    } catch (const PlatformError &error) {
        // Told once, not after every change; the editor works on.
        if (!m_failureTold) {
            m_failureTold = true;
            emit keepFailed(error.message());
        }
    }
}

void UnsavedWork::offerLeftBehind()
{
    if (!m_store)
        return;
    for (RecoveryStore::Left &left : m_store->takeLeftBehind())
        m_offered.push_back(std::move(left));
    emit offeredChanged();
}

QString UnsavedWork::setOfferedAside()
{
    if (m_offered.empty() || m_offered.front().recovery)
        return QString();
    const QString aside = m_store->setAside(m_offered.front());
    return aside.isEmpty() ? m_offered.front().file : aside;
}

void UnsavedWork::restoreOffered()
{
    if (m_offered.empty() || !m_offered.front().recovery)
        return;
    RecoveryStore::Left &left = m_offered.front();
    try {
        m_session.restore(*left.recovery);
    } catch (const PlatformError &) {
        // A picture that does not read back is damage like any other.
        left.recovery.reset();
        emit offeredChanged();
        return;
    }
    // The work is this editor's own recovery before the left one goes.
    keepNow();
    const QString own = m_store->ownFile();
    if (own.isEmpty() ? !m_session.hasUnsavedWork() : QFileInfo::exists(own))
        m_store->remove(left);
    passOffered();
}

void UnsavedWork::deleteOffered()
{
    if (m_offered.empty())
        return;
    m_store->remove(m_offered.front());
    passOffered();
}

void UnsavedWork::passOffered()
{
    if (m_offered.empty())
        return;
    m_offered.pop_front();
    emit offeredChanged();
}

} // namespace vsc
