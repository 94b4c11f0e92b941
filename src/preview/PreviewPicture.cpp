#include "PreviewPicture.h"

#include "DeviceFont.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "PreviewToolBar.h"
#include "SkinDocument.h"

#include <QWidget>

namespace vsc {

PreviewPicture::PreviewPicture()
    : m_document(std::make_unique<SkinDocument>(SkinDocument::defaults()))
    , m_host(std::make_unique<QWidget>())
{
    // The main window's font, which the scene's elements take until a skin gives theirs.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    m_host->setFont(fontForScreen(font));
    m_scene = std::make_unique<PreviewScene>(m_host.get(), 0);
    m_host->resize(area().right() + 1, area().bottom() + 1);
    m_binding = std::make_unique<PreviewBinding>(*m_document, *m_scene);
}

PreviewPicture::~PreviewPicture()
{
    // The binding and the scene refer to the host's widgets.
    m_binding.reset();
    m_scene.reset();
}

QRect PreviewPicture::area() const
{
    return m_scene->groupBox()->geometry().united(m_scene->labelsPanel()->geometry());
}

QImage PreviewPicture::draw(const SkinDocument &document, const QImage &toolBarPicture, QSize size, qreal ratio)
{
    // Back to the scene as built first: what one skin's fonts set must not reach the next.
    *m_document = document;
    m_binding->restoreStart();
    m_binding->settle();
    m_scene->toolBar()->setBackground(toolBarPicture);

    QImage full(extent(), QImage::Format_RGB32);
    full.fill(m_host->palette().window().color());
    m_host->render(&full, QPoint(), QRegion(area()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QImage picture = full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace vsc
