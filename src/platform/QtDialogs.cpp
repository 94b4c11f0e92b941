/*
 * Shows the running program's file, colour and message dialogs, built on Qt's own. openFile and
 * saveFile both go through runFileDialog, which picks the starting folder and file from what the
 * caller offers or from the last choice of that dialog, and can add a picture preview; after the
 * dialog closes, the freed heap is handed back to the system. The message boxes are titled with
 * applicationTitle and return only which button closed them.
 */
#include "QtDialogs.h"

#include "EditorSettings.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vsc {

namespace {

// Qt's file and colour dialogs free several megabytes of heap when they close (their models,
// the file list, the pictures of the icons), which glibc's allocator would otherwise keep
// for later and which would stay counted against the program. Once such a dialog is gone,
// the free pages go back to the system. Elsewhere the allocator decides alone.
void returnFreedHeap()
{
#if defined(__GLIBC__)
    // A pad of 0 returns every free page at the top of the heap and in its middle.
    malloc_trim(0);
#endif
}

} // namespace

std::optional<QString> QtDialogs::openFile(QWidget *parent, const QString &dialogName,
                                           const FileDialogOptions &options)
{
    std::optional<QString> chosen = runFileDialog(parent, dialogName, options, false);
    // The trim follows the dialog's destruction inside runFileDialog, so the memory it freed is
    // already free here.
    returnFreedHeap();
    return chosen;
}

std::optional<QString> QtDialogs::saveFile(QWidget *parent, const QString &dialogName,
                                           const FileDialogOptions &options)
{
    std::optional<QString> chosen = runFileDialog(parent, dialogName, options, true);
    returnFreedHeap();
    return chosen;
}

std::optional<QString> QtDialogs::runFileDialog(QWidget *parent, const QString &dialogName,
                                                const FileDialogOptions &options, bool save)
{
    QFileDialog dialog(parent);
    // The preview is added to the grid layout of Qt's own widget dialog, so a dialog with a
    // preview cannot be the system's native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog, bool(options.preview));
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // The dialog never asks about replacing a file itself; askToReplace is the separate question
    // for that.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog also returns a typed name of a file that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(options.filterText + QLatin1String(" (") + options.filterPattern
                         + QLatin1Char(')'));
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);

    // The skin's own file when the caller offers one; otherwise, within a run each dialog keeps
    // its own last choice, and a new run starts where the last left it.
    const QString last = !options.offeredPath.isEmpty()          ? options.offeredPath
                         : m_lastChoice.contains(dialogName) ? m_lastChoice.value(dialogName)
                                                             : lastDialogChoice(dialogName);
    if (!last.isEmpty()) {
        // The folder of the last choice is used even when that file no longer exists; QFileInfo
        // needs no existing file for it.
        dialog.setDirectory(QFileInfo(last).absolutePath());
    } else {
        // With no last choice at all, the first start folder that is a folder now wins; with none,
        // the dialog opens where Qt decides.
        for (const QString &folder : options.startFolders) {
            if (QFileInfo(folder).isDir()) {
                dialog.setDirectory(folder);
                break;
            }
        }
    }
    // An offered name is only the suggested file when no offered path is given; an offered path's
    // own name comes from last instead.
    if (options.offeredPath.isEmpty() && !options.offeredName.isEmpty())
        dialog.selectFile(options.offeredName);
    else if (!last.isEmpty())
        dialog.selectFile(QFileInfo(last).fileName());

    if (options.preview) {
        if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
            auto *previewLabel = new QLabel(&dialog);
            previewLabel->setFixedSize(160, 160);
            previewLabel->setAlignment(Qt::AlignCenter);
            previewLabel->setFrameShape(QFrame::StyledPanel);
            // The preview takes a new column to the right of the existing ones, from row 1 down
            // over all rows but the first.
            grid->addWidget(previewLabel, 1, grid->columnCount(), grid->rowCount() - 1, 1);
            QObject::connect(&dialog, &QFileDialog::currentChanged, previewLabel,
                             [previewLabel, preview = options.preview](const QString &path) {
                                 // A folder or a missing path clears the preview, as preview is
                                 // only asked about files.
                                 QPixmap pixmap = QFileInfo(path).isFile() ? preview(path) : QPixmap();
                                 // Only larger pictures shrink: 320x200 becomes 160x100, while
                                 // 100x60 is shown at its own size.
                                 if (!pixmap.isNull() && (pixmap.width() > 160 || pixmap.height() > 160))
                                     pixmap = pixmap.scaled(160, 160, Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation);
                                 previewLabel->setPixmap(pixmap);
                             });
        }
    }

    // Cancel, or an accepted dialog that returned no file, gives no choice and records nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastChoice.insert(dialogName, chosen);
    // Recorded twice: in this run's table, which later calls read first, and through
    // rememberDialogChoice for the next run.
    rememberDialogChoice(dialogName, chosen);
    return chosen;
}

std::optional<QColor> QtDialogs::chooseColor(QWidget *parent, const QColor &initial)
{
    // getColor returns an invalid colour when the dialog is cancelled.
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Called before the cancel test, so the heap is trimmed on both paths.
    returnFreedHeap();
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void QtDialogs::showError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogs::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogs::askToReplace(QWidget *parent, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("Файл «%1» уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::NoButton, parent);
    QPushButton *replace = box.addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    // The last button added is Отмена, so Enter answers no rather than replacing the file.
    box.setDefaultButton(qobject_cast<QPushButton *>(box.buttons().back()));
    box.exec();
    // Any close other than Заменить, the Escape key or the window's close button among them,
    // counts as no.
    return box.clickedButton() == replace;
}

bool QtDialogs::showMessageOffering(QWidget *parent, const QString &text, const QString &action)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    QPushButton *offered = box.addButton(action, QMessageBox::ActionRole);
    // Ok stays the default, so Enter closes the box without taking the offered action.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == offered;
}

void QtDialogs::openFolder(const QString &path)
{
    // The result of openUrl is not looked at; a folder that cannot be shown is passed over in
    // silence.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDialogs::execModal(QDialog *dialog)
{
    dialog->exec();
}

} // namespace vsc
