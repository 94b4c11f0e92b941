#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace vsc {

// The editor's settings of the user: $XDG_CONFIG_HOME/vorim-skin-creator/vorim-skin-creator.conf
// (~/.config/... without the variable). Each use opens them anew, so editors running side by
// side see each other's last changes.
std::unique_ptr<QSettings> openEditorSettings();

// The skins opened or saved last, newest first, at most MaxCount, kept in the settings.
class RecentSkins
{
public:
    static constexpr int MaxCount = 8;

    QStringList files() const;
    // Puts path first (once, however it was listed before).
    void add(const QString &path);
    void remove(const QString &path);
    void clear();

private:
    void store(const QStringList &files);
};

// The file last chosen in a file dialog, by the dialog's name, kept in the settings.
QString lastDialogChoice(const QString &dialogName);
void rememberDialogChoice(const QString &dialogName, const QString &path);

} // namespace vsc
