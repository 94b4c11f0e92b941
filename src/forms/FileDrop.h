#pragma once

#include <QObject>

class QMimeData;
class QWidget;

namespace vsc {

// Files dropped on the window: a skin (a file, a package folder or a package archive) opens,
// a picture becomes the toolbar background, a desktop's colour scheme is imported. One local
// file at a time, taken as a copy; anything else is refused while it is dragged.
class FileDrop : public QObject
{
    Q_OBJECT

public:
    enum class Action { Refuse, OpenSkin, LoadPicture, ImportScheme };
    // What a drop of this data does, and the file it names.
    static Action actionFor(const QMimeData *data, QString *path = nullptr);

    // Watches drags and drops on the window, which it makes accept them.
    explicit FileDrop(QWidget *window);

signals:
    // Told once the drop is over, so that an error box does not keep the program the file
    // came from waiting for the drop to end.
    void skinDropped(const QString &path);
    void pictureDropped(const QString &path);
    void schemeDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vsc
