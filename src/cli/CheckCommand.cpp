#include "Commands.h"

#include "FileIo.h"
#include "SkinCheck.h"
#include "SkinDocument.h"
#include "SkinSource.h"
#include "SystemFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace vsc {

void printFailure(const QString &text)
{
    const QByteArray line = QByteArrayLiteral("vorim-skin: ") + terminalSafe(text).toUtf8() + '\n';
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

namespace {

// What names one file, however it is reached: its device and inode, when it exists.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString &path)
{
    struct stat st {};
    if (::stat(nativeFileName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

} // namespace

bool sameFile(const QString &a, const QString &b)
{
    const std::optional<std::pair<dev_t, ino_t>> first = fileIdentity(a);
    return first && first == fileIdentity(b);
}

int checkSkins(const QStringList &files, CheckFormat format, bool quiet, const std::vector<Vision> &visions,
               std::FILE *out)
{
    // Fontconfig itself, asked in this run: its answer follows the locale, the user's own
    // configuration and every file it reads, as the editor's does.
    SkinChecker checker({&matchFontFace});
    checker.setVisions(visions);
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
    // A package folder given as "Blue/" is named by its own name.
    const QFileInfo info(QDir::cleanPath(skin));
    QString name = info.fileName();
    if (info.suffix().compare(QLatin1String(SkinFileSuffix), Qt::CaseInsensitive) == 0 || isPackageArchiveName(skin))
        name = info.completeBaseName();
    return name + QLatin1String(".png");
}

QString renderConflict(const std::vector<RenderJob> &jobs, const QStringList &inputs)
{
    // Each name and each existing file once, so that a batch of thousands is checked in as many
    // steps, not in as many squared.
    std::map<std::pair<dev_t, ino_t>, QString> inputFiles;
    for (const QString &input : inputs) {
        if (const auto id = fileIdentity(input))
            inputFiles.emplace(*id, input);
    }
    QHash<QString, size_t> drawnNames;
    std::map<std::pair<dev_t, ino_t>, size_t> drawnFiles;
    for (size_t j = 0; j < jobs.size(); ++j) {
        const QString name = QDir::cleanPath(QFileInfo(jobs[j].png).absoluteFilePath()).toCaseFolded();
        const std::optional<std::pair<dev_t, ino_t>> id = fileIdentity(jobs[j].png);
        std::optional<size_t> earlier;
        if (const auto found = drawnNames.constFind(name); found != drawnNames.cend())
            earlier = *found;
        else if (const auto file = id ? drawnFiles.find(*id) : drawnFiles.end(); file != drawnFiles.end())
            earlier = file->second;
        if (earlier)
            return QStringLiteral("'%1' and '%2' would both be drawn into '%3'")
                .arg(jobs[*earlier].skin, jobs[j].skin, jobs[*earlier].png);
        drawnNames.insert(name, j);
        if (id)
            drawnFiles.emplace(*id, j);
        if (const auto input = id ? inputFiles.find(*id) : inputFiles.end(); input != inputFiles.end())
            return QStringLiteral("the picture '%1' would be written over the input '%2'").arg(jobs[j].png, input->second);
    }
    return QString();
}

} // namespace vsc
