#pragma once

#include <QObject>

class QWidget;

namespace vsc {

class Dialogs;
class LivePreview;
class ReadabilityWarnings;
class SkinSession;
struct FileDialogOptions;
struct LockConflict;
struct SchemeImport;

// The commands that design colours for the author, each one undo step: "Исправить весь
// контраст", "Создать по цвету..." and "Импорт схемы...". Each keeps the session's locked
// colour lines as they are; where the locks make its result impossible, it changes nothing
// and says why (lockConflictText).
class DesignCommands : public QObject
{
    Q_OBJECT

public:
    DesignCommands(SkinSession &session, LivePreview &preview, ReadabilityWarnings &readability,
                   Dialogs &dialogs, QWidget *window);

    // Every setting whose pairs read badly takes the nearest colour that reads; what no colour
    // can fix is said in a message.
    void fixAllContrast();
    // The seed dialog, its choices shown in the preview while it is open; "OK" writes the 44
    // colours, "Отмена" leaves the document as it was.
    void createFromColour();
    // A desktop's colour scheme (KDE, GTK 3, Windows) made into the skin's name and colours;
    // the fonts and the skin's file name stay.
    void importScheme();
    // Imports the scheme at path exactly as "Импорт схемы..." does after its dialog.
    void importSchemeFile(const QString &path);

    static FileDialogOptions schemeFileOptions();
    // What an import changed beyond the scheme's own colours, for the author to look at: each
    // adjusted colour a row with its swatches, #RRGGBB and ratios. Rich text.
    static QString importReport(const QString &schemeName, const SchemeImport &imported);
    // Why a design command changed nothing: the rule the locked colours leave no way to meet,
    // and the smallest change of one lock that would make it possible.
    static QString lockConflictText(const LockConflict &conflict);

private:
    void applySchemeFile(const QString &path);

    SkinSession &m_session;
    LivePreview &m_preview;
    ReadabilityWarnings &m_readability;
    Dialogs &m_dialogs;
    QWidget *m_window;
};

} // namespace vsc
