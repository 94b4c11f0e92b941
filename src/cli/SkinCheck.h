#pragma once

#include <QHash>
#include <QSet>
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

// The desktop's fonts as the check needs them: whether a face is there, and the face a name
// is drawn in. The real ones are the desktop's font configuration's (SystemFonts).
struct FontFacts
{
    std::function<QStringList()> faces;                      // every face this machine has
    std::function<QString(const QString &name)> shownFace;   // the face a name is drawn in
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
    bool m_facesLoaded = false;
    QSet<QString> m_faces;                  // case-folded
    QHash<QString, FaceVerdict> m_verdicts;  // by face as the preview takes it
};

// The colour findings of a document read from file, in line order: the lines that do not
// convert (errors) and the values the preview does not know (warnings).
std::vector<Finding> colourFindings(const QString &file, const SkinDocument &document);

// One finding a line: "FILE:N: error: MESSAGE".
QByteArray findingsAsText(const std::vector<Finding> &findings);
// One JSON array of {"file", "line", "severity", "message"} objects.
QByteArray findingsAsJson(const std::vector<Finding> &findings);

} // namespace vsc
