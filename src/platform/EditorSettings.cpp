/*
 * Keeps the recent-skins list and each file dialog's last choice in the user's settings. Every
 * operation opens a fresh QSettings and drops it on return. RecentSkins reads the whole list,
 * edits it in memory and writes it back whole.
 */
#include "EditorSettings.h"

#include <QSettings>

namespace vsc {

namespace {

const QString kRecentKey = QStringLiteral("recent/skins");

QString dialogKey(const QString &dialogName)
{
    // Each dialog's choice is stored under its own key in the "dialogs" group.
    return QStringLiteral("dialogs/") + dialogName;
}

} // namespace

std::unique_ptr<QSettings> openEditorSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("vorim-skin-creator"), QStringLiteral("vorim-skin-creator"));
}

QStringList RecentSkins::files() const
{
    QStringList files = openEditorSettings()->value(kRecentKey).toStringList();
    // A list written by another editor is cleaned on each read: empty entries go, the first copy
    // of a duplicate stays, and at most MaxCount entries are kept.
    files.removeAll(QString());
    files.removeDuplicates();
    if (files.size() > MaxCount)
        files.resize(MaxCount);
    return files;
}

void RecentSkins::add(const QString &path)
{
    QStringList list = files();
    // Removing path before prepending keeps it listed once: [a, b, c] with b added becomes [b, a,
    // c].
    list.removeAll(path);
    list.prepend(path);
    if (list.size() > MaxCount)
        list.resize(MaxCount);
    store(list);
}

void RecentSkins::remove(const QString &path)
{
    QStringList list = files();
    // The settings are written only when path was actually listed.
    if (list.removeAll(path) > 0)
        store(list);
}

void RecentSkins::clear()
{
    store({});
}

void RecentSkins::store(const QStringList &files)
{
    const std::unique_ptr<QSettings> settings = openEditorSettings();
    // An empty list removes the key instead of storing an empty value.
    if (files.isEmpty())
        settings->remove(kRecentKey);
    else
        settings->setValue(kRecentKey, files);
}

QString lastDialogChoice(const QString &dialogName)
{
    return openEditorSettings()->value(dialogKey(dialogName)).toString();
}

void rememberDialogChoice(const QString &dialogName, const QString &path)
{
    openEditorSettings()->setValue(dialogKey(dialogName), path);
}

} // namespace vsc
