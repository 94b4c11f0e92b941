#include "OpenedSkin.h"

#include "MainWindow.h"
#include "PlatformError.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>

namespace vsc {

OpenedSkin::OpenedSkin(const QString &path)
{
    if (!m_exeFolder.isValid())
        throw PlatformError(QStringLiteral("Cannot make a temporary folder. ") + m_exeFolder.errorString());
    m_window = std::make_unique<MainWindow>(m_dialogs, m_exeFolder.path() + QLatin1Char('/'));
    m_window->setAttribute(Qt::WA_DontShowOnScreen);
    m_window->show();
    m_window->openSkinFile(path);
    // The timer's ticks, run here at once: the first pass carries the document into the
    // preview, the second finds nothing left to change.
    m_window->refreshPreview();
    m_window->refreshPreview();
    m_window->updateTimer()->stop();
    QCoreApplication::sendPostedEvents();
    m_failedLine = m_window->binding().applyDocument();
}

OpenedSkin::~OpenedSkin() = default;

QImage OpenedSkin::previewImage() const
{
    const PreviewScene &scene = m_window->scene();
    const QRect area = scene.groupBox()->geometry().united(scene.labelsPanel()->geometry());
    return m_window->centralWidget()->grab(area).toImage();
}

} // namespace vsc
