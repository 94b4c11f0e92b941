#include "OpenedSkin.h"

#include "FontComboBox.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "PlatformError.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "SkinSlots.h"

#include <QCoreApplication>
#include <QImage>
#include <QSignalBlocker>
#include <QTimer>

#include <array>
#include <vector>

namespace vsc {

// What an Open can change of the window that the preview shows or that decides what the next
// Open does to it: the pickers (an Open carries only the colours that differ from a picker's
// into the preview, and stops at a colour that does not convert) and the preview's elements.
struct OpenedSkin::Start
{
    explicit Start(const MainWindow &window)
    {
        for (int line = FirstColourLine; line <= LastColourLine; ++line)
            colorPickers[size_t(line)] = window.colorPicker(line)->color();
        for (int number = 1; number <= FontPickerCount; ++number)
            fontPickers[size_t(number - 1)] = window.fontPicker(number)->fontName();
    }

    void restore(MainWindow &window) const
    {
        for (int line = FirstColourLine; line <= LastColourLine; ++line) {
            OfficeColorButton *picker = window.colorPicker(line);
            const QSignalBlocker quiet(picker);
            picker->setColor(colorPickers[size_t(line)]);
        }
        for (int number = 1; number <= FontPickerCount; ++number) {
            FontComboBox *picker = window.fontPicker(number);
            const QSignalBlocker quiet(picker);
            picker->setFontName(fontPickers[size_t(number - 1)]);
        }
        window.binding().restoreStart();
    }

    static constexpr int FontPickerCount = 10;
    std::array<ColorValue, LastColourLine + 1> colorPickers {};
    std::array<QString, FontPickerCount> fontPickers;
};

OpenedSkin::OpenedSkin(const QString &path)
{
    if (!m_exeFolder.isValid())
        throw PlatformError(QStringLiteral("Cannot make a temporary folder. ") + m_exeFolder.errorString());
    m_window = std::make_unique<MainWindow>(m_dialogs, m_exeFolder.path() + QLatin1Char('/'));
    m_window->setAttribute(Qt::WA_DontShowOnScreen);
    m_window->show();
    m_start = std::make_unique<Start>(*m_window);
    open(path);
}

OpenedSkin::~OpenedSkin() = default;

void OpenedSkin::openAnother(const QString &path)
{
    m_start->restore(*m_window);
    m_dialogs.errors.clear();
    m_dialogs.messages.clear();
    open(path);
}

void OpenedSkin::open(const QString &path)
{
    m_window->openSkinFile(path);
    // The timer's ticks, run here at once: the first pass carries the document into the
    // preview, the second finds nothing left to change.
    m_window->refreshPreview();
    m_window->refreshPreview();
    m_window->updateTimer()->stop();
    // Nothing shows the window: its repaint would only cost what the grab does again for the
    // preview alone.
    QCoreApplication::removePostedEvents(m_window.get(), QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents();
    m_failedLine = m_window->binding().applyDocument();
}

QImage OpenedSkin::previewImage() const
{
    const PreviewScene &scene = m_window->scene();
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
