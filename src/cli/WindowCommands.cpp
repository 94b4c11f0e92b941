#include "Commands.h"

#include "AnsiCodec.h"
#include "FileIo.h"
#include "DocumentCommands.h"
#include "MainWindow.h"
#include "PreviewViews.h"
#include "SkinSession.h"
#include "OpenedSkin.h"
#include "Picture.h"
#include "PicturePalette.h"
#include "ToolbarPicture.h"
#include "PlatformError.h"
#include "SkinCheck.h"
#include "SkinDocument.h"
#include "SkinPackage.h"
#include "SkinSource.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vsc {

namespace {

// How far a batch of renders has come, as one line on standard error rewritten in place: only
// when standard error is a terminal and once the batch has run a second. What else the
// command prints there clears the line first; the next skin draws it again.
class BatchProgress
{
public:
    explicit BatchProgress(int total)
        : m_total(total)
        , m_terminal(::isatty(::fileno(stderr)) == 1)
    {
        m_clock.start();
    }
    ~BatchProgress() { clear(); }
    BatchProgress(const BatchProgress &) = delete;
    BatchProgress &operator=(const BatchProgress &) = delete;

    // Before the skin with this index.
    void show(int index, const QString &skin)
    {
        if (!m_terminal || m_clock.elapsed() < DelayMilliseconds)
            return;
        QString text = QStringLiteral("vorim-skin: rendering %1 of %2: ").arg(index + 1).arg(m_total);
        // A line wider than the terminal would wrap and no longer go back to its start.
        const int room = terminalColumns() - 1 - int(text.size());
        text += room >= skin.size() ? skin : QStringLiteral("...") + skin.right(std::max(0, room - 3));
        const QByteArray line = "\r" + text.toLocal8Bit() + "\033[K";
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
        s_shown = true;
    }

    // Takes the line away, if it is there.
    static void clear()
    {
        if (!s_shown)
            return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        s_shown = false;
    }

    static constexpr int DelayMilliseconds = 1000;

private:
    static int terminalColumns()
    {
        winsize size {};
        return ::ioctl(::fileno(stderr), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
    }

    const int m_total;
    const bool m_terminal;
    QElapsedTimer m_clock;
    static inline bool s_shown = false;
};

// A failure about one file, as printFailure words it.
QByteArray fileFailureText(const QString &file, const QString &message)
{
    return QByteArrayLiteral("vorim-skin: ") + terminalSafe(file + QLatin1String(": ") + message).toUtf8() + '\n';
}

// An error of the platform layer about one file: in its own words when it names the file it
// failed on and the system's reason.
QByteArray fileFailureText(const QString &file, const PlatformError &error)
{
    if (error.fileAction() != PlatformError::FileAction::None)
        return QByteArrayLiteral("vorim-skin: ") + terminalSafe(error.commandLineMessage()).toUtf8() + '\n';
    return fileFailureText(file, error.message());
}

void printText(const QByteArray &text)
{
    if (text.isEmpty())
        return;
    BatchProgress::clear();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

void printFileFailure(const QString &file, const QString &message)
{
    printText(fileFailureText(file, message));
}

void printFileFailure(const QString &file, const PlatformError &error)
{
    printText(fileFailureText(file, error));
}

// zlib's fastest level: a render is encoded in about two thirds of the default level's time,
// in a file a tenth to a half larger.
constexpr int PngQuality = 80;

// Encodes the picture and writes it; what went wrong, worded for standard error.
QByteArray writePicture(const QImage &image, const QString &path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", PngQuality))
        return fileFailureText(path, QStringLiteral("the picture could not be encoded as PNG"));
    try {
        writeWholeFile(path, png, FolderSync::Later);
    } catch (const PlatformError &error) {
        return fileFailureText(path, error);
    }
    return {};
}

// What a batch of renders prints, in the order of its skins, while their pictures are encoded
// and written on a thread pool as the window draws the next skins: no more than MaxWriting at
// a time, so that a batch holds a few pictures however long it is.
class BatchOutput
{
public:
    BatchOutput() = default;
    ~BatchOutput() { finish(); }
    BatchOutput(const BatchOutput &) = delete;
    BatchOutput &operator=(const BatchOutput &) = delete;

    // A message of the skin drawn last, printed once everything before it is.
    void say(const QByteArray &text)
    {
        if (text.isEmpty())
            return;
        std::promise<QByteArray> said;
        said.set_value(text);
        m_queue.push_back({said.get_future(), nullptr});
        printFinished(false);
    }

    void write(const QImage &picture, const QString &path)
    {
        auto job = std::make_shared<Job>();
        job->task = std::packaged_task<QByteArray()>([picture, path] { return writePicture(picture, path); });
        m_queue.push_back({job->task.get_future(), job});
        m_writers.start([job] { job->run(); });
        m_folders.insert(QFileInfo(path).absolutePath(), path);
        printFinished(false);
    }

    // Waits for every picture and makes their names lasting, a folder at a time; whether
    // anything went wrong in the batch.
    bool finish()
    {
        printFinished(true);
        for (const QString &path : std::as_const(m_folders))
            syncFolderOf(path);
        m_folders.clear();
        return m_failed;
    }

    static constexpr int MaxWriting = 4;

private:
    // A picture to write, run by whichever comes first: a thread of the pool, or the batch
    // when no thread has taken it up for a while (a pool that gets no thread runs nothing).
    struct Job
    {
        std::atomic<bool> claimed {false};
        std::packaged_task<QByteArray()> task;
        void run()
        {
            if (!claimed.exchange(true))
                task();
        }
    };
    struct Entry
    {
        std::future<QByteArray> text;
        std::shared_ptr<Job> job;   // null for a message
    };

    // Prints from the front what has finished, waiting for the oldest picture while too many
    // are being written, or for all of them.
    void printFinished(bool all)
    {
        while (!m_queue.empty()) {
            const auto writing = std::count_if(m_queue.cbegin(), m_queue.cend(), [](const Entry &e) { return bool(e.job); });
            Entry &oldest = m_queue.front();
            bool ready = oldest.text.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (!ready && !all && writing < MaxWriting)
                return;
            // A picture no thread has taken up within a second is written here instead of
            // waited for, however long the pool takes to get a thread.
            if (!ready && oldest.text.wait_for(std::chrono::seconds(1)) != std::future_status::ready)
                oldest.job->run();
            const QByteArray text = oldest.text.get();
            m_queue.pop_front();
            m_failed = m_failed || !text.isEmpty();
            printText(text);
        }
    }

    QThreadPool m_writers;   // gone after the queue: finish() has emptied it
    std::deque<Entry> m_queue;
    QHash<QString, QString> m_folders;   // a picture written into each folder, by folder
    bool m_failed = false;
};

// The colour lines of the skin that do not convert, as the check words them; in the picture,
// as in the editor, their parts keep the colours of the skin the window started with.
QByteArray colourErrorsText(const QString &skin, const SkinDocument &document)
{
    QByteArray text;
    for (const Finding &finding : colourFindings(skin, document)) {
        if (finding.severity == Finding::Severity::Error)
            text += findingsAsText({finding});
    }
    return text;
}

// The preview's views that the request asks for, as the "Предпросмотр" menu sets them.
void showPreviewViews(MainWindow &window, const RenderRequest &request, Vision vision)
{
    window.views().setVision(vision);
    if (request.picture)
        window.documentCommands().openPictureFile(*request.picture);
    window.views().toolBarPictureItem()->setChecked(request.toolBarPicture);
}

// A skin drawn in the window, and what its render has to say, kept until the picture of the
// skin before it is written so that the messages come in the order of the skins.
struct DrawnSkin
{
    QImage picture;   // null when the skin could not be read
    QByteArray messages;
};

// Draws one skin in the window, made for the first.
DrawnSkin drawSkin(const RenderJob &job, const RenderRequest &request, Vision vision, std::optional<OpenedSkin> &opened)
{
    SkinDocument read;
    try {
        read = readSkinDocument(job.skin);
    } catch (const PlatformError &error) {
        return {QImage(), fileFailureText(job.skin, error)};
    }
    if (opened)
        opened->openAnother(job.skin);
    else
        opened.emplace(job.skin);
    DrawnSkin drawn;
    drawn.messages = colourErrorsText(job.skin, read);
    showPreviewViews(opened->window(), request, vision);
    drawn.picture = opened->previewImage();
    return drawn;
}

// Ctrl+C, a closed terminal or a polite kill ends a batch between two skins, so that the
// pictures drawn are written whole and the window's temporary folder goes with it; then the
// program ends by that signal (endBySignal), as it would have at once, so that a shell loop of
// renders stops too. A second one ends the program at once. A signal the program was started
// to ignore (a background job's Ctrl+C) stays ignored. The flag is a lock-free atomic: any
// thread, a picture writer among them, may take the signal.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the stop flag is set by a signal handler");

extern "C" void noteStopSignal(int signal)
{
    g_stopSignal.store(signal);
}

class StopSignals
{
public:
    StopSignals()
    {
        g_stopSignal.store(0);
        struct sigaction action {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        for (size_t i = 0; i < Signals.size(); ++i) {
            ::sigaction(Signals[i], nullptr, &m_before[i]);
            if (m_before[i].sa_handler != SIG_IGN)
                ::sigaction(Signals[i], &action, nullptr);
        }
    }
    ~StopSignals()
    {
        for (size_t i = 0; i < Signals.size(); ++i)
            ::sigaction(Signals[i], &m_before[i], nullptr);
    }
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The signal that came, or 0; it stays known once the batch is over.
    static int caught() { return g_stopSignal.load(); }

private:
    static constexpr std::array<int, 3> Signals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> m_before {};
};

// Ends the program by the signal, with its default action, once what it printed is out.
[[noreturn]] void endBySignal(int signal)
{
    std::fflush(nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

int renderSkins(const RenderRequest &request)
{
    const std::vector<RenderJob> &jobs = request.jobs;
    const std::optional<QString> &picture = request.picture;
    const std::optional<Vision> vision = request.vision.isEmpty() ? Vision::Normal : visionFromName(request.vision);
    if (!vision) {
        QStringList names;
        for (int i = 0; i < VisionCount; ++i)
            names << visionName(Vision(i));
        printFailure(QStringLiteral("render: --vision takes one of %1, not '%2'")
                         .arg(names.join(QLatin1String(", ")), request.vision));
        return ExitUsage;
    }
    if (picture) {
        // A picture that the editor could not load is an error, whether shown or not.
        try {
            Picture::loadFromFile(*picture);
        } catch (const PlatformError &error) {
            printFileFailure(*picture, error);
            return ExitFailed;
        }
    }
    // One window for all: each skin opens in it as in a new window. Its picture is written while
    // the next skins are drawn.
    std::optional<OpenedSkin> opened;
    BatchOutput output;
    BatchProgress progress(int(jobs.size()));
    const StopSignals stop;
    for (size_t index = 0; index <= jobs.size(); ++index) {
        if (const int signal = StopSignals::caught()) {
            output.finish();
            printFailure(QStringLiteral("render: interrupted after %1 of %2 skins; their pictures are written")
                             .arg(index)
                             .arg(jobs.size()));
            return 128 + signal;
        }
        if (index == jobs.size())
            break;
        const RenderJob &job = jobs[index];
        progress.show(int(index), job.skin);
        const DrawnSkin drawn = drawSkin(job, request, *vision, opened);
        output.say(drawn.messages);
        if (!drawn.picture.isNull())
            output.write(drawn.picture, job.png);
    }
    return output.finish() ? ExitFailed : ExitOk;
}

int packSkin(const QString &skin, const QString &folder, const SkinPackageInfo &info,
             const std::optional<QString> &picture, bool zip)
{
    // Info.ini and View.vrk are Windows-1251 text: a character it cannot hold would become "?".
    if (const std::optional<UnwritableCharacter> unwritable = unwritableCharacter(info)) {
        static const char *const options[] = {"--name", "--author", "--email", "--version", "--description"};
        printFailure(QStringLiteral("pack: %1 holds '%2' (%3), which Windows-1251 cannot hold; nothing is written")
                         .arg(QLatin1String(options[int(unwritable->entry)]), unwritable->character,
                              codePointText(unwritable->character)));
        return ExitFailed;
    }

    SkinDocument read;
    try {
        read.loadFromFile(skin);
    } catch (const PlatformError &error) {
        printFileFailure(skin, error);
        return ExitFailed;
    }
    Picture background = Picture::startingGradient();
    if (picture) {
        try {
            background = Picture::loadFromFile(*picture);
        } catch (const PlatformError &error) {
            printFileFailure(*picture, error);
            return ExitFailed;
        }
    }
    // A skin that Vorim could not read is not packed.
    if (const QByteArray errors = colourErrorsText(skin, read); !errors.isEmpty()) {
        printText(errors);
        printFileFailure(skin, QStringLiteral("no package is made from a skin whose colours do not all convert"));
        return ExitFailed;
    }

    // The document as the editor holds it after Open: the pickers write back in decimal every
    // colour they show differently from the starting skin.
    const OpenedSkin opened(skin);
    SkinDocument document = opened.window().session().document();

    const QString skinsFolder = QDir(folder).path() + QLatin1Char('/');
    const QString target = packageFolder(skinsFolder, info.name);
    try {
        checkPackage(skinsFolder, info);
    } catch (const PlatformError &error) {
        printFileFailure(skin, error);
        return ExitFailed;
    }
    QStringList written;
    if (zip) {
        written << packageArchive(skinsFolder, info.name);
    } else {
        for (const char *name : PackageFiles)
            written << target + QLatin1Char('/') + QLatin1String(name);
    }
    for (const QString &file : std::as_const(written)) {
        for (const QString &input : {skin, picture.value_or(QString())}) {
            if (!input.isEmpty() && sameFile(file, input)) {
                printFileFailure(file, QStringLiteral("would be written over the input '%1'; nothing is written").arg(input));
                return ExitFailed;
            }
        }
    }
    // Built whole or not at all: a failure leaves the folder, or the archive, as it was.
    try {
        if (zip)
            writeSkinPackageArchive(skinsFolder, info, document, background);
        else
            writeSkinPackage(skinsFolder, info, document, background);
    } catch (const PlatformError &error) {
        printFileFailure(skin, error);
        return ExitFailed;
    }
    return ExitOk;
}

int generate(const GenerateRequest &request)
{
    SkinSeed seed = request.seed;
    if (request.picture) {
        Picture background;
        try {
            background = Picture::loadFromFile(*request.picture);
        } catch (const PlatformError &error) {
            printFileFailure(*request.picture, error);
            return ExitFailed;
        }
        // A metafile is shown as a placeholder: it has no colours of its own to offer.
        const QImage image = background.kind() == Picture::Kind::Metafile ? QImage() : background.image();
        seed.rgb = dominantColours(image).front();
    }
    std::array<std::uint32_t, 44> colours{};
    if (const int code = writeGeneratedSkin(seed, request.locks, request.output, &colours);
        code != ExitOk || request.toolbarPicture.isEmpty())
        return code;
    try {
        writeWholeFile(request.toolbarPicture, generatedToolbarPicture(colours, seed).fileBytes());
    } catch (const PlatformError &error) {
        printFailure(error.commandLineMessage());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace

} // namespace vsc

// No exception leaves the module: what the commands do not report themselves ends them here.
template<typename Command>
int runCommand(int &argc, char **argv, Command command)
{
    QApplication app(argc, argv);
    try {
        return command();
    } catch (const vsc::PlatformError &error) {
        vsc::printFailure(error.commandLineMessage());
    } catch (const std::exception &error) {
        vsc::printFailure(QString::fromLocal8Bit(error.what()));
    }
    return vsc::ExitFailed;
}

int vorimSkinRender(int &argc, char **argv, const vsc::RenderRequest &request)
{
    const int code = runCommand(argc, argv, [&request] { return vsc::renderSkins(request); });
    // Stopped by a signal: ended by it once the pictures are written and the window is gone.
    if (const int signal = vsc::StopSignals::caught())
        vsc::endBySignal(signal);
    return code;
}

int vorimSkinPack(int &argc, char **argv, const vsc::PackRequest &request)
{
    return runCommand(argc, argv, [&request] {
        return vsc::packSkin(request.skin, request.folder, request.info, request.picture, request.zip);
    });
}

int vorimSkinGenerate(int &argc, char **argv, const vsc::GenerateRequest &request)
{
    return runCommand(argc, argv, [&request] { return vsc::generate(request); });
}
