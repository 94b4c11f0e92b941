#pragma once

#include "ColorText.h"
#include "EditHistory.h"
#include "Picture.h"
#include "RecoveryFile.h"
#include "SkinDocument.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace vsc {

class RecentSkins;

// A change of the document as its followers take it.
struct SkinChange
{
    // The lines whose text changed, in ascending order: after New, Open, a restore or an undo
    // or redo of one, every line of the slot table; a line past the table only when it was
    // written by itself.
    std::vector<int> lines;
    // New, Open or a restored recovery put a whole skin in place (every line either document
    // has is listed): what followers then show is where an emptied font line goes back to.
    bool wholeSkin = false;
};

// The life of the skin being edited, with no window: the document (the one truth that the
// pickers and the preview follow), its file name and own file, the toolbar picture that goes
// with it, New, Open and Save, undo and redo, what counts as saved, and the recent skins.
//
// Every change of the document, whoever writes it, is told once through documentChanged:
// a command's writes together when it ends, a direct write of a line at once.
class SkinSession : public QObject
{
    Q_OBJECT

public:
    static inline const QString NewSkinFileName = QStringLiteral("NewSkin.vrk");

    // skinsFolder holds "Skins" and ends with "/"; the session makes Skins and Skins/NewSkin
    // in it now, and the folders New and Save make later.
    explicit SkinSession(const QString &skinsFolder, QObject *parent = nullptr);
    ~SkinSession() override;

    // Writes made here are changes like any other (they are told, and count as unsaved), but
    // they are no undo step.
    SkinDocument &document() { return m_document; }
    const SkinDocument &document() const { return m_document; }
    // The colour a colour line's picker shows: the line's value, or, while its text does not
    // convert, the last value it had.
    ColorValue shownColour(int line) const;

    // The name the status bar shows: "NewSkin.vrk", or the path last opened or saved to.
    const QString &skinFileName() const { return m_skinFileName; }
    // The file the skin was last read from or written to; empty for a new skin.
    const QString &skinFile() const { return m_skinFile; }
    const Picture &background() const { return m_background; }
    // The loaded picture's file name, shown under it; empty for none.
    const QString &pictureName() const { return m_pictureName; }
    const QString &skinsFolder() const { return m_skinsFolder; }

    const EditHistory &history() const { return m_history; }
    // The skin as last opened, saved or made new.
    const SkinDocument &savedDocument() const { return m_savedDocument; }
    // Whether a skin file was read in (Open, a restored recovery, an imported scheme).
    bool hasOpened() const { return m_opened; }

    // "Недавние": kept in list from now on; without one nothing is remembered.
    void setRecentSkins(std::unique_ptr<RecentSkins> list);
    RecentSkins *recentSkins() const { return m_recentSkins.get(); }

    // New: the default skin and no picture, counted as saved, as one undo step.
    void newSkin();
    // Open: the file's skin, counted as saved, as one undo step. A file that cannot be read
    // throws PlatformError and changes nothing. A package folder (or its View.vrk) and a
    // package archive (see SkinSource) bring their PanBg.bmp as the toolbar picture (none when
    // they have none) in the same step; an archive gives the skin no own file, so that Save
    // asks where to write and never writes into it.
    void open(const QString &path);
    // Save: writes the document to path, which becomes the skin's own file. Throws PlatformError
    // and changes nothing when the file cannot be written.
    void save(const QString &path);

    // A picker's choice, as one undo step: the colour in decimal, or the face in every line
    // of that font picker (picker 1 writes lines 45 to 49). A colour equal to what the picker
    // shows does nothing. A colour for a line the document does not have is lost and throws
    // PlatformError, as the line's empty text does not convert.
    void pickColour(int line, ColorValue value);
    void pickFont(int fontPicker, const QString &face);
    // Colour lines the author locked: the design commands keep their text as it is and solve
    // the others around them. Locks are no part of the skin file: they last while this skin
    // is edited (through undo, Save and the design commands) and go when New, Open or a
    // restored recovery puts another skin in place. Setting a line that is no colour line, or
    // the state a line has, does nothing.
    bool isLocked(int line) const;
    void setLocked(int line, bool locked);
    // In ascending order.
    const std::vector<int> &lockedLines() const { return m_locked; }

    // Lines written as one undo step (a contrast fix, a mark's fix).
    void writeLines(const std::vector<EditHistory::LineText> &texts);
    // A skin a design command made (generated or imported) written as one undo step with the
    // toolbar picture made for it, which takes the place of the picture shown (a loaded one
    // too); unsaved work it replaces is told first through unsavedWorkReplaced, as New and
    // Open tell theirs.
    void writeDesignedSkin(const std::vector<EditHistory::LineText> &texts, const Picture &picture);

    void undo();
    void redo();

    // The toolbar picture and its file name; these picture changes are no undo steps.
    void setPicture(const Picture &picture, const QString &name);
    void clearPicture();
    // The picture was saved to a file: it counts as saved; the document may still not be.
    void pictureSaved();

    // The work as a recovery keeps it, without its time.
    Recovery currentWork() const;
    // The work as last opened, saved or made new.
    const Recovery &savedWork() const { return m_savedWork; }
    bool hasUnsavedWork() const;
    // A recovery's work in place of the current one, as one undo step; it stays unsaved.
    // Throws PlatformError when its picture does not read back.
    void restore(const Recovery &recovery);

    // The lines a font picker writes: picker 1 writes 45 to 49, the others one line each.
    static std::vector<int> fontLinesOf(int fontPicker);
    // The font picker (1 to 10) of a font line; 0 for any other line.
    static int fontPickerOf(int line);
    // Colour lines in the order of their pickers' numbers: 1 to 30, 32 to 44, then 31.
    static const std::vector<int> &colourLinesByPicker();

signals:
    void documentChanged(const vsc::SkinChange &change);
    void fileNameChanged();
    void pictureChanged();
    void locksChanged();
    // The undo or redo steps changed.
    void stepsChanged();
    // What counts as saved changed (New, Open, Save): the saved document, and no unsaved work.
    void savedChanged();
    // The work (document, file name or picture) changed.
    void workChanged();
    // New, Open, a restore or a designed skin is about to replace this unsaved work.
    void unsavedWorkReplaced(const vsc::Recovery &work);

private:
    // What New, Open and a restore replace beside the document, and an undo of them puts back.
    struct Companion
    {
        QString skinFileName;
        QString skinFile;
        Picture background;
        QString pictureName;
    };
    // The document's changes during a command, told once when the outermost command ends.
    class Batch;
    friend class Batch;

    Companion companion() const;
    void setCompanion(const Companion &companion);
    void documentLineChanged(int line);
    void noteShownColour(int line);
    // New and Open: each colour picker that would show another colour writes its line back in
    // decimal, as a picker's choice does.
    void writeChangedColoursInDecimal();
    // The whole document and its companion replaced, as one undo step; with pickersWriteBack,
    // as New and Open do it.
    void replaceDocument(SkinDocument document, const Companion &after, bool pickersWriteBack);
    void openPackage(const QString &path);
    void finishOpen();
    void endBatch();
    void markSaved();
    void tellReplacedWork();
    void makeFolder(const QString &relative) const;
    void rememberRecent();

    const QString m_skinsFolder;
    SkinDocument m_document = SkinDocument::defaults();
    std::array<ColorValue, 45> m_shown {};   // by colour line
    QString m_skinFileName = NewSkinFileName;
    QString m_skinFile;
    Picture m_background = Picture::startingGradient();
    QString m_pictureName;
    EditHistory m_history;
    SkinDocument m_savedDocument = SkinDocument::defaults();
    Recovery m_savedWork;
    bool m_opened = false;
    std::unique_ptr<RecentSkins> m_recentSkins;
    std::vector<int> m_locked;

    int m_batchDepth = 0;
    bool m_batchAll = false;
    std::vector<int> m_batchLines;
    bool m_batchWork = false;
    bool m_batchReplaced = false;
    bool m_batchSaved = false;
};

// The picture's kind as a recovery names it, and the picture read back from that form.
QByteArray pictureKindName(Picture::Kind kind);
Picture pictureFromRecovery(const QByteArray &kind, const QByteArray &bytes);
// Whether two recoveries hold the same work, whenever it was written.
bool sameWork(const Recovery &a, const Recovery &b);

} // namespace vsc
