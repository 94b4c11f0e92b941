/*
 * Keeps the skin being edited: the document, the companion that goes with it (file name, own file,
 * toolbar picture and its name), the undo history, the saved baseline and the locked lines. Every
 * line write reaches documentLineChanged through the document's change listener and is gathered by
 * a Batch. When the outermost Batch of a command ends, endBatch updates the shown colours, emits
 * documentChanged once, then emits the step, work and saved signals. New, Open and a restore share
 * replaceDocument, which tells the unsaved work it replaces, swaps document and companion, records
 * one replacement step and drops the locks.
 */
#include "SkinSession.h"

#include "EditorSettings.h"
#include "FileIo.h"
#include "PlatformError.h"
#include "SkinPackage.h"
#include "SkinSlots.h"
#include "SkinSource.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace vsc {

namespace {

// The number at the end of a picker's name: 12 for "JvOfficeColorButton12", 1 for "JvFontComboBox1".
int pickerNumber(const SkinSlot &slot)
{
    const QLatin1String name(slot.picker);
    // Walks back over the trailing digits; for "JvFontComboBox1" it stops before the final "1". A
    // name without digits gives an empty tail, which toInt reads as 0.
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1).unicode() >= '0' && name.at(digits - 1).unicode() <= '9')
        --digits;
    return name.mid(digits).toInt();
}

bool isColourLine(int line)
{
    return line >= FirstColourLine && line <= LastColourLine;
}

} // namespace

QByteArray pictureKindName(Picture::Kind kind)
{
    // Empty, and any kind not named, is written as "empty".
    switch (kind) {
    case Picture::Kind::Bitmap: return QByteArrayLiteral("bitmap");
    case Picture::Kind::Icon: return QByteArrayLiteral("icon");
    case Picture::Kind::Metafile: return QByteArrayLiteral("metafile");
    case Picture::Kind::Empty: break;
    }
    return QByteArrayLiteral("empty");
}

Picture pictureFromRecovery(const QByteArray &kind, const QByteArray &bytes)
{
    if (kind == "bitmap")
        return Picture::fromBitmapBytes(bytes);
    if (kind == "icon")
        return Picture::fromIconBytes(bytes);
    if (kind == "metafile")
        return Picture::fromMetafileBytes(bytes);
    return Picture();
}

bool sameWork(const Recovery &a, const Recovery &b)
{
    // The time a recovery was written is not compared, so the same work kept twice compares equal.
    return a.document == b.document && a.skinFileName == b.skinFileName && a.pictureKind == b.pictureKind
           && a.picture == b.picture;
}

// Collects the document's changes while a command runs; the outermost one tells them when it
// ends, also when the command failed half-way (what was done stays done).
class SkinSession::Batch
{
public:
    // Batches nest and only the depth counts, so a command calling another (New calling
    // replaceDocument) still tells its changes once.
    explicit Batch(SkinSession &session)
        : m_session(session)
    {
        ++m_session.m_batchDepth;
    }
    ~Batch()
    {
        // This runs during unwinding too, so a command that throws half-way still reports what it
        // wrote.
        if (--m_session.m_batchDepth == 0)
            m_session.endBatch();
    }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

private:
    SkinSession &m_session;
};

SkinSession::SkinSession(const QString &skinsFolder, QObject *parent)
    : QObject(parent)
    , m_skinsFolder(skinsFolder)
{
    // The shown colours are filled from the default document before the listener is set.
    // m_savedWork is taken last, so a fresh session has no unsaved work.
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        m_shown[size_t(line)] = parseColor(m_document.line(line));
    m_document.setChangeListener([this](int line) { documentLineChanged(line); });
    makeFolder(QStringLiteral("Skins"));
    makeFolder(QStringLiteral("Skins/NewSkin"));
    m_savedWork = currentWork();
}

SkinSession::~SkinSession() = default;

ColorValue SkinSession::shownColour(int line) const
{
    return isColourLine(line) ? m_shown[size_t(line)] : 0;
}

void SkinSession::setRecentSkins(std::unique_ptr<RecentSkins> list)
{
    m_recentSkins = std::move(list);
}

std::vector<int> SkinSession::fontLinesOf(int fontPicker)
{
    std::vector<int> lines;
    // Every font line is scanned, so a picker owning no line gives an empty list and pickFont then
    // writes nothing.
    for (int line = FirstFontLine; line < SkinLineCount; ++line) {
        if (fontPickerOf(line) == fontPicker)
            lines.push_back(line);
    }
    return lines;
}

int SkinSession::fontPickerOf(int line)
{
    if (line < FirstFontLine || line >= SkinLineCount)
        return 0;
    return pickerNumber(skinSlot(line));
}

const std::vector<int> &SkinSession::colourLinesByPicker()
{
    // The list is built once, on the first call; stable_sort keeps lines with the same picker
    // number in line order.
    static const std::vector<int> lines = [] {
        std::vector<int> result;
        for (int line = FirstColourLine; line <= LastColourLine; ++line)
            result.push_back(line);
        std::stable_sort(result.begin(), result.end(), [](int a, int b) {
            return pickerNumber(skinSlot(a)) < pickerNumber(skinSlot(b));
        });
        return result;
    }();
    return lines;
}

void SkinSession::documentLineChanged(int line)
{
    // The write opens its own Batch: outside a command it is told as soon as this function
    // returns, and inside one it waits for the outer end. A negative line stands for the whole
    // document.
    const Batch batch(*this);
    if (line < 0)
        m_batchAll = true;
    else
        m_batchLines.push_back(line);
    m_batchWork = true;
}

void SkinSession::endBatch()
{
    SkinChange change;
    std::vector<int> &lines = change.lines;
    if (m_batchAll) {
        // Every line of the table: a line past it means nothing to any follower, and a file of
        // millions of lines must not make a list of millions.
        for (int line = 0; line < SkinLineCount; ++line)
            lines.push_back(line);
    } else {
        lines = std::move(m_batchLines);
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    }
    m_batchLines.clear();
    m_batchAll = false;
    // The flags are reset before any signal goes out. A follower that writes in response then
    // starts a fresh batch and is told on its own, not mixed with these lines.
    const bool work = std::exchange(m_batchWork, false);
    change.wholeSkin = std::exchange(m_batchReplaced, false);
    const bool savedNow = std::exchange(m_batchSaved, false);

    // Shown colours are updated first, so followers of documentChanged read the new values through
    // shownColour.
    for (int line : lines)
        noteShownColour(line);
    if (!lines.empty())
        emit documentChanged(change);
    emit stepsChanged();
    if (work)
        emit workChanged();
    if (savedNow)
        emit savedChanged();
}

void SkinSession::noteShownColour(int line)
{
    if (!isColourLine(line))
        return;
    if (const std::optional<ColorValue> value = tryParseColor(m_document.line(line)))
        m_shown[size_t(line)] = *value;
}

void SkinSession::writeChangedColoursInDecimal()
{
    // Lines are visited in picker order. Only a line whose text converts to a colour other than
    // the one shown is rewritten, in decimal. A line the picker already shows keeps its text as
    // written, and text that does not convert stays untouched.
    for (int line : colourLinesByPicker()) {
        const std::optional<ColorValue> value = tryParseColor(m_document.line(line));
        if (value && *value != m_shown[size_t(line)])
            m_document.setLine(line, colorToText(*value));
    }
}

SkinSession::Companion SkinSession::companion() const
{
    return {m_skinFileName, m_skinFile, m_background, m_pictureName};
}

void SkinSession::setCompanion(const Companion &companion)
{
    // fileNameChanged goes out only when the name differs. The picture is told every time, and the
    // work change waits for the batch end.
    const bool nameChanged = companion.skinFileName != m_skinFileName;
    m_skinFileName = companion.skinFileName;
    m_skinFile = companion.skinFile;
    m_background = companion.background;
    m_pictureName = companion.pictureName;
    m_batchWork = true;
    if (nameChanged)
        emit fileNameChanged();
    emit pictureChanged();
}

void SkinSession::tellReplacedWork()
{
    // Nothing is told when the work equals the saved work; otherwise the current work goes out
    // stamped with the time in UTC.
    if (!hasUnsavedWork())
        return;
    Recovery work = currentWork();
    work.written = QDateTime::currentDateTimeUtc();
    emit unsavedWorkReplaced(work);
}

void SkinSession::replaceDocument(SkinDocument document, const Companion &after, bool pickersWriteBack)
{
    // This is told before the Batch opens and before anything changes, so the work sent is the one
    // about to be replaced.
    tellReplacedWork();
    const Batch batch(*this);
    // The state before is copied first, because the history needs both sides to make the
    // replacement one step that undoes with its companion.
    const SkinDocument before = m_document;
    const Companion companionBefore = companion();
    setCompanion(after);
    m_document = std::move(document);
    // Part of the step: an undo gives back the skin as it was before.
    if (pickersWriteBack)
        writeChangedColoursInDecimal();
    m_history.replaced(before, m_document, companionBefore, companion());
    m_batchReplaced = true;
    // The locks were the other skin's.
    if (!m_locked.empty()) {
        m_locked.clear();
        emit locksChanged();
    }
}

void SkinSession::newSkin()
{
    const Batch batch(*this);
    // One outer Batch sends the replacement and the new saved baseline as one change. markSaved
    // comes after the replacement, so the default skin is what counts as saved.
    makeFolder(QStringLiteral("Skins/NewSkin"));
    replaceDocument(SkinDocument::defaults(), {NewSkinFileName, QString(), Picture(), QString()}, true);
    markSaved();
}

void SkinSession::open(const QString &path)
{
    if (skinSourceKind(path) != SkinSourceKind::SkinFile) {
        openPackage(path);
        return;
    }
    // The file is read before any Batch or change, so a file that cannot be read throws with the
    // session as it was. A plain skin file keeps the current picture and its name.
    SkinDocument opened;
    opened.loadFromFile(path);
    const Batch batch(*this);
    replaceDocument(std::move(opened), {path, path, m_background, m_pictureName}, true);
    finishOpen();
}

void SkinSession::openPackage(const QString &path)
{
    // As in open, the package is read before anything changes. A package without a picture gives
    // an empty Picture, which replaces the one shown.
    const SkinPackageFiles files = readSkinPackage(path);
    Picture picture;
    QString pictureName;
    if (files.picture) {
        picture = Picture::fromBitmapBytes(*files.picture);
        pictureName = QLatin1String(PackagePictureFile);
    }
    const Batch batch(*this);
    // The status bar and "Недавние" name what was opened: the folder's View.vrk, or the archive.
    const QString name = files.skinFile.isEmpty() ? path : files.skinFile;
    replaceDocument(SkinDocument::fromFileBytes(files.skin), {name, files.skinFile, picture, pictureName}, true);
    finishOpen();
}

void SkinSession::finishOpen()
{
    m_opened = true;
    markSaved();
    rememberRecent();
}

void SkinSession::save(const QString &path)
{
    // The file is written first, so a failed write throws before the name or the saved baseline
    // move. For "/skins/Blue.vrk", the folder made is Skins/Blue.vrk.
    m_document.saveToFile(path);
    const Batch batch(*this);
    m_skinFileName = path;
    m_skinFile = path;
    emit fileNameChanged();
    markSaved();
    rememberRecent();
    makeFolder(QStringLiteral("Skins/") + QFileInfo(path).fileName());
}

void SkinSession::markSaved()
{
    // Both forms of the baseline move together; savedChanged waits for the batch end.
    m_savedDocument = m_document;
    m_savedWork = currentWork();
    m_batchSaved = true;
}

void SkinSession::pickColour(int line, ColorValue value)
{
    // m_shown takes the value before the write, and the history writes the line in decimal. When
    // the write returns an empty list and the line lies at or past lineCount, the error carries
    // that line's empty text.
    if (!isColourLine(line) || value == m_shown[size_t(line)])
        return;
    const Batch batch(*this);
    m_shown[size_t(line)] = value;
    if (m_history.write(m_document, {line}, colorToText(value)).empty() && line >= m_document.lineCount())
        throw PlatformError::invalidInteger(m_document.line(line));
}

void SkinSession::pickFont(int fontPicker, const QString &face)
{
    const Batch batch(*this);
    m_history.write(m_document, fontLinesOf(fontPicker), face);
}

bool SkinSession::isLocked(int line) const
{
    // Binary search works because setLocked inserts at the lower bound, keeping m_locked ascending
    // and without duplicates.
    return std::binary_search(m_locked.begin(), m_locked.end(), line);
}

void SkinSession::setLocked(int line, bool locked)
{
    if (!isColourLine(line) || isLocked(line) == locked)
        return;
    if (locked)
        m_locked.insert(std::lower_bound(m_locked.begin(), m_locked.end(), line), line);
    else
        m_locked.erase(std::lower_bound(m_locked.begin(), m_locked.end(), line));
    emit locksChanged();
}

void SkinSession::writeLines(const std::vector<EditHistory::LineText> &texts)
{
    const Batch batch(*this);
    m_history.write(m_document, texts);
}

void SkinSession::writeDesignedSkin(const std::vector<EditHistory::LineText> &texts, const Picture &picture)
{
    const SkinDocument before = m_document;
    SkinDocument after = m_document;
    for (const EditHistory::LineText &text : texts)
        after.setLine(text.line, text.text);
    const Companion companionBefore = companion();
    // The designed skin's picture comes without a file name.
    Companion companionAfter{m_skinFileName, m_skinFile, picture, QString()};
    // When nothing would change (lines, picture kind and bytes alike), no unsaved work is told and
    // no empty undo step is recorded.
    if (after == before && picture.kind() == m_background.kind() && picture.fileBytes() == m_background.fileBytes())
        return;
    tellReplacedWork();
    const Batch batch(*this);
    // Line by line, so that followers hear of the lines written alone.
    for (const EditHistory::LineText &text : texts)
        m_document.setLine(text.line, text.text);
    setCompanion(companionAfter);
    // Kept as a replacement, whose undo gives the picture back with the lines.
    m_history.replaced(before, m_document, companionBefore, companion());
}

void SkinSession::undo()
{
    const Batch batch(*this);
    m_history.undo(m_document);
    // Only replacement steps keep a Companion beside them. For a plain line step the cast gives
    // null, and the file name and picture stay.
    if (const auto *before = std::any_cast<Companion>(&m_history.beside()))
        setCompanion(*before);
}

void SkinSession::redo()
{
    const Batch batch(*this);
    m_history.redo(m_document);
    if (const auto *after = std::any_cast<Companion>(&m_history.beside()))
        setCompanion(*after);
}

void SkinSession::setPicture(const Picture &picture, const QString &name)
{
    // There is no Batch and no history here: the signals go out at once, and undo does not bring
    // the picture back.
    m_background = picture;
    m_pictureName = name;
    emit pictureChanged();
    emit workChanged();
}

void SkinSession::clearPicture()
{
    setPicture(Picture(), m_pictureName);
}

void SkinSession::pictureSaved()
{
    // Only the picture part of the saved work moves, so unsaved document lines still count.
    if (m_background.isEmpty())
        return;
    m_savedWork.pictureKind = pictureKindName(m_background.kind());
    m_savedWork.picture = m_background.fileBytes();
    emit workChanged();
}

Recovery SkinSession::currentWork() const
{
    Recovery work;
    work.skinFileName = m_skinFileName;
    work.document = m_document.toFileBytes();
    work.pictureKind = pictureKindName(m_background.kind());
    work.picture = m_background.fileBytes();
    work.pictureName = m_pictureName;
    return work;
}

bool SkinSession::hasUnsavedWork() const
{
    // As sameWork would judge the recovery forms, without writing the document's bytes.
    return m_document != m_savedDocument || m_skinFileName != m_savedWork.skinFileName
           || pictureKindName(m_background.kind()) != m_savedWork.pictureKind
           || m_background.fileBytes() != m_savedWork.picture;
}

void SkinSession::restore(const Recovery &recovery)
{
    // The picture is decoded before the Batch, so a picture that does not read back throws with
    // nothing changed.
    const Picture picture = pictureFromRecovery(recovery.pictureKind, recovery.picture);
    const Batch batch(*this);
    // Work kept from a file that was opened or saved belongs to that file; an archive is never
    // written.
    const QString ownFile = QFileInfo(recovery.skinFileName).isAbsolute() && !isPackageArchiveName(recovery.skinFileName)
        ? recovery.skinFileName
        : QString();
    // Without picker write-back, the recovered text stays as kept. No markSaved follows, so the
    // work still counts as unsaved.
    replaceDocument(SkinDocument::fromFileBytes(recovery.document),
                    {recovery.skinFileName, ownFile, picture, recovery.pictureName}, false);
    m_opened = true;
}

void SkinSession::makeFolder(const QString &relative) const
{
    // skinsFolder ends with "/", so the relative path is simply appended.
    createFolder(m_skinsFolder + relative);
}

void SkinSession::rememberRecent()
{
    if (m_recentSkins)
        m_recentSkins->add(m_skinFileName);
}

} // namespace vsc
