#pragma once

#include <QImage>
#include <QRect>

#include <memory>

class QWidget;

namespace vsc {

class PreviewBinding;
class PreviewScene;
class SkinDocument;

// The preview drawn off the screen into a picture: one scene, built once, shows each
// document in turn exactly as a newly built preview would show it. Needs a QApplication.
class PreviewPicture
{
public:
    PreviewPicture();
    ~PreviewPicture();

    // The size of what is drawn: the "Предпросмотр" group and the labels panel below it.
    QSize extent() const { return area().size(); }

    // The document as the preview shows it, with `toolBarPicture` on the tool bar (null: the
    // bar without a picture), scaled smoothly to `size` device pixels at `ratio`. A colour
    // line that does not convert leaves its parts as the scene was built.
    QImage draw(const SkinDocument &document, const QImage &toolBarPicture, QSize size, qreal ratio = 1.0);

private:
    QRect area() const;

    std::unique_ptr<SkinDocument> m_document;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<PreviewScene> m_scene;
    std::unique_ptr<PreviewBinding> m_binding;
};

} // namespace vsc
