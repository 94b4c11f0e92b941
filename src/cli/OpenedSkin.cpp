#include "OpenedSkin.h"

#include "DocumentCommands.h"
#include "LivePreview.h"
#include "MainWindow.h"
#include "PlatformError.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "Picture.h"
#include "SkinSession.h"
#include "SkinSource.h"

#include <QCoreApplication>
#include <QImage>

namespace vsc {

OpenedSkin::OpenedSkin(const QString &path)
{
    if (!m_exeFolder.isValid())
        throw PlatformError(QStringLiteral("Cannot make a temporary folder. ") + m_exeFolder.errorString());
    m_window = std::make_unique<MainWindow>(m_dialogs, m_exeFolder.path() + QLatin1Char('/'));
    m_window->setAttribute(Qt::WA_DontShowOnScreen);
    m_window->show();
    open(path);
}

OpenedSkin::~OpenedSkin() = default;

void OpenedSkin::openAnother(const QString &path)
{
    // What the last skin left where this one has nothing to say (an empty font line, a colour
    // that does not convert) goes back to the start, as in a new window; so does the picture a
    // package brought.
    m_window->preview().binding().restoreStart();
    if (m_packagePicture) {
        m_window->session().setPicture(Picture::startingGradient(), QString());
        m_packagePicture = false;
    }
    m_dialogs.errors.clear();
    m_dialogs.messages.clear();
    open(path);
}

void OpenedSkin::open(const QString &path)
{
    m_window->documentCommands().openSkinFile(path);
    m_packagePicture = skinSourceKind(path) != SkinSourceKind::SkinFile;
    // Nothing shows the window: its repaint would only cost what the grab does again for the
    // preview alone.
    QCoreApplication::removePostedEvents(m_window.get(), QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents();
}

QImage OpenedSkin::previewImage() const
{
    const PreviewScene &scene = m_window->preview().scene();
    const QRect area = scene.groupBox()->geometry().united(scene.labelsPanel()->geometry());
    // Drawn straight into an opaque picture, as grab() draws and then converts it: the preview's
    // elements are opaque, and what none of them paints comes out black either way.
    const qreal ratio = m_window->devicePixelRatio();
    QImage picture((QSizeF(area.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    m_window->centralWidget()->render(&picture, QPoint(), QRegion(area),
                                      QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return picture;
}

} // namespace vsc
