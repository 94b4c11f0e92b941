#include "Commands.h"

#include "SkinCheck.h"
#include "SkinDocument.h"
#include "SystemFonts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vsc {

void printFailure(const QString &text)
{
    const QByteArray line = QByteArrayLiteral("vorim-skin: ") + text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

namespace {

int firstOutputError = 0;   // errno of the first write that failed

} // namespace

void writeOutput(std::FILE *stream, const QByteArray &bytes)
{
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size())
        && firstOutputError == 0)
        firstOutputError = errno;
}

bool finishOutput(std::FILE *stream)
{
    errno = 0;
    if (std::fflush(stream) == 0 && !std::ferror(stream))
        return true;
    const int error = firstOutputError ? firstOutputError : errno;
    printFailure(QStringLiteral("cannot write the output: ")
                 + QString::fromLocal8Bit(error ? std::strerror(error) : "write error"));
    return false;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

int checkSkins(const QStringList &files, CheckFormat format, bool quiet, std::FILE *out)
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
        if (quiet) {
            findings.erase(std::remove_if(findings.begin(), findings.end(),
                                          [](const Finding &f) { return f.severity != Finding::Severity::Error; }),
                           findings.end());
        }
        if (format == CheckFormat::Json)
            all.insert(all.end(), std::make_move_iterator(findings.begin()), std::make_move_iterator(findings.end()));
        else if (!findings.empty())
            writeOutput(out, format == CheckFormat::Github ? findingsAsGithub(findings) : findingsAsText(findings));
    }
    if (format == CheckFormat::Json) {
        writeOutput(out, findingsAsJson(all));
    }
    // Whether the findings reached the output is found, and reported, as the program ends.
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

QString renderConflict(const std::vector<RenderJob> &jobs, const QStringList &inputs)
{
    for (size_t i = 0; i < jobs.size(); ++i) {
        const QString png = QDir::cleanPath(QFileInfo(jobs[i].png).absoluteFilePath());
        for (size_t j = i + 1; j < jobs.size(); ++j) {
            const QString other = QDir::cleanPath(QFileInfo(jobs[j].png).absoluteFilePath());
            if (png.compare(other, Qt::CaseInsensitive) == 0 || sameFile(jobs[i].png, jobs[j].png))
                return QStringLiteral("'%1' and '%2' would both be drawn into '%3'")
                    .arg(jobs[i].skin, jobs[j].skin, jobs[i].png);
        }
        for (const QString &input : inputs) {
            if (sameFile(jobs[i].png, input))
                return QStringLiteral("the picture '%1' would be written over the input '%2'").arg(jobs[i].png, input);
        }
    }
    return QString();
}

} // namespace vsc
