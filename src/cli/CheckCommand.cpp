#include "Commands.h"

#include "FaceCache.h"
#include "SkinCheck.h"
#include "SkinDocument.h"

#include <QFileInfo>

namespace vsc {

void printFailure(const QString &text)
{
    const QByteArray line = QByteArrayLiteral("vorim-skin: ") + text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

int checkSkins(const QStringList &files, bool json, std::FILE *out)
{
    // The faces as the last check that started fontconfig found them, while nothing it read
    // has changed since.
    FaceCache fonts(FaceCache::userFolder(), FontConfigAccess::desktop());
    SkinChecker checker(fonts.facts());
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
    fonts.save();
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
