/*
 * Runs the save routine against the cases a plain write would get wrong, and checks both what
 * happens on disk and the error text it throws. The cases are nodes that are not regular files,
 * chains and loops of symbolic links, permission bits, owner and group, extended attributes, hard
 * links, the longest allowed name, a folder closed to new files, name bytes that are not valid
 * UTF-8, a full disk, and many threads saving at once. Each check reads the result back through
 * raw POSIX calls, so it does not rely on the code it tests. Tests that need root change the
 * effective user through OrdinaryUser, and a test that cannot run as the current user is skipped.
 * Most tests end by listing the folder, which shows that no temporary file was left behind.
 */
#include "FileIo.h"
#include "FullDisk.h"
#include "PlatformError.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <climits>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>
#include <vector>

using namespace vsc;

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// A node that cannot be found reports mode 0. Comparisons on S_IFMT or S_ISREG then see "no node"
// rather than leftover bits. With followLinks false, lstat describes the link itself.
struct stat statOf(const QString &path, bool followLinks = true)
{
    struct stat st {};
    const int rc = followLinks ? ::stat(native(path).constData(), &st) : ::lstat(native(path).constData(), &st);
    if (rc != 0)
        st.st_mode = 0;
    return st;
}

// readlink does not add a terminating NUL, so only the n bytes it returned are taken. A path that
// is not a link gives an empty string.
QString linkOf(const QString &path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(native(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, qsizetype(n)));
}

bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(native(target).constData(), native(link).constData()) == 0;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// Turns a failed save into its editor message so that a test can compare it. An empty result means
// the save went through.
QString saveError(const QString &path, const QByteArray &data)
{
    try {
        writeWholeFile(path, data);
    } catch (const PlatformError &e) {
        return e.message();
    }
    return QString();
}

// The test process's effective user becomes an ordinary one while it lives, so that folder
// permissions hold for it also when the tests run as root.
class OrdinaryUser
{
public:
    static constexpr uid_t Nobody = 65534;
    // The group is changed before the user. Once the effective user is no longer root, the process
    // may no longer change its group. When the process is not root, or become is false, nothing
    // changes and ok() stays true.
    explicit OrdinaryUser(bool become = true) : m_wasRoot(become && ::geteuid() == 0)
    {
        if (m_wasRoot)
            m_ok = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    // The order is the reverse of the constructor: root must be regained first, because only root
    // may set the group back. The results are ignored, since a destructor has no way to report
    // them.
    ~OrdinaryUser()
    {
        if (m_wasRoot) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    bool ok() const { return m_ok; }
    // Who must own a file for this user to write it.
    static uid_t uid() { return ::geteuid() == 0 ? Nobody : ::geteuid(); }

private:
    // Set only when this object actually switched users, so the destructor restores only what it
    // changed.
    bool m_wasRoot;
    bool m_ok = true;
};

// The process's umask as the kernel reports it, read without changing it.
int umaskNow()
{
    const QByteArray status = readBytes("/proc/self/status");
    const qsizetype at = status.indexOf("\nUmask:");
    // The offset 7 is the length of "\nUmask:". The field is octal: a line "Umask:\t0027" trims to
    // "0027" and parses to 027. If the line is missing the result is -1, which the umask test uses
    // as its reason to skip.
    return at < 0 ? -1 : status.mid(at + 7, status.indexOf('\n', at + 1) - at - 7).trimmed().toInt(nullptr, 8);
}

// The kinds of node that sit at the save path in place of a regular file. In LinkToPipe the path
// is a symbolic link whose target is a pipe.
enum class Node { PipeWithoutReader, PipeWithReader, Socket, Folder, Device, LinkToPipe };

} // namespace

class TestFileIo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
    void writesThroughLinkChains_data();
    void writesThroughLinkChains();
    void linkLoopRefused();
    void keepsPermissionBits_data();
    void keepsPermissionBits();
    void longestNameSaved();
    void folderWithoutRoomForNewFiles();
    void hardLinksStayOneFile();
    void keepsOwnerAndGroup_data();
    void keepsOwnerAndGroup();
    void keepsExtendedAttributes();
    void newFilesTakeTheUmaskInEveryThread();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void fullDiskLeavesNothingHalfWritten_data();
    void fullDiskLeavesNothingHalfWritten();
};

void TestFileIo::initTestCase()
{
    // A save that waits on a pipe would hold the test forever: end it with a failure instead.
    ::alarm(120);
}

void TestFileIo::refusesWhatIsNoFile_data()
{
    QTest::addColumn<Node>("node");
    QTest::newRow("pipe nobody reads") << Node::PipeWithoutReader;
    QTest::newRow("pipe with a reader") << Node::PipeWithReader;
    QTest::newRow("socket") << Node::Socket;
    QTest::newRow("folder") << Node::Folder;
    QTest::newRow("device") << Node::Device;
    QTest::newRow("link to a pipe") << Node::LinkToPipe;
}

// Each kind of node must be refused before anything is written. Afterwards the node must still be
// there with the same type, and the folder must hold exactly what it held before.
void TestFileIo::refusesWhatIsNoFile()
{
    QFETCH(Node, node);
    QTemporaryDir dir;
    const QString path = dir.filePath("target.vrk");
    QString nodePath = path;
    // The link is relative ("pipe"), so it resolves inside the temporary folder. The node itself
    // is made at nodePath, not at the save path.
    if (node == Node::LinkToPipe) {
        nodePath = dir.filePath("pipe");
        QVERIFY(makeLink("pipe", path));
    }
    const QByteArray nodeName = native(nodePath);
    int reader = -1;
    int socketFd = -1;
    switch (node) {
    case Node::PipeWithoutReader:
    case Node::LinkToPipe:
        QCOMPARE(::mkfifo(nodeName.constData(), 0666), 0);
        break;
    case Node::PipeWithReader:
        QCOMPARE(::mkfifo(nodeName.constData(), 0666), 0);
        // Without O_NONBLOCK, opening a FIFO for reading waits until a writer appears, and the
        // test would hang here.
        reader = ::open(nodeName.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        break;
    case Node::Socket: {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socketFd >= 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The address was zeroed, so a name shorter than sun_path keeps a terminating NUL after
        // the copy.
        QVERIFY(size_t(nodeName.size()) < sizeof address.sun_path);
        std::copy(nodeName.begin(), nodeName.end(), address.sun_path);
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        break;
    }
    case Node::Folder:
        QVERIFY(QDir().mkdir(nodePath));
        break;
    case Node::Device:
        // The null device, made here: only root may make one.
        if (::mknod(nodeName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
        break;
    }
    // The node's type is taken before the save, so the check after it shows that the node was
    // neither replaced nor turned into a file.
    const mode_t type = statOf(nodePath).st_mode & S_IFMT;
    const QStringList before = entries(dir.path());

    // The editor's text, and the command line's in the system's words.
    const bool folder = node == Node::Folder;
    QString message;
    QString commandLine;
    try {
        writeWholeFile(path, "data\r\n");
    } catch (const PlatformError &e) {
        message = e.message();
        commandLine = e.commandLineMessage();
    }
    // The editor message carries the system's reason in Russian, while the command-line message
    // carries it in English. A folder gets its own reason, and every other kind of node gets "Not
    // a regular file".
    QCOMPARE(message, QString("Cannot create file \"%1\". %2").arg(path, folder ? "Это папка" : "Это не обычный файл"));
    QCOMPARE(commandLine, QString("cannot write '%1': %2").arg(path, folder ? "Is a directory" : "Not a regular file"));
    QCOMPARE(statOf(nodePath).st_mode & S_IFMT, type);
    QCOMPARE(entries(dir.path()), before);
    if (reader >= 0) {
        char byte;
        // The reader's end is non-blocking, so a read of 0 bytes means the pipe holds nothing: the
        // save never wrote "data" into it.
        QCOMPARE(::read(reader, &byte, 1), ssize_t(0));
        ::close(reader);
    }
    if (socketFd >= 0)
        ::close(socketFd);
}

void TestFileIo::writesThroughLinkChains_data()
{
    // Each link is "name=where it points", made in this order; the save goes to the first.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("file");        // where the content must land
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QStringList>("after");   // everything in the folder afterwards
    const QStringList abc{"a", "b", "c", "sub"};
    QTest::newRow("one link") << QStringList{"a=c"} << "c" << true << QStringList{"a", "c", "sub"};
    QTest::newRow("a -> b -> c") << QStringList{"a=b", "b=c"} << "c" << true << abc;
    QTest::newRow("a -> b -> c, absolute") << QStringList{"a=@/b", "b=@/c"} << "c" << true << abc;
    QTest::newRow("through another folder")
        << QStringList{"a=sub/b", "sub/b=../c"} << "c" << true << QStringList{"a", "c", "sub", "sub/b"};
    QTest::newRow("chain to a missing file") << QStringList{"a=b", "b=c"} << "c" << false << abc;
    QTest::newRow("into another folder, missing")
        << QStringList{"a=sub/b", "sub/b=d"} << "sub/d" << false << QStringList{"a", "sub", "sub/b", "sub/d"};
}

// The links are made in table order. "a" is saved to, and the content must land in the final
// target, which must stay a regular file, while every link keeps pointing where it did. Example:
// in "through another folder", sub/b points to ../c, which resolves from sub back to dir/c.
void TestFileIo::writesThroughLinkChains()
{
    QFETCH(QStringList, links);
    QFETCH(QString, file);
    QFETCH(bool, fileExists);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    if (fileExists)
        QVERIFY(writeBytes(dir.filePath(file), "old\r\n"));
    for (const QString &link : links) {
        const QString name = link.section('=', 0, 0);
        // section('=', 1) keeps everything after the first '='. '@' then becomes the folder's
        // path, which turns "@/b" into an absolute target.
        const QString target = link.section('=', 1).replace('@', dir.path());
        QVERIFY(makeLink(target, dir.filePath(name)));
    }

    writeWholeFile(dir.filePath("a"), "new\r\n");

    QCOMPARE(readBytes(dir.filePath(file)), QByteArray("new\r\n"));
    // lstat is used here, so a link left at the final name would fail S_ISREG.
    QVERIFY(S_ISREG(statOf(dir.filePath(file), false).st_mode));
    for (const QString &link : links) {
        const QString name = link.section('=', 0, 0);
        QCOMPARE(linkOf(dir.filePath(name)), link.section('=', 1).replace('@', dir.path()));
    }
    // Nothing else was made: no temporary file is left beside any of them.
    QStringList all = entries(dir.path());
    for (const QString &name : entries(dir.filePath("sub")))
        all << "sub/" + name;
    QCOMPARE(all, after);
}

// a and b point at each other, so resolution never ends. Only the message's fixed prefix is
// checked, because the system's reason follows it. Both links must come through unchanged.
void TestFileIo::linkLoopRefused()
{
    QTemporaryDir dir;
    QVERIFY(makeLink("b", dir.filePath("a")));
    QVERIFY(makeLink("a", dir.filePath("b")));
    const QString path = dir.filePath("a");
    QVERIFY(saveError(path, "x").startsWith(QString("Cannot create file \"%1\". ").arg(path)));
    QCOMPARE(linkOf(path), QString("b"));
    QCOMPARE(linkOf(dir.filePath("b")), QString("a"));
    QCOMPARE(entries(dir.path()), (QStringList{"a", "b"}));
}

void TestFileIo::keepsPermissionBits_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0755") << 0755;
    QTest::newRow("0604") << 0604;
}

void TestFileIo::keepsPermissionBits()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.vrk");
    QVERIFY(writeBytes(path, "old\r\n"));
    QCOMPARE(::chmod(native(path).constData(), mode_t(mode)), 0);
    // Also through a link: the bits are the file's, not the link's.
    QVERIFY(makeLink("skin.vrk", dir.filePath("link.vrk")));

    writeWholeFile(path, "one\r\n");
    // 07777 keeps the setuid, setgid and sticky bits as well as rwx, so any change among them
    // fails the comparison.
    QCOMPARE(int(statOf(path).st_mode & 07777), mode);
    writeWholeFile(dir.filePath("link.vrk"), "two\r\n");
    QCOMPARE(int(statOf(path).st_mode & 07777), mode);
    QCOMPARE(readBytes(path), QByteArray("two\r\n"));
}

void TestFileIo::longestNameSaved()
{
    QTemporaryDir dir;
    const long nameMax = ::pathconf(native(dir.path()).constData(), _PC_NAME_MAX);
    QVERIFY(nameMax > 8 && nameMax < 4096);
    // The name is exactly NAME_MAX bytes: with 255, that is 251 'n' plus ".vrk" (4) = 255. The
    // +"x" name below is one byte over.
    const QString name = QString(int(nameMax) - 4, 'n') + ".vrk";
    const QString path = dir.filePath(name);

    writeWholeFile(path, "first\r\n");
    QCOMPARE(readBytes(path), QByteArray("first\r\n"));
    // Saved again, it is still replaced whole, not rewritten where it lies.
    const ino_t before = statOf(path).st_ino;
    writeWholeFile(path, "second\r\n");
    QCOMPARE(readBytes(path), QByteArray("second\r\n"));
    // A new inode shows the file was replaced, not rewritten in place. Even with the longest name,
    // the listing that follows shows no temporary file was left.
    QVERIFY(statOf(path).st_ino != before);
    QCOMPARE(entries(dir.path()), QStringList{name});

    // One byte more is what the file system itself refuses.
    const QString tooLong = dir.filePath(name + "x");
    QCOMPARE(saveError(tooLong, "x"),
             QString("Cannot create file \"%1\". Слишком длинное имя файла").arg(tooLong));
}

void TestFileIo::folderWithoutRoomForNewFiles()
{
    QTemporaryDir dir;
    // A temporary folder may be closed to other users. 0755 lets the ordinary user reach the
    // folder inside it.
    QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/skin.vrk";
    const QString readOnly = folder + "/read-only.vrk";
    QVERIFY(writeBytes(path, "old content\r\n"));
    QVERIFY(writeBytes(readOnly, "kept\r\n"));
    // When running as root, the files are handed to the user OrdinaryUser becomes, so that user
    // owns them and may write the 0640 file.
    for (const QString &file : {path, readOnly})
        QCOMPARE(::chown(native(file).constData(), OrdinaryUser::uid(), gid_t(-1)), 0);
    QCOMPARE(::chmod(native(path).constData(), 0640), 0);
    QCOMPARE(::chmod(native(readOnly).constData(), 0444), 0);
    // With 0555, no new entry can be made in the folder by anyone but root. The writable file can
    // then only be saved in place.
    QCOMPARE(::chmod(native(folder).constData(), 0555), 0);
    const ino_t inode = statOf(path).st_ino;

    QString newFileError;
    QString readOnlyError;
    {
        // The block ends before the checks, so root is restored first and can open the folder
        // again.
        OrdinaryUser user;
        QVERIFY(user.ok());
        // The file is written where it is, its permission bits untouched.
        writeWholeFile(path, "new\r\n");
        newFileError = saveError(folder + "/new.vrk", "x");
        readOnlyError = saveError(readOnly, "x");
    }
    // The folder is given its write bit back so that the temporary folder and its files can be
    // removed.
    QCOMPARE(::chmod(native(folder).constData(), 0755), 0);
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
    QCOMPARE(statOf(path).st_ino, inode);
    QCOMPARE(int(statOf(path).st_mode & 07777), 0640);
    QCOMPARE(newFileError, QString("Cannot create file \"%1\". Отказано в доступе").arg(folder + "/new.vrk"));
    QCOMPARE(readOnlyError, QString("Cannot create file \"%1\". Отказано в доступе").arg(readOnly));
    QCOMPARE(readBytes(readOnly), QByteArray("kept\r\n"));
    QCOMPARE(entries(folder), (QStringList{"read-only.vrk", "skin.vrk"}));
}

void TestFileIo::hardLinksStayOneFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.vrk");
    const QString other = dir.filePath("other name.vrk");
    QVERIFY(writeBytes(path, "old\r\n"));
    QCOMPARE(::link(native(path).constData(), native(other).constData()), 0);
    const ino_t inode = statOf(path).st_ino;

    writeWholeFile(path, "new\r\n");
    QCOMPARE(readBytes(other), QByteArray("new\r\n"));
    QCOMPARE(statOf(path).st_ino, inode);
    QCOMPARE(int(statOf(path).st_nlink), 2);
    QCOMPARE(entries(dir.path()), (QStringList{"other name.vrk", "skin.vrk"}));
}

// Who saves what: the file's owner and group and its permission bits stay, whether the file is
// replaced (when the new one can be given its owner) or written where it is.
void TestFileIo::keepsOwnerAndGroup_data()
{
    QTest::addColumn<bool>("asOrdinaryUser");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("inPlace");
    // Root can give the new file its owner: replaced.
    QTest::newRow("another user's file, saved by root") << false << 0755 << 0644 << false;
    // A member of the file's group may write it but cannot give a new file to its owner.
    QTest::newRow("a group-writable file of another user") << true << 0777 << 0664 << true;
    // In a sticky folder only a file's owner may replace it; anyone who may write it can save.
    QTest::newRow("another user's writable file in a sticky folder") << true << 01777 << 0666 << true;
}

// The file belongs to another user and is in Group, with the row's file mode, inside a folder with
// the row's mode. After the save, owner, group and mode must be as before. Whether the inode is
// the same must match inPlace.
void TestFileIo::keepsOwnerAndGroup()
{
    QFETCH(bool, asOrdinaryUser);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, inPlace);
    // chown to another user and OrdinaryUser both need root.
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    constexpr uid_t Owner = 65533;
    constexpr gid_t Group = OrdinaryUser::Nobody;   // the ordinary user's group
    QTemporaryDir dir;
    QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("skins");
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(::chmod(native(folder).constData(), mode_t(folderMode)), 0);
    const QString path = folder + "/skin.vrk";
    QVERIFY(writeBytes(path, "old content\r\n"));
    QCOMPARE(::chown(native(path).constData(), Owner, Group), 0);
    QCOMPARE(::chmod(native(path).constData(), mode_t(fileMode)), 0);
    const ino_t inode = statOf(path).st_ino;

    QString error;
    {
        // With asOrdinaryUser false the constructor does nothing, so root does the save.
        OrdinaryUser user(asOrdinaryUser);
        QVERIFY(user.ok());
        error = saveError(path, "new\r\n");
    }
    QCOMPARE(error, QString());
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
    const struct stat st = statOf(path);
    QCOMPARE(st.st_uid, Owner);
    QCOMPARE(st.st_gid, Group);
    QCOMPARE(int(st.st_mode & 07777), fileMode);
    // An unchanged inode means the file was written where it is. A new inode means it was
    // replaced.
    QCOMPARE(st.st_ino == inode, inPlace);
    QCOMPARE(entries(folder), QStringList{"skin.vrk"});
}

void TestFileIo::keepsExtendedAttributes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.vrk");
    QVERIFY(writeBytes(path, "old\r\n"));
    const QByteArray file = native(path);
    const QByteArray comment("made for the office");
    if (::setxattr(file.constData(), "user.comment", comment.constData(), size_t(comment.size()), 0) != 0)
        QSKIP("the temporary folder's file system keeps no extended attributes");
    // An access list that lets one more user read the file (the kernel's xattr form of it).
    const std::uint32_t acl[] = {
        2,                          // version
        0x01 | (6u << 16), 0xFFFFFFFF,   // owner: rw
        0x02 | (4u << 16), 65533,        // user 65533: r
        0x04 | (4u << 16), 0xFFFFFFFF,   // group: r
        0x10 | (4u << 16), 0xFFFFFFFF,   // mask: r
        0x20 | (4u << 16), 0xFFFFFFFF,   // others: r
    };
    // The system may refuse an access list, for example where ACLs are not supported. The test
    // then checks only the user attribute.
    const bool withAcl = ::setxattr(file.constData(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
    auto attribute = [&file](const char *name) {
        char value[256];
        const ssize_t n = ::getxattr(file.constData(), name, value, sizeof value);
        return n < 0 ? QByteArray("<none>") : QByteArray(value, qsizetype(n));
    };
    const QByteArray aclBefore = attribute("system.posix_acl_access");
    // Read after the access list is set, because setting one can change the group permission bits.
    const int modeBefore = int(statOf(path).st_mode & 07777);

    writeWholeFile(path, "new\r\n");
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
    QCOMPARE(attribute("user.comment"), comment);
    if (withAcl)
        QCOMPARE(attribute("system.posix_acl_access"), aclBefore);
    QCOMPARE(int(statOf(path).st_mode & 07777), modeBefore);
}

// The batch render saves new files from several threads at once: each gets the permission bits
// the umask leaves, and the umask itself never changes meanwhile.
void TestFileIo::newFilesTakeTheUmaskInEveryThread()
{
    if (umaskNow() < 0)
        QSKIP("the kernel does not report the umask");
    QTemporaryDir dir;
    constexpr mode_t Mask = 027;
    // umask returns the previous mask, which is restored at the end.
    const mode_t before = ::umask(Mask);
    constexpr int Writers = 4;
    constexpr int FilesEach = 500;
    std::atomic<bool> writing{true};
    std::atomic<int> otherMasks{0};
    std::atomic<int> failures{0};
    // Polls the kernel's umask the whole time the writers run. The umask is shared by every thread
    // in the process, so any save that changed it, even for a moment, shows up as otherMasks.
    std::thread watcher([&] {
        while (writing) {
            if (umaskNow() != int(Mask))
                ++otherMasks;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < FilesEach; ++i) {
                try {
                    writeWholeFile(dir.filePath(QString("%1-%2.png").arg(w).arg(i)), "x", FolderSync::Later);
                } catch (const PlatformError &) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    writing = false;
    watcher.join();
    // Restoring the old mask also returns the current one. It must still be 027, showing that no
    // save left it changed.
    const mode_t after = ::umask(before);

    QCOMPARE(failures.load(), 0);
    QCOMPARE(int(after), int(Mask));
    QCOMPARE(otherMasks.load(), 0);
    const QStringList files = entries(dir.path());
    QCOMPARE(files.size(), Writers * FilesEach);
    int otherModes = 0;
    for (const QString &file : files) {
        // With the mask 027, a new file is expected to get 0666 & ~027 = 0640.
        if ((statOf(dir.filePath(file)).st_mode & 07777) != (0666 & ~Mask))
            ++otherModes;
    }
    QCOMPARE(otherModes, 0);
}

void TestFileIo::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");   // \uDCxx: the byte xx kept as it is
    QTest::newRow("UTF-8") << QByteArray("Синий скин.vrk") << QString("Синий скин.vrk");
    QTest::newRow("beyond the first plane") << QByteArray("\xF0\x9F\x8E\xA8.vrk") << QString::fromUtf8("\xF0\x9F\x8E\xA8.vrk");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.vrk") << QStringView(u"caf\xDCE9.vrk").toString();
    QTest::newRow("Windows-1251") << QByteArray("\xD1\xE8\xED\xE8\xE9.vrk") << QStringView(u"\xDCD1\xDCE8\xDCED\xDCE8\xDCE9.vrk").toString();
    QTest::newRow("a sequence cut short") << QByteArray("a\xE2\x82.vrk") << QStringView(u"a\xDCE2\xDC82.vrk").toString();
    QTest::newRow("an overlong slash") << QByteArray("a\xC0\xAF") << QStringView(u"a\xDCC0\xDCAF").toString();
    QTest::newRow("a surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << QStringView(u"\xDCED\xDCA0\xDC80").toString();
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QStringView(u"\xDCF4\xDC90\xDC80\xDC80").toString();
}

// A name on the command line reaches the file system as the bytes it was, whatever they are;
// Qt's own conversion would make "caf\xe9.vrk" the name of no file.
void TestFileIo::namesKeepTheirBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    // Undecodable bytes become U+DCxx and must turn back into the same bytes. Example: "caf\xE9"
    // is not valid UTF-8, so \xE9 becomes U+DCE9, and nativeFileName gives back \xE9.
    QCOMPARE(fileNameFromNative(name), text);
    QCOMPARE(nativeFileName(text), name);

    QTemporaryDir dir;
    // The raw byte path, built without any conversion, checks where the file really went.
    const QByteArray file = native(dir.path()) + '/' + name;
    const QString path = dir.path() + '/' + fileNameFromNative(name);
    writeWholeFile(path, "written\r\n");
    struct stat st {};
    // A stat on the original bytes must find the file, so the save wrote to exactly that name and
    // not to a re-encoded one.
    QCOMPARE(::stat(file.constData(), &st), 0);
    QCOMPARE(readWholeFile(path), QByteArray("written\r\n"));
    QVERIFY(!isFolder(path));
}

enum class Target { New, Replaced, HardLinked };

void TestFileIo::fullDiskLeavesNothingHalfWritten_data()
{
    QTest::addColumn<Target>("target");
    QTest::newRow("a new file") << Target::New;
    QTest::newRow("a file replaced whole") << Target::Replaced;
    // Written in place: the new size is reserved before the old content is touched.
    QTest::newRow("a file with another hard link") << Target::HardLinked;
}

// A disk that fills up part way through a save: the save fails naming the file and the
// system's reason, the old content is whole, and no temporary file is left.
void TestFileIo::fullDiskLeavesNothingHalfWritten()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.vrk");
    const QByteArray old("old content\r\n");
    // In HardLinked the file also has the name other.vrk. The row's comment says it is written in
    // place.
    if (target != Target::New)
        QVERIFY(writeBytes(path, old));
    if (target == Target::HardLinked)
        QCOMPARE(::link(native(path).constData(), native(dir.filePath("other.vrk")).constData()), 0);
    const QStringList before = entries(dir.path());
    // The data is twice the 4096 given to FullDisk.
    const QByteArray data(8192, 'n');

    QString message;
    QString commandLine;
    {
        // The scope ends FullDisk before anything is read back.
        FullDisk disk(4096);
        QVERIFY(disk.ok());
        try {
            writeWholeFile(path, data);
        } catch (const PlatformError &e) {
            message = e.message();
            commandLine = e.commandLineMessage();
        }
    }
    QCOMPARE(message, QString("Stream write error in file \"%1\". Файл слишком велик").arg(path));
    QCOMPARE(commandLine, QString("cannot write '%1': File too large").arg(path));
    // A new file must not exist afterwards, which readBytes gives as "<missing>". An existing file
    // must still hold all of its old bytes.
    QCOMPARE(readBytes(path), target == Target::New ? QByteArray("<missing>") : old);
    QCOMPARE(entries(dir.path()), before);
}

QTEST_APPLESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
