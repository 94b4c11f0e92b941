/*
 * Reads skin package zip archives from memory and writes them, both through libzip. Reading opens
 * the bytes read-only with consistency checks, stats every entry once to refuse unsafe or
 * oversized ones before unpacking anything, picks the single .vrk entry and a PanBg.bmp in its
 * folder, and unpacks just those two through a bounded reader. Writing builds an archive in an
 * in-memory source kept alive past zip_close, then copies it out. Every failure throws
 * PlatformError, through refuse and refuseDamaged, which never return.
 */
#include "PackageArchive.h"

#include "FileIo.h"
#include "PlatformError.h"

#include <QDateTime>

#include <zip.h>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace vsc {

namespace {

// The refusal of an archive, in both languages.
[[noreturn]] void refuse(const QString &archive, const QString &russian, const QString &english)
{
    throw PlatformError(QStringLiteral("Не удаётся открыть пакет «%1»: %2").arg(archive, russian),
                        QStringLiteral("cannot open the package '%1': %2").arg(archive, english));
}

// What libzip found wrong with the archive as a whole or with an entry it unpacked.
[[noreturn]] void refuseDamaged(const QString &archive, int zipError)
{
    // Each case throws through refuse, so none falls into the next; any other code is worded with
    // libzip's own text below.
    switch (zipError) {
    case ZIP_ER_NOZIP:
        refuse(archive, QStringLiteral("это не zip-архив, или он обрезан"),
               QStringLiteral("it is not a zip archive, or it is cut short"));
    case ZIP_ER_CRC:
        refuse(archive, QStringLiteral("архив повреждён: контрольная сумма записи не сходится"),
               QStringLiteral("it is damaged: an entry does not match its checksum"));
    case ZIP_ER_COMPNOTSUPP:
        refuse(archive, QStringLiteral("запись сжата способом, который программа не распаковывает"),
               QStringLiteral("an entry is packed in a way this program cannot unpack"));
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
        refuse(archive, QStringLiteral("запись зашифрована"), QStringLiteral("an entry is encrypted"));
    case ZIP_ER_MULTIDISK:
        refuse(archive, QStringLiteral("архив разбит на несколько томов"),
               QStringLiteral("it is split over several volumes"));
    case ZIP_ER_MEMORY:
        refuse(archive, QStringLiteral("не хватает памяти"), QStringLiteral("out of memory"));
    default:
        break;
    }
    // zip_error_strerror wants a zip_error_t, so one is built from the bare code and released once
    // its text is copied into reason.
    zip_error_t error;
    zip_error_init_with_code(&error, zipError);
    const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    refuse(archive, QStringLiteral("архив повреждён (%1)").arg(reason),
           QStringLiteral("it is damaged (%1)").arg(reason));
}

struct ArchiveCloser
{
    // Discarding writes nothing back, which suits an archive only read.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// An entry's path with "\" read as "/" too, as Windows' own unpacker reads it.
QString entryPath(const char *name)
{
    // "Blue\View.vrk" becomes "Blue/View.vrk", so the path checks and the folder match treat both
    // separators alike.
    return QString::fromUtf8(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool isAbsolute(const QString &path)
{
    // A leading "/" or a drive letter with a colon, as in "C:x", counts as absolute; after
    // entryPath a leading "\" is a "/" too.
    return path.startsWith(QLatin1Char('/'))
        || (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter());
}

bool climbsOut(const QString &path)
{
    // Only a whole ".." part counts: "a/../b" climbs out, "a/..b" does not.
    for (QStringView part : QStringView(path).split(u'/')) {
        if (part == u"..")
            return true;
    }
    return false;
}

// The name after the last "/", and the folder before it (with its "/").
QString baseName(const QString &path)
{
    // Without a "/", lastIndexOf gives -1, so baseName is the whole path and folderOf is empty:
    // "View.vrk" lies in "", "Blue/View.vrk" in "Blue/".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The bytes of one entry, never more than its header says: an entry that unpacks to more or
// fewer bytes, or to bytes that fail their checksum, is damaged.
QByteArray unpack(zip_t *archive, zip_uint64_t index, qint64 size, const QString &path)
{
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        refuseDamaged(path, zip_error_code_zip(zip_get_error(archive)));
    // One byte past size is asked for, so that an entry unpacking to more than its header says
    // shows as got > size instead of being cut short unnoticed.
    QByteArray bytes(qsizetype(size) + 1, Qt::Uninitialized);
    qint64 got = 0;
    // zip_fread may hand back fewer bytes than asked, so reading goes on until it reports the end
    // or the spare byte is filled.
    while (got < size + 1) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, zip_uint64_t(size + 1 - got));
        if (n < 0)
            refuseDamaged(path, zip_error_code_zip(zip_file_get_error(file.get())));
        if (n == 0)
            break;
        got += n;
    }
    // With a header size of 10, 11 bytes end the loop at got 11 and 9 bytes end it at n == 0; both
    // are refused.
    if (got != size)
        refuseDamaged(path, ZIP_ER_INCONS);
    bytes.truncate(qsizetype(size));
    return bytes;
}

} // namespace

ArchivedSkin readPackageArchive(const QString &path)
{
    return readPackageArchiveBytes(readWholeFile(path), path);
}

ArchivedSkin readPackageArchiveBytes(const QByteArray &bytes, const QString &path)
{
    // libzip takes no bytes at all for an empty archive; no skin package is one.
    if (bytes.isEmpty())
        refuseDamaged(path, ZIP_ER_NOZIP);
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source reads bytes in place and is told not to free them, so the archive must not
    // outlive bytes; it is discarded before this function returns.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source)
        refuseDamaged(path, zip_error_code_zip(&error));
    // ZIP_CHECKCONS makes libzip check the archive's directory for consistency on opening. On
    // success the archive owns source; on failure it stays the caller's, hence the free below.
    Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_source_free(source);
        // The code is taken before zip_error_fini releases the error.
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        refuseDamaged(path, code);
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // The count is checked before any entry is looked at.
    if (count > MaxArchiveEntries)
        refuse(path, QStringLiteral("в нём %1 записей, больше %2").arg(count).arg(MaxArchiveEntries),
               QStringLiteral("it holds %1 entries, more than %2").arg(count).arg(MaxArchiveEntries));

    struct Found
    {
        zip_uint64_t index = 0;
        qint64 size = 0;
        QString path;
    };
    std::vector<Found> skins;
    std::vector<Found> files;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            refuseDamaged(path, zip_error_code_zip(zip_get_error(archive.get())));
        const QString name = entryPath(st.name);
        if (isAbsolute(name))
            refuse(path, QStringLiteral("путь записи «%1» абсолютный").arg(name),
                   QStringLiteral("the entry '%1' has an absolute path").arg(name));
        if (climbsOut(name))
            refuse(path, QStringLiteral("путь записи «%1» выходит за пределы её папки").arg(name),
                   QStringLiteral("the entry '%1' climbs out of its folder").arg(name));
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), i, 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX) {
            // Unix attributes hold the file type in their upper 16 bits; entries from other
            // systems, or with type 0, pass these two checks.
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK)
                refuse(path, QStringLiteral("запись «%1» — ссылка").arg(name),
                       QStringLiteral("the entry '%1' is a link").arg(name));
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                refuse(path, QStringLiteral("запись «%1» — не файл и не папка").arg(name),
                       QStringLiteral("the entry '%1' is neither a file nor a folder").arg(name));
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            refuse(path, QStringLiteral("запись «%1» зашифрована").arg(name),
                   QStringLiteral("the entry '%1' is encrypted").arg(name));
        // Both sizes are needed for the limits below, so an entry missing either is taken as
        // damaged.
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            refuseDamaged(path, ZIP_ER_INCONS);
        if (st.size > zip_uint64_t(MaxArchiveEntrySize))
            refuse(path, QStringLiteral("запись «%1» распаковывается больше чем в 64 МиБ").arg(name),
                   QStringLiteral("the entry '%1' unpacks to more than 64 MiB").arg(name));
        // Integer division: a 10 MiB entry packed into 8 KiB gives 10485760 / 1000 = 10485 > 8192
        // and is refused; entries of 1 MiB or less skip this ratio check.
        if (st.size > zip_uint64_t(PackingCheckedAbove) && st.size / MaxArchivePackingRatio > st.comp_size)
            refuse(path, QStringLiteral("запись «%1» сжата сильнее чем %2:1").arg(name).arg(MaxArchivePackingRatio),
                   QStringLiteral("the entry '%1' is packed more than %2:1").arg(name).arg(MaxArchivePackingRatio));
        // Folders are checked like files above but not kept.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        const Found found{i, qint64(st.size), name};
        // Case-insensitive, so "VIEW.VRK" counts; a skin also goes into files, though only
        // PanBg.bmp is looked for there.
        if (name.endsWith(QLatin1String(".vrk"), Qt::CaseInsensitive))
            skins.push_back(found);
        files.push_back(found);
    }
    if (skins.empty())
        refuse(path, QStringLiteral("в нём нет скина (View.vrk)"), QStringLiteral("it holds no skin (View.vrk)"));
    // Only the first two skins are named, however many there are.
    if (skins.size() > 1)
        refuse(path, QStringLiteral("в нём два скина, «%1» и «%2»").arg(skins[0].path, skins[1].path),
               QStringLiteral("it holds two skins, '%1' and '%2'").arg(skins[0].path, skins[1].path));

    ArchivedSkin read;
    read.skinEntry = skins.front().path;
    // The archive's path, not the entry's, names the source in unpack's messages.
    read.skin = unpack(archive.get(), skins.front().index, skins.front().size, path);
    const QString folder = folderOf(read.skinEntry);
    for (const Found &file : files) {
        // The folder must match exactly while the name ignores case; the first match in archive
        // order wins, and with none picture stays empty.
        if (folderOf(file.path) == folder
            && baseName(file.path).compare(QLatin1String("PanBg.bmp"), Qt::CaseInsensitive) == 0) {
            read.picture = unpack(archive.get(), file.index, file.size, path);
            break;
        }
    }
    return read;
}

QByteArray zipArchiveBytes(const std::vector<std::pair<QString, QByteArray>> &files, const QString &path)
{
    // Every libzip failure becomes ENOMEM when it was memory, otherwise EIO.
    auto fail = [&path](zip_error_t *error) {
        const int code = zip_error_code_zip(error);
        throw PlatformError::cannotCreateFile(path, code == ZIP_ER_MEMORY ? ENOMEM : EIO);
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        fail(&error);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target);
        fail(&error);
    }
    // Kept past zip_close, which writes the archive into it.
    zip_source_keep(target);
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> result(target, zip_source_free);

    const time_t now = time_t(QDateTime::currentSecsSinceEpoch());
    for (const auto &[name, bytes] : files) {
        const QByteArray utf8 = name.toUtf8();
        // The entry's bytes are read in place, so files must stay unchanged until zip_close, which
        // happens within this call.
        zip_source_t *data = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = data ? zip_file_add(archive, utf8.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(data);
            // The error is copied first because zip_discard frees the archive that holds it.
            zip_error_t copy = *zip_get_error(archive);
            zip_discard(archive);
            fail(&copy);
        }
        // Level 9 deflate; the results of these three calls are not checked.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(archive, zip_uint64_t(index), now, 0);
        // The regular-file type and mode 0644 go in the upper 16 bits, where the reading side
        // looks for a link or other type.
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFREG | 0644) << 16);
    }
    if (zip_close(archive) != 0) {
        zip_error_t copy = *zip_get_error(archive);
        zip_discard(archive);
        fail(&copy);
    }

    zip_stat_t st;
    // Written through, target must be stat'd for its size and opened again before its bytes can be
    // read.
    if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0)
        fail(zip_source_error(target));
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t got = zip_source_read(target, bytes.data(), st.size);
    zip_source_close(target);
    // A short read counts as a failure, not as a smaller archive.
    if (got != zip_int64_t(st.size))
        fail(zip_source_error(target));
    return bytes;
}

} // namespace vsc
