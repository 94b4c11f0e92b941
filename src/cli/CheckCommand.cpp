#include "Commands.h"

#include "SkinCheck.h"
#include "SkinDocument.h"
#include "SystemFonts.h"

#include <QFileInfo>

namespace vsc {

void printFailure(const QString &text)
{
    const QByteArray line = QByteArrayLiteral("vorim-skin: ") + text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

int checkSkins(const QStringList &files, bool json, std::FILE *out)
{
    // Fontconfig itself, asked in this run: its answer follows the locale, the user's own
    // configuration and every file it reads, as the editor's does.
    SkinChecker checker({&matchFontFace});
    bool anyError = false;
    std::vector<Finding> all;
    for (const QString &file : files) {
        std::vector<Finding> findings = checker.check(file);
        for (const Finding &f : findings)
            anyError = anyError || f.severity == Finding::Severity::Error;
        if (json) {
            all.insert(all.end(), std::make_move_iterator(findings.begin()), std::make_move_iterator(findings.end()));
        } else if (!findings.empty()) {
            const QByteArray text = findingsAsText(findings);
            std::fwrite(text.constData(), 1, size_t(text.size()), out);
        }
    }
    if (json) {
        const QByteArray text = findingsAsJson(all);
        std::fwrite(text.constData(), 1, size_t(text.size()), out);
    }
    std::fflush(out);
    return anyError ? ExitFailed : ExitOk;
}

QString galleryFileName(const QString &skin)
{
    const QFileInfo info(skin);
    QString name = info.fileName();
    if (info.suffix().compare(QLatin1String(SkinFileSuffix), Qt::CaseInsensitive) == 0)
        name = info.completeBaseName();
    return name + QLatin1String(".png");
}

} // namespace vsc
