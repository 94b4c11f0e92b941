/*
 * Turns a Recovery into bytes and back: a magic line, the six fields in the fixed order of kKeys,
 * each as "key length", a line break, the raw value and another line break, and then "end" on its
 * own line. Because each value is written with its byte count, values may hold any bytes, line
 * breaks among them. parseRecoveryFile accepts only that exact layout, with nothing after the end
 * line, a whole-number time and a known picture kind; any other input gives no Recovery at all
 * rather than a partial one.
 */
#include "RecoveryFile.h"

#include <array>

namespace vsc {

namespace {

const QByteArray kMagic = QByteArrayLiteral("Vorim Skin Creator recovery 1\n");
const QByteArray kEnd = QByteArrayLiteral("end\n");

// The fields, in the one order they are written and read.
constexpr std::array<const char *, 6> kKeys = {"written", "name", "document", "picture-kind", "picture",
                                               "picture-name"};
// A field's head line is short; a longer one is damage, not a field.
constexpr qsizetype MaxHeadLength = 40;

void appendField(QByteArray &out, const char *key, const QByteArray &value)
{
    out += key;
    out += ' ';
    // The byte count in decimal; takeField reads the value by this count, not by searching for the
    // next line break.
    out += QByteArray::number(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

// Reads one field at pos, which it moves past the field; nothing when the bytes there are not
// the field named key.
std::optional<QByteArray> takeField(const QByteArray &bytes, qsizetype &pos, const char *key)
{
    const qsizetype lineEnd = bytes.indexOf('\n', pos);
    // Without a line break close by, the bytes cannot be a field's head line.
    if (lineEnd < 0 || lineEnd - pos > MaxHeadLength)
        return std::nullopt;
    const QByteArray head = bytes.mid(pos, lineEnd - pos);
    const QByteArray prefix = QByteArray(key) + ' ';
    if (!head.startsWith(prefix))
        return std::nullopt;
    const QByteArray number = head.mid(prefix.size());
    // Digits only: no sign, no spaces, no leading zeros beyond "0".
    if (number.isEmpty() || (number.size() > 1 && number.front() == '0'))
        return std::nullopt;
    for (char c : number) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong length = number.toLongLong(&ok);
    const qsizetype start = lineEnd + 1;
    // The value and its line break must be within the bytes.
    if (!ok || length > bytes.size() - start - 1)
        return std::nullopt;
    // This needs the length check above to have succeeded, which keeps start + length inside the
    // bytes.
    if (bytes.at(start + qsizetype(length)) != '\n')
        return std::nullopt;
    // Moves past the value's closing line break, to the start of the next field.
    pos = start + qsizetype(length) + 1;
    return bytes.mid(start, qsizetype(length));
}

bool isPictureKind(const QByteArray &kind)
{
    return kind == "empty" || kind == "bitmap" || kind == "icon" || kind == "metafile";
}

} // namespace

bool Recovery::operator==(const Recovery &other) const
{
    return written == other.written && skinFileName == other.skinFileName && document == other.document
           && pictureKind == other.pictureKind && picture == other.picture && pictureName == other.pictureName;
}

QByteArray recoveryFileBytes(const Recovery &recovery)
{
    QByteArray out = kMagic;
    appendField(out, kKeys[0], QByteArray::number(recovery.written.toMSecsSinceEpoch()));
    appendField(out, kKeys[1], recovery.skinFileName.toUtf8());
    appendField(out, kKeys[2], recovery.document);
    appendField(out, kKeys[3], recovery.pictureKind);
    appendField(out, kKeys[4], recovery.picture);
    appendField(out, kKeys[5], recovery.pictureName.toUtf8());
    out += kEnd;
    return out;
}

std::optional<Recovery> parseRecoveryFile(const QByteArray &bytes)
{
    if (!bytes.startsWith(kMagic))
        return std::nullopt;
    qsizetype pos = kMagic.size();
    std::array<QByteArray, kKeys.size()> values;
    // A field missing or out of order ends the parse, as each one is looked for only by its own
    // key.
    for (size_t i = 0; i < kKeys.size(); ++i) {
        std::optional<QByteArray> value = takeField(bytes, pos, kKeys[i]);
        if (!value)
            return std::nullopt;
        values[i] = std::move(*value);
    }
    // Only "end\n" may follow the last field: a truncated or extended file is refused.
    if (bytes.size() - pos != kEnd.size() || !bytes.endsWith(kEnd))
        return std::nullopt;

    bool ok = false;
    const qlonglong msecs = values[0].toLongLong(&ok);
    // The time must begin with a digit; toLongLong alone would also accept a leading sign or
    // space.
    if (!ok || values[0].isEmpty() || !(values[0].front() >= '0' && values[0].front() <= '9'))
        return std::nullopt;
    Recovery recovery;
    recovery.written = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    // A picture kind outside the four names written by the program makes the whole file
    // unreadable.
    if (!recovery.written.isValid() || !isPictureKind(values[3]))
        return std::nullopt;
    recovery.skinFileName = QString::fromUtf8(values[1]);
    recovery.document = std::move(values[2]);
    recovery.pictureKind = std::move(values[3]);
    recovery.picture = std::move(values[4]);
    recovery.pictureName = QString::fromUtf8(values[5]);
    return recovery;
}

} // namespace vsc
