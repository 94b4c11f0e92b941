#pragma once

#include "ColourVision.h"
#include "SystemFonts.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace vsc {

class SkinDocument;

// One problem found in a skin file. line is the 1-based line of the file (skin line k is file
// line k + 1); 0 means the file as a whole.
struct Finding
{
    enum class Severity { Error, Warning, Note };

    QString file;
    int line = 0;
    Severity severity = Severity::Error;
    QString message;
    // What scripts filter by: a stable identifier of the kind of finding ("bad-colour",
    // "short-file", "unknown-face", "unknown-flag", "low-contrast", "low-contrast-hover" (a
    // note: a text shown on that background only under the pointer), "states-alike",
    // "unreadable-file"), the skin line of the setting it is about (-1: none); for a low
    // contrast its ratio and the file line of the background setting (0: a fixed colour); for
    // two states alike their distance (ΔE_OK) and the file line of the first state; and the
    // vision both are judged under, by its command-line name (empty: normal vision).
    QString rule;
    int setting = -1;
    double ratio = 0.0;
    int backgroundLine = 0;
    double distance = 0.0;
    int alikeLine = 0;
    QString vision;

    bool operator==(const Finding &o) const
    {
        return file == o.file && line == o.line && severity == o.severity && message == o.message
            && rule == o.rule && setting == o.setting && ratio == o.ratio && backgroundLine == o.backgroundLine
            && distance == o.distance && alikeLine == o.alikeLine && vision == o.vision;
    }
};

// The desktop's fonts as the check needs them: the face a name is drawn in, and whether it is
// the face named (by any of its family names). The real one is matchFontFace.
struct FontFacts
{
    std::function<FontMatch(const QString &name)> match;
};

// Reads skin files as the editor's Open does and finds every problem the editor would show,
// or that would make the skin look other than its author meant, at once.
class SkinChecker
{
public:
    explicit SkinChecker(FontFacts fonts);

    // The visions whose contrast findings are added to those of normal vision (check --vision).
    void setVisions(std::vector<Vision> visions) { m_visions = std::move(visions); }

    // The findings of one file in line order; file is the name given by the user.
    std::vector<Finding> check(const QString &file);
    // The findings of a document read from file.
    std::vector<Finding> checkDocument(const QString &file, const SkinDocument &document);

private:
    struct FaceVerdict
    {
        bool present = true;
        QString shownIn;
    };
    const FaceVerdict &verdictFor(const QString &face);

    FontFacts m_fonts;
    std::vector<Vision> m_visions;
    QHash<QString, FaceVerdict> m_verdicts;  // by face as the preview takes it
};

// The colour findings of a document read from file, in line order: the lines that do not
// convert (errors) and the values the preview does not know (warnings).
std::vector<Finding> colourFindings(const QString &file, const SkinDocument &document);

// The text with each control character (C0, DEL and C1) written as "\x1b" and each bidirectional
// control as "\u202e", so that a skin line or a file name printed on a terminal can neither drive
// it nor reorder what it shows; a byte of a file name that is not UTF-8 (see
// fileNameFromNative) is written as "\xe9".
QString terminalSafe(const QString &text);

// One finding a line: "FILE:N: error: MESSAGE" (or "warning:", "note:"), the file and the
// message terminal-safe.
QByteArray findingsAsText(const std::vector<Finding> &findings);
// One JSON array of {"file", "line", "severity", "message", "rule"} objects, with "setting"
// (the setting's identifier, as "ToolPanelFontColor"), "ratio", "background_line",
// "delta_e", "alike_line" and "vision" where they apply.
QByteArray findingsAsJson(const std::vector<Finding> &findings);
// GitHub Actions' workflow commands, one a line: "::error file=F,line=N::MESSAGE" (no line for
// the whole file; "::notice" for a note), with their own escapes.
QByteArray findingsAsGithub(const std::vector<Finding> &findings);

enum class CheckFormat { Text, Json, Github };

} // namespace vsc
