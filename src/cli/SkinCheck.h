#pragma once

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
    enum class Severity { Error, Warning };

    QString file;
    int line = 0;
    Severity severity = Severity::Error;
    QString message;

    bool operator==(const Finding &o) const
    {
        return file == o.file && line == o.line && severity == o.severity && message == o.message;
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
    QHash<QString, FaceVerdict> m_verdicts;  // by face as the preview takes it
};

// The colour findings of a document read from file, in line order: the lines that do not
// convert (errors) and the values the preview does not know (warnings).
std::vector<Finding> colourFindings(const QString &file, const SkinDocument &document);

// The text with each control character (C0, DEL and C1) written as "\x1b", so that a skin line
// printed on a terminal cannot drive it.
QString terminalSafe(const QString &text);

// One finding a line: "FILE:N: error: MESSAGE", the file and the message terminal-safe.
QByteArray findingsAsText(const std::vector<Finding> &findings);
// One JSON array of {"file", "line", "severity", "message"} objects.
QByteArray findingsAsJson(const std::vector<Finding> &findings);

} // namespace vsc
