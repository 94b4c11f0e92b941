// The faces vorim-skin check keeps between runs: answered without fontconfig while nothing it
// read has changed, asked again as soon as something has, and never trusted when damaged.

#include "FaceCache.h"
#include "SkinCheck.h"
#include "SkinDocument.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace vsc;

namespace {

// Sets a file's or folder's modification time to a whole second.
bool setModified(const QString &path, qint64 seconds)
{
    // The first timespec sets the access time and the second the modification time; flags of 0
    // make utimensat follow a symbolic link. Returns false if the call fails.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

ino_t inodeOf(const QString &path)
{
    // Returns 0 when stat fails. A cache file rewritten as a new file would get a new inode, so an
    // equal inode shows it was left in place.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The fixture's times in seconds since the epoch; kChangeTime is one hour (3600 s) later and is
// the time ageRecentChanges gives to whatever a test changed.
constexpr qint64 kOldTime = 1600000000;
constexpr qint64 kChangeTime = kOldTime + 3600;

// Puts back in time everything below root that changed just now, as if changed an hour after
// the fixture and long before the next run: the cache keeps no answer read in the same tick
// of the clock as a change.
void ageRecentChanges(const QString &root)
{
    // Lists hidden entries and everything in subfolders; the iterator does not return root itself,
    // so root is added by hand.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths = {root};
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        // Only times later than kChangeTime move. A file a test set to kOldTime + 1 keeps that
        // time and untouched files keep kOldTime, so each change stays visible as a different
        // time.
        if (QFileInfo(path).lastModified().toSecsSinceEpoch() > kChangeTime)
            setModified(path, kChangeTime);
    }
}

// A font configuration on disk (a file, the folder it includes, a font folder with a folder
// below it, and a user font folder that does not exist) and a fontconfig that counts how often
// it is asked.
struct FakeFontconfig
{
    // Builds the files under root; home/.fonts is listed as a font folder but never made, so one
    // test can make it.
    explicit FakeFontconfig(const QString &root)
        : root(root)
    {
        QDir().mkpath(root + "/etc/conf.d");
        QDir().mkpath(root + "/fonts/truetype");
        writeBytes(root + "/etc/fonts.conf", "<fontconfig/>");
        writeBytes(root + "/etc/conf.d/10-rule.conf", "<fontconfig/>");
        writeBytes(root + "/fonts/truetype/tahoma.ttf", "font");
        // Old times, so that any change made by a test gives a new one.
        for (const QString &path : {"/etc", "/etc/fonts.conf", "/etc/conf.d", "/etc/conf.d/10-rule.conf", "/fonts",
                                    "/fonts/truetype", "/fonts/truetype/tahoma.ttf"})
            setModified(root + path, kOldTime);
        // conf.d is listed both as a configuration file and as a configuration folder, the way the
        // watchedPaths test shows fontconfig listing an included folder.
        paths.configFiles = {root + "/etc/fonts.conf", root + "/etc/conf.d", root + "/etc/conf.d/10-rule.conf"};
        paths.configFolders = {root + "/etc/conf.d"};
        // fonts/truetype is listed beside its parent fonts, so a font added to either folder
        // changes a watched folder.
        paths.fontFolders = {root + "/fonts", root + "/home/.fonts", root + "/fonts/truetype"};
    }

    // Four callbacks in this order: the version, the list of faces, the face a name is shown in,
    // and the paths read. Each but the version counts its calls. They capture this, so the
    // FakeFontconfig must outlive every FaceCache given them.
    FontConfigAccess access()
    {
        return {[this] { return version; },
                [this] {
                    ++facesAsked;
                    return faces;
                },
                [this](const QString &name) {
                    ++shownAsked;
                    // Arial is shown in Liberation Sans and every other name in DejaVu Sans, so a
                    // shown face tells which name was asked.
                    return name == QLatin1String("Arial") ? QStringLiteral("Liberation Sans") : QStringLiteral("DejaVu Sans");
                },
                [this] {
                    ++pathsAsked;
                    return paths;
                }};
    }

    // Reads of the version are not counted, so asked() can be 0 even for a run that looked at the
    // version.
    int asked() const { return facesAsked + shownAsked + pathsAsked; }
    void resetCounts() { facesAsked = shownAsked = pathsAsked = 0; }

    QString root;
    quint32 version = 21401;
    // Tests replace this list between runs; a run that returns the old list shows its answer came
    // from the cache.
    QStringList faces = {"Tahoma", "DejaVu Sans"};
    FontConfigurationPaths paths;
    int facesAsked = 0;
    int shownAsked = 0;
    int pathsAsked = 0;
};

// One run of a check: the faces, then the face each missing name is shown in; the cache
// written at the end.
struct RunResult
{
    // faces is filled first; shown holds one entry for each name passed, duplicates included, in
    // order.
    QStringList faces;
    QStringList shown;
};

// One FaceCache per call, constructed, asked and saved the way a single run of the tool would,
// against the cache file in folder.
RunResult runOnce(const QString &folder, FakeFontconfig &fontconfig, const QStringList &missing = {})
{
    FaceCache cache(folder, fontconfig.access());
    RunResult result{cache.faces(), {}};
    for (const QString &name : missing)
        result.shown << cache.shownFace(name);
    cache.save();
    return result;
}

bool sameContents(const FaceCacheContents &a, const FaceCacheContents &b)
{
    // Compares the three parts a cache file records: fingerprint, faces and shownFaces.
    return a.fingerprint == b.fingerprint && a.faces == b.faces && a.shownFaces == b.shownFaces;
}

// Each value is one change that should make a warm cache stale; changeMakesFontconfigAskedAgain
// applies one per row.
enum class Change {
    ConfigFileTime,
    ConfigFileSizeOnly,
    ConfigFileRemoved,
    NewFileBesideConfigFile,
    NewFileInConfigFolder,
    NewFontInFontFolder,
    NewFontInFolderBelow,
    MissingFontFolderMade,
    VariableSet,
    VariableSetEmpty,
    VariableChanged,
    OtherFontconfigVersion,
};

// The environment variables that tests set or unset; saved once before all tests and put back
// after each.
const char *const kVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_SYSROOT", "XDG_DATA_HOME"};

} // namespace

// Lets Change be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Change)

class TestFaceCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void warmRunAsksFontconfigNothing();
    void checkerFindsTheSameColdAndWarm();
    void changeMakesFontconfigAskedAgain_data();
    void changeMakesFontconfigAskedAgain();
    void newMissingNameIsAskedOnceThenKept();
    void damagedCacheIsIgnored_data();
    void damagedCacheIsIgnored();
    void textKeepsEveryValue();
    void noCacheWhereItCannotBeWritten_data();
    void noCacheWhereItCannotBeWritten();
    void nothingToWatchKeepsNoCache();
    void changeWhileFontconfigReadsKeepsNoCache();
    void watchedPathsAddFoldersOfConfigFilesOnce();

private:
    // nullopt records an unset variable, kept apart from one set to an empty value.
    QHash<QByteArray, std::optional<QByteArray>> m_savedVariables;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeFontconfig> m_fontconfig;
    QString m_folder;
    QString cacheFile() const { return FaceCache::fileName(m_folder); }
};

// Runs once before any test, so the values saved are those the test process started with.
void TestFaceCache::initTestCase()
{
    for (const char *name : kVariables) {
        // qEnvironmentVariableIsSet tells an unset variable from an empty one, which qgetenv alone
        // does not.
        m_savedVariables.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                      : std::nullopt);
    }
}

void TestFaceCache::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The fake machine's files lie inside the test's temporary folder and go with it.
    m_fontconfig = std::make_unique<FakeFontconfig>(m_dir->filePath("machine"));
    m_folder = m_dir->filePath("cache/vorim-skin");   // made by the first save
}

// QtTest calls cleanup after every test function and data row, so a variable one row changed never
// reaches the next.
void TestFaceCache::cleanup()
{
    for (auto it = m_savedVariables.cbegin(); it != m_savedVariables.cend(); ++it) {
        if (it.value())
            qputenv(it.key(), *it.value());
        else
            qunsetenv(it.key());
    }
}

void TestFaceCache::warmRunAsksFontconfigNothing()
{
    FakeFontconfig &fc = *m_fontconfig;
    // Cold: one request for the list of faces and one question for each of the two names, hence 1
    // and 2 below.
    const RunResult cold = runOnce(m_folder, fc, {"Arial", "Nowhere"});
    QCOMPARE(cold.faces, fc.faces);
    QCOMPARE(cold.shown, (QStringList{"Liberation Sans", "DejaVu Sans"}));
    QCOMPARE(fc.facesAsked, 1);
    QCOMPARE(fc.shownAsked, 2);
    QVERIFY(QFileInfo(cacheFile()).isFile());
    // Noted so the warm run can be shown not to replace the file.
    const ino_t written = inodeOf(cacheFile());

    fc.resetCounts();
    fc.faces = {"Not asked"};   // a warm run must not see this
    const RunResult warm = runOnce(m_folder, fc, {"Arial", "Nowhere"});
    QCOMPARE(warm.faces, cold.faces);
    QCOMPARE(warm.shown, cold.shown);
    // The count includes the paths callback, so a warm run does not even ask fontconfig which
    // paths to watch.
    QCOMPARE(fc.asked(), 0);
    // Nothing new: the file is left as it was, not written again.
    QCOMPARE(inodeOf(cacheFile()), written);
}

void TestFaceCache::checkerFindsTheSameColdAndWarm()
{
    SkinDocument skin = SkinDocument::defaults();
    // Tahoma is among the faces, so this lower-case name must not be reported as missing.
    skin.setLine(45, QStringLiteral("tahoma"));
    skin.setLine(52, QStringLiteral("Arial"));
    skin.setLine(57, QStringLiteral("Nowhere"));
    // Two runs on the same folder: the first asks fontconfig and saves, the second reads what was
    // saved.
    std::vector<Finding> runs[2];
    for (std::vector<Finding> &findings : runs) {
        FaceCache cache(m_folder, m_fontconfig->access());
        SkinChecker checker(cache.facts());
        findings = checker.checkDocument("s.vrk", skin);
        cache.save();
    }
    // Counts across both runs: only the cold run asked, once for the faces and once for each
    // missing name.
    QCOMPARE(m_fontconfig->facesAsked, 1);
    QCOMPARE(m_fontconfig->shownAsked, 2);
    // Findings built from cached facts must read the same as findings built from fresh ones.
    QCOMPARE(findingsAsText(runs[1]), findingsAsText(runs[0]));
    const QByteArray text = findingsAsText(runs[0]);
    QVERIFY2(text.contains("no face 'Arial'; it is shown in 'Liberation Sans'"), text.constData());
    QVERIFY2(text.contains("no face 'Nowhere'; it is shown in 'DejaVu Sans'"), text.constData());
    QVERIFY2(!text.contains("'tahoma'"), text.constData());
}

void TestFaceCache::changeMakesFontconfigAskedAgain_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("a configuration file's time") << Change::ConfigFileTime;
    QTest::newRow("a configuration file's size, its time put back") << Change::ConfigFileSizeOnly;
    QTest::newRow("a configuration file removed") << Change::ConfigFileRemoved;
    QTest::newRow("a new file beside the main configuration file") << Change::NewFileBesideConfigFile;
    QTest::newRow("a new file in an included configuration folder") << Change::NewFileInConfigFolder;
    QTest::newRow("a new font in a font folder") << Change::NewFontInFontFolder;
    QTest::newRow("a new font in a folder below a font folder") << Change::NewFontInFolderBelow;
    QTest::newRow("a font folder that did not exist made") << Change::MissingFontFolderMade;
    QTest::newRow("FONTCONFIG_FILE set") << Change::VariableSet;
    QTest::newRow("XDG_DATA_HOME set empty") << Change::VariableSetEmpty;
    QTest::newRow("FONTCONFIG_SYSROOT changed") << Change::VariableChanged;
    QTest::newRow("another fontconfig") << Change::OtherFontconfigVersion;
}

void TestFaceCache::changeMakesFontconfigAskedAgain()
{
    QFETCH(Change, change);
    FakeFontconfig &fc = *m_fontconfig;
    const QString root = fc.root;
    // The environment is set before the cold run, so the change below goes from unset to set, from
    // unset to empty, and from /one to /two.
    if (change == Change::VariableSet)
        qunsetenv("FONTCONFIG_FILE");
    if (change == Change::VariableSetEmpty)
        qunsetenv("XDG_DATA_HOME");
    if (change == Change::VariableChanged)
        qputenv("FONTCONFIG_SYSROOT", "/one");

    // The second run must find the cache warm; otherwise nothing below would show that the change
    // is what made it stale.
    runOnce(m_folder, fc, {"Nowhere"});
    runOnce(m_folder, fc, {"Nowhere"});
    QCOMPARE(fc.facesAsked, 1);   // warm before the change

    switch (change) {
    case Change::ConfigFileTime:
        QVERIFY(setModified(root + "/etc/conf.d/10-rule.conf", kOldTime + 1));
        break;
    case Change::ConfigFileSizeOnly:
        // Longer contents with the old time put back, so only the size differs from what was
        // recorded.
        QVERIFY(writeBytes(root + "/etc/fonts.conf", "<fontconfig></fontconfig>"));
        QVERIFY(setModified(root + "/etc/fonts.conf", kOldTime));
        break;
    case Change::ConfigFileRemoved:
        QVERIFY(QFile::remove(root + "/etc/conf.d/10-rule.conf"));
        QVERIFY(setModified(root + "/etc/conf.d", kOldTime));   // only the file's own absence tells
        break;
    case Change::NewFileBesideConfigFile:
        // local.conf is in no list of paths; it can only be seen through the folder of fonts.conf,
        // which watchedPaths adds.
        QVERIFY(writeBytes(root + "/etc/local.conf", "<fontconfig/>"));
        break;
    case Change::NewFileInConfigFolder:
        QVERIFY(writeBytes(root + "/etc/conf.d/50-new.conf", "<fontconfig/>"));
        break;
    case Change::NewFontInFontFolder:
        // The fonts folder itself; the next case adds to fonts/truetype below it, which is watched
        // as well.
        QVERIFY(writeBytes(root + "/fonts/new.ttf", "font"));
        break;
    case Change::NewFontInFolderBelow:
        QVERIFY(writeBytes(root + "/fonts/truetype/new.ttf", "font"));
        break;
    case Change::MissingFontFolderMade:
        // A folder that was listed but absent when the cache was written now exists.
        QVERIFY(QDir().mkpath(root + "/home/.fonts"));
        break;
    case Change::VariableSet:
        qputenv("FONTCONFIG_FILE", "/elsewhere/fonts.conf");
        break;
    case Change::VariableSetEmpty:
        qputenv("XDG_DATA_HOME", "");
        break;
    case Change::VariableChanged:
        qputenv("FONTCONFIG_SYSROOT", "/two");
        break;
    case Change::OtherFontconfigVersion:
        // Changes only what the version callback returns; no file changes.
        fc.version = 21500;
        break;
    }
    // New times become kChangeTime, still unlike the recorded ones, but old enough that the run
    // after may keep its answer.
    ageRecentChanges(root);
    // A new list, so the run below returns it only if fontconfig was really asked.
    fc.faces = {"Tahoma", "New Face"};
    fc.resetCounts();
    const RunResult after = runOnce(m_folder, fc, {"Nowhere"});
    QCOMPARE(after.faces, fc.faces);
    QCOMPARE(fc.facesAsked, 1);
    QCOMPARE(fc.shownAsked, 1);   // the names known before are asked again too

    // Rewritten with what fontconfig said after the change.
    fc.resetCounts();
    // The run after the change saved its answers, so this one is warm again and returns the new
    // faces.
    QCOMPARE(runOnce(m_folder, fc, {"Nowhere"}).faces, fc.faces);
    QCOMPARE(fc.asked(), 0);
}

void TestFaceCache::newMissingNameIsAskedOnceThenKept()
{
    FakeFontconfig &fc = *m_fontconfig;
    runOnce(m_folder, fc, {"Nowhere"});
    fc.resetCounts();

    // Nowhere comes from the cache; Arial is asked once and its second request answered within the
    // same run, so shownAsked is 1.
    const RunResult second = runOnce(m_folder, fc, {"Nowhere", "Arial", "Arial"});
    QCOMPARE(second.shown, (QStringList{"DejaVu Sans", "Liberation Sans", "Liberation Sans"}));
    QCOMPARE(fc.shownAsked, 1);
    QCOMPARE(fc.facesAsked, 0);   // the faces still come from the cache

    fc.resetCounts();
    // Arial was saved by the second run, so now neither name is asked.
    const RunResult third = runOnce(m_folder, fc, {"Arial", "Nowhere"});
    QCOMPARE(third.shown, (QStringList{"Liberation Sans", "DejaVu Sans"}));
    QCOMPARE(third.faces, fc.faces);
    QCOMPARE(fc.asked(), 0);
}

void TestFaceCache::damagedCacheIsIgnored_data()
{
    QTest::addColumn<QByteArray>("replace");   // in the written file: what
    QTest::addColumn<QByteArray>("by");        // and by what; "" cuts the file there
    QTest::addColumn<bool>("holds");

    // Nothing is replaced: the file as written must be read back and used.
    QTest::newRow("as written") << QByteArray() << QByteArray() << true;
    // Cutting at the header line leaves an empty file.
    QTest::newRow("empty") << QByteArray("vorim-skin face cache 1\n") << QByteArray("CUT") << false;
    QTest::newRow("cut in the middle of the faces") << QByteArray("Tahoma\n") << QByteArray("CUT") << false;
    QTest::newRow("cut before the end line") << QByteArray("end\n") << QByteArray("CUT") << false;
    // The end line loses its final line break and nothing follows it.
    QTest::newRow("end without its line break") << QByteArray("end\n") << QByteArray("end") << false;
    QTest::newRow("a line after the end") << QByteArray("end\n") << QByteArray("end\nfaces 1\n") << false;
    QTest::newRow("another format version")
        << QByteArray("vorim-skin face cache 1\n") << QByteArray("vorim-skin face cache 2\n") << false;
    // The length 6 is given because the literal holds a zero byte, which would otherwise end it.
    QTest::newRow("garbage") << QByteArray("vorim-skin face cache 1\n") << QByteArray("\x00\xff\x7f\n\n\x01", 6) << false;
    // 4294967295 is the largest 32-bit unsigned value.
    QTest::newRow("a huge count of faces") << QByteArray("faces 2\n") << QByteArray("faces 4294967295\n") << false;
    QTest::newRow("a count beyond any machine's") << QByteArray("faces 2\n") << QByteArray("faces 100001\n") << false;
    // A count that disagrees with the lines present rejects the file, whether it is too high or
    // too low.
    QTest::newRow("more faces counted than there are") << QByteArray("faces 2\n") << QByteArray("faces 3\n") << false;
    QTest::newRow("fewer faces counted than there are") << QByteArray("faces 2\n") << QByteArray("faces 1\n") << false;
    QTest::newRow("a negative count") << QByteArray("shown 1\n") << QByteArray("shown -1\n") << false;
    // 1600000000000000000 is kOldTime in nanoseconds, 1600000000 × 10^9, so this finds a recorded
    // time of a fixture file and puts a letter inside it.
    QTest::newRow("a time that is no number") << QByteArray("file 1600000000000000000 ")
                                              << QByteArray("file 16000000000000000x0 ") << false;
    // A kind word the reader does not know rejects the whole file, not just that one entry.
    QTest::newRow("a path entry of unknown kind") << QByteArray("none ") << QByteArray("gone ") << false;
    // The unset form is what was written, because FONTCONFIG_SYSROOT is unset before the cold run;
    // set without a value after the name is refused.
    QTest::newRow("a variable without its value") << QByteArray("unset FONTCONFIG_SYSROOT\n")
                                                  << QByteArray("set FONTCONFIG_SYSROOT\n") << false;
    // A second blank after the name is refused rather than read as part of it.
    QTest::newRow("two blanks between fields") << QByteArray("shown 1\nNowhere ") << QByteArray("shown 1\nNowhere  ")
                                               << false;
    // MaxFaceCacheSize line breaks alone make the file larger than the limit, whatever the length
    // of the written part.
    QTest::newRow("larger than a cache can be") << QByteArray("end\n")
                                                << QByteArray("end\n") + QByteArray(MaxFaceCacheSize, '\n') << false;
}

void TestFaceCache::damagedCacheIsIgnored()
{
    QFETCH(QByteArray, replace);
    QFETCH(QByteArray, by);
    QFETCH(bool, holds);
    // Unset so that the file records unset FONTCONFIG_SYSROOT, the text one row replaces.
    qunsetenv("FONTCONFIG_SYSROOT");
    FakeFontconfig &fc = *m_fontconfig;
    const RunResult cold = runOnce(m_folder, fc, {"Nowhere"});
    QByteArray text = readBytes(cacheFile());
    const std::optional<FaceCacheContents> written = parseFaceCache(text);
    QVERIFY(written);

    if (!replace.isEmpty()) {
        // The first occurrence is changed; QVERIFY2 prints the file if the text is not in it.
        const qsizetype at = text.indexOf(replace);
        QVERIFY2(at >= 0, text.constData());
        if (by == "CUT")
            text.truncate(at);
        else
            text.replace(at, replace.size(), by);
        QVERIFY(writeBytes(cacheFile(), text));
    }
    // The parser's verdict is checked before the run, so a wrong row shows up as a parse mismatch
    // rather than as a count mismatch.
    QCOMPARE(bool(parseFaceCache(text)), holds);

    fc.resetCounts();
    const RunResult run = runOnce(m_folder, fc, {"Nowhere"});
    QCOMPARE(run.faces, cold.faces);
    QCOMPARE(run.shown, cold.shown);
    // A file that holds is used without asking; a damaged one makes the run ask once, as if cold.
    QCOMPARE(fc.facesAsked, holds ? 0 : 1);
    // A damaged file is replaced by a sound one.
    const std::optional<FaceCacheContents> now = parseFaceCache(readBytes(cacheFile()));
    QVERIFY(now);
    // Nothing on disk changed since the cold run, so the new file must record the same fingerprint
    // and answers as the first.
    QVERIFY(sameContents(*now, *written));
}

// The values hold blanks, line breaks, carriage returns, tabs, percent signs, empty strings,
// Cyrillic, the largest 32-bit version and a negative time, and all must come back unchanged
// through the text form.
void TestFaceCache::textKeepsEveryValue()
{
    FaceCacheContents contents;
    contents.fingerprint.version = 4294967295u;
    // HOME's value holds %20 that must not be decoded, XDG_DATA_HOME is empty while
    // FONTCONFIG_FILE is nullopt so empty must stay apart from unset, and one name holds a line
    // break.
    contents.fingerprint.environment = {{"HOME", QByteArray("/home/a b%20c")}, {"XDG_DATA_HOME", QByteArray("")},
                                        {"FONTCONFIG_FILE", std::nullopt}, {"X\nY", QByteArray("\r\n\t ")}};
    // One path holds a line break and Cyrillic, one holds a %41 that must stay as written, and the
    // entries differ in their flag and numbers, -1 included.
    contents.fingerprint.paths = {{"/etc/fonts/fonts.conf", true, 1700000000123456789, 2940},
                                  {"/home/Шрифты и ещё/new\nline", true, -1, 0},
                                  {"/nowhere %41", false, 0, 0}};
    // An empty face and one holding + and %2B sit in the middle of the list, so neither may end or
    // merge entries.
    contents.faces = {"Tahoma", "MS Sans Serif", "", "Times New Roman+ %2B", "Гарнитура"};
    // shownFaces includes a name with two blanks, an empty answer and an empty name.
    contents.shownFaces = {{"Nowhere", "DejaVu Sans"}, {"Face with  two blanks", ""}, {"", "DejaVu Sans"}};
    const std::optional<FaceCacheContents> read = parseFaceCache(faceCacheText(contents));
    QVERIFY(read);
    QVERIFY(sameContents(*read, contents));
    // Compared again on their own so that a failure prints the list that differs.
    QCOMPARE(read->faces, contents.faces);
    QCOMPARE(read->shownFaces, contents.shownFaces);

    // A default-constructed FaceCacheContents, with no paths, faces or names, must round-trip too.
    const FaceCacheContents empty;
    const std::optional<FaceCacheContents> readEmpty = parseFaceCache(faceCacheText(empty));
    QVERIFY(readEmpty);
    QVERIFY(sameContents(*readEmpty, empty));
}

void TestFaceCache::noCacheWhereItCannotBeWritten_data()
{
    QTest::addColumn<QString>("folder");   // below the test's folder; a file named "file" is there
    // file is a regular file, so no folder can be made below it.
    QTest::newRow("a file where the folder would be") << "file/vorim-skin";
    // A folder named faces is made below with-folder, in the place where FaceCache::fileName puts
    // the cache file for that folder.
    QTest::newRow("a folder where the cache file would be") << "with-folder";
    // An empty folder string: no place is given at all.
    QTest::newRow("no folder at all") << QString();
}

void TestFaceCache::noCacheWhereItCannotBeWritten()
{
    QFETCH(QString, folder);
    QVERIFY(writeBytes(m_dir->filePath("file"), "not a folder"));
    QVERIFY(QDir().mkpath(m_dir->filePath("with-folder/faces")));
    // The empty case stays empty rather than becoming the test's own folder.
    const QString where = folder.isEmpty() ? QString() : m_dir->filePath(folder);
    // Listing taken after setup, so anything a run creates shows up as a difference.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    FakeFontconfig &fc = *m_fontconfig;
    for (int run = 1; run <= 2; ++run) {
        const RunResult result = runOnce(where, fc, {"Arial"});
        QCOMPARE(result.faces, fc.faces);
        QCOMPARE(result.shown, QStringList{"Liberation Sans"});
        // facesAsked accumulates: 1 after the first run and 2 after the second, since no cache was
        // kept.
        QCOMPARE(fc.facesAsked, run);   // asked every time
    }
    // No new entry appears, not even a vorim-skin folder below file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(m_dir->filePath("with-folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"faces"});
    // The folder in the cache file's place is neither replaced nor given contents.
    QVERIFY(QFileInfo(m_dir->filePath("with-folder/faces")).isDir());
}

void TestFaceCache::nothingToWatchKeepsNoCache()
{
    // A fontconfig that read no file could not tell the cache when it is out of date.
    FakeFontconfig &fc = *m_fontconfig;
    // With nothing to watch, the run answers but saves no file, so the next run asks again.
    fc.paths = {};
    runOnce(m_folder, fc);
    QVERIFY(!QFileInfo::exists(cacheFile()));
    runOnce(m_folder, fc);
    QCOMPARE(fc.facesAsked, 2);
}

void TestFaceCache::changeWhileFontconfigReadsKeepsNoCache()
{
    FakeFontconfig &fc = *m_fontconfig;
    FontConfigAccess access = fc.access();
    // A font is installed while fontconfig reads its folders.
    access.faces = [&fc] {
        writeBytes(fc.root + "/fonts/new.ttf", "font");
        ++fc.facesAsked;
        return fc.faces;
    };
    FaceCache cache(m_folder, access);
    QCOMPARE(cache.faces(), fc.faces);
    cache.save();
    // The save is skipped, since the answer may predate the new font.
    QVERIFY(!QFileInfo::exists(cacheFile()));

    // Once the change is older than a run, the run keeps what it found.
    ageRecentChanges(fc.root);
    // After aging, the new font's time lies in the past; this run asks again and saves, and the
    // next one asks nothing.
    runOnce(m_folder, fc);
    QVERIFY(QFileInfo::exists(cacheFile()));
    fc.resetCounts();
    runOnce(m_folder, fc);
    QCOMPARE(fc.asked(), 0);
}

// watchedPaths keeps the given order and adds the folder of each configuration file right after
// it, unless that folder is already listed.
void TestFaceCache::watchedPathsAddFoldersOfConfigFilesOnce()
{
    FontConfigurationPaths paths;
    // As fontconfig lists them: an included folder among the files, then its files.
    paths.configFiles = {"/etc/fonts/fonts.conf", "/etc/fonts/conf.d", "/etc/fonts/conf.d/10-a.conf",
                         "/etc/fonts/conf.d/20-b.conf", "/home/u/.config/fontconfig/fonts.conf"};
    paths.configFolders = {"/etc/fonts/conf.d"};
    paths.fontFolders = {"/usr/share/fonts", "/home/u/.fonts", "/usr/share/fonts/truetype", "/etc/fonts"};
    // Traced: fonts.conf brings /etc/fonts after it; conf.d is already a listed entry, so its
    // files add nothing; the home fonts.conf brings /home/u/.config/fontconfig; then the font
    // folders follow in order, and /etc/fonts, already listed, is not repeated.
    QCOMPARE(watchedPaths(paths),
             (QStringList{"/etc/fonts/fonts.conf", "/etc/fonts", "/etc/fonts/conf.d", "/etc/fonts/conf.d/10-a.conf",
                          "/etc/fonts/conf.d/20-b.conf", "/home/u/.config/fontconfig/fonts.conf",
                          "/home/u/.config/fontconfig", "/usr/share/fonts", "/home/u/.fonts",
                          "/usr/share/fonts/truetype"}));
}

// Builds main() on a QCoreApplication, with no GUI; the moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFaceCache)
#include "tst_facecache.moc"
