#pragma once

#include <QDialog>
#include <QStringList>

class QTextBrowser;

namespace vsc {

// The user guide "Руководство": a Markdown file shown in a window of its own beside the main
// window, with the pictures that lie in the folders next to it.
class GuideWindow : public QDialog
{
    Q_OBJECT

public:
    // The guide's file name in its folder.
    static QString fileName();
    // The folders the guide is looked for in, in order: "guide" beside the executable (the
    // build tree, a copy kept in one folder), share/vorim-skin-creator/guide beside the
    // executable's bin folder (an installation), then vorim-skin-creator/guide in each of the
    // desktop's data folders (XDG_DATA_HOME, XDG_DATA_DIRS). exeFolder ends with "/".
    static QStringList guideFolders(const QString &exeFolder);
    // The guide in the first of the folders that holds one; empty when none does.
    static QString locate(const QStringList &folders);

    // Shows the guide file at path; its pictures are read relative to it.
    explicit GuideWindow(const QString &path, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
};

} // namespace vsc
