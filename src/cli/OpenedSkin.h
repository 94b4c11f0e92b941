#pragma once

#include "QuietDialogs.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace vsc {

class MainWindow;

// The editor's main window, off the screen, right after "Открыть..." opened a skin file (or
// a package, with its picture): the
// pickers and the preview following the file, with the preview options as at start and no
// pointer over it. Needs a QApplication. Throws PlatformError when
// no temporary folder can be made for the window's Skins folders.
class OpenedSkin
{
public:
    explicit OpenedSkin(const QString &path);
    ~OpenedSkin();

    // Opens another skin file in the same window, which first goes back to what it was when
    // built: the preview shows the skin as a new window would, without the cost of one.
    void openAnother(const QString &path);

    MainWindow &window() const { return *m_window; }
    // The error boxes the editor showed while opening, in order.
    const QStringList &errors() const { return m_dialogs.errors; }

    // The preview as the window shows it: from the "Предпросмотр" group's top-left corner to
    // the bottom of the labels panel, in device pixels, without an alpha channel.
    QImage previewImage() const;

private:
    void open(const QString &path);

    QuietDialogs m_dialogs;
    QTemporaryDir m_exeFolder;   // the window makes its Skins folders beside the "executable"
    std::unique_ptr<MainWindow> m_window;
    bool m_packagePicture = false;   // the skin open came from a package, with its picture
};

} // namespace vsc
