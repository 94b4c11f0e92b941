/*
 * Builds a whole TrueType font file whose glyph outlines are grown outwards, from the tables of a
 * source face given through a lookup callback. Each glyph's range is found from loca, and its
 * side-bearing centring shift is taken from hmtx, before any glyph is rewritten, so composites can
 * look up any part's shift. Simple glyphs are decoded into contours, offset and written back
 * without instructions. Composites keep their parts but get recomputed offsets and boxes. The new
 * glyf and loca, the patched head, maxp, hmtx and OS/2 tables, a fresh name table and the kept
 * tables are then joined by fontFile. fontFileTable reads one table back out of such a file.
 */
#include "EmboldenedFace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace vsc {

namespace {

// Big-endian reads that give 0 past the end and remember that they did.
class Reader
{
public:
    // It keeps a reference, so the byte array must outlive the Reader.
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    qsizetype size() const { return m_bytes.size(); }
    quint8 u8(qsizetype at) { return has(at, 1) ? quint8(m_bytes[at]) : 0; }
    // The bytes 0x01 0x02 give 0x0102.
    quint16 u16(qsizetype at) { return has(at, 2) ? quint16(u8(at) << 8 | u8(at + 1)) : 0; }
    // The bits are reinterpreted, so 0xFFFE gives -2.
    qint16 i16(qsizetype at) { return qint16(u16(at)); }
    quint32 u32(qsizetype at) { return has(at, 4) ? quint32(u16(at)) << 16 | u16(at + 2) : 0; }

private:
    // The test is written as count > size - at so at + count cannot overflow. Once a read fails,
    // m_ok stays false and even later in-range reads give 0, so one ok() after a run of reads
    // covers them all.
    bool has(qsizetype at, qsizetype count)
    {
        if (at < 0 || count > m_bytes.size() - at)
            m_ok = false;
        return m_ok;
    }

    const QByteArray &m_bytes;
    bool m_ok = true;
};

// Only the low 16 bits are written, high byte first, so -1 goes out as 0xFF 0xFF.
void append16(QByteArray &out, int value)
{
    out.append(char((value >> 8) & 0xff));
    out.append(char(value & 0xff));
}

void append32(QByteArray &out, quint32 value)
{
    append16(out, int(value >> 16));
    append16(out, int(value & 0xffff));
}

// Overwrites in place, so the array must already reach at + 1.
void put16(QByteArray &out, qsizetype at, int value)
{
    out[at] = char((value >> 8) & 0xff);
    out[at + 1] = char(value & 0xff);
}

void put32(QByteArray &out, qsizetype at, quint32 value)
{
    put16(out, at, int(value >> 16));
    put16(out, at + 2, int(value & 0xffff));
}

struct Point
{
    double x = 0;
    double y = 0;
    // False for the quadratic control points between on-curve points.
    bool onCurve = true;
};
using Contour = std::vector<Point>;

struct Box
{
    // It starts inverted, so it is empty until the first add. An empty box added to another
    // changes nothing, so glyphs without outlines never widen the font's box.
    int xMin = INT_MAX;
    int yMin = INT_MAX;
    int xMax = INT_MIN;
    int yMax = INT_MIN;

    bool isEmpty() const { return xMin > xMax; }
    void add(int x, int y)
    {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    void add(const Box &o)
    {
        if (!o.isEmpty()) {
            add(o.xMin, o.yMin);
            add(o.xMax, o.yMax);
        }
    }
};

// The flags of a simple glyph's points.
enum : quint8 { OnCurve = 0x01, XShort = 0x02, YShort = 0x04, Repeat = 0x08, XSame = 0x10,
                YSame = 0x20, Overlap = 0x40 };
// The flags of a composite glyph's components.
enum : quint16 { ArgsAreWords = 0x0001, ArgsAreOffsets = 0x0002, HaveScale = 0x0008, MoreComponents = 0x0020,
                 HaveXYScale = 0x0040, HaveTwoByTwo = 0x0080, HaveInstructions = 0x0100 };

// The contour count and the four box values, two bytes each.
constexpr int GlyphHeaderSize = 10;
// Coordinates are kept where the difference of any two fits the 16 bits a point is written in.
constexpr int CoordinateLimit = 16383;

// Reads contour end indices, skips the instruction length and its bytes, expands the flags, then
// reads all x deltas and then all y deltas. It returns false when end indices do not rise
// strictly, when a flag repeat runs past the point count, or when any read runs past the glyph.
bool readSimpleGlyph(const QByteArray &glyph, int contourCount, std::vector<Contour> &contours,
                     bool &overlap)
{
    Reader r(glyph);
    qsizetype at = GlyphHeaderSize;
    std::vector<int> ends;
    for (int c = 0; c < contourCount; ++c, at += 2) {
        const int end = r.u16(at);
        // Strictly rising ends also make every contour hold at least one point.
        if (!ends.empty() && end <= ends.back())
            return false;
        ends.push_back(end);
    }
    // After the loop, at sits on the instruction length.
    at += 2 + r.u16(at);   // the glyph's own instructions, left out
    if (!r.ok())
        return false;
    // For example, ends {3, 7} give 8 points.
    const std::size_t count = std::size_t(ends.back()) + 1;
    std::vector<quint8> flags;
    flags.reserve(count);
    while (flags.size() < count) {
        const quint8 flag = r.u8(at++);
        std::size_t times = 1;
        // For example, flag 0x09 followed by a count byte of 2 gives three on-curve flags.
        if (flag & Repeat)
            times += r.u8(at++);
        if (!r.ok() || flags.size() + times > count)
            return false;
        flags.insert(flags.end(), times, flag);
    }
    std::vector<Point> points(count);
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A short delta is one unsigned byte whose sign comes from XSame (set means positive). A
        // long delta is an int16 unless XSame says the value repeats the previous one.
        if (flags[i] & XShort) {
            const int delta = r.u8(at++);
            value += (flags[i] & XSame) ? delta : -delta;
        } else if (!(flags[i] & XSame)) {
            value += r.i16(at);
            at += 2;
        }
        points[i].x = value;
        points[i].onCurve = flags[i] & OnCurve;
    }
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (flags[i] & YShort) {
            const int delta = r.u8(at++);
            value += (flags[i] & YSame) ? delta : -delta;
        } else if (!(flags[i] & YSame)) {
            value += r.i16(at);
            at += 2;
        }
        points[i].y = value;
    }
    if (!r.ok())
        return false;
    // The overlap bit is taken from the first point's flag only, and it is written back there
    // alone.
    overlap = flags.front() & Overlap;
    int start = 0;
    for (const int end : ends) {
        // Contour k spans from the point after the previous end up to its own end, inclusive.
        contours.emplace_back(points.begin() + start, points.begin() + end + 1);
        start = end + 1;
    }
    return true;
}

// The shoelace sum runs over on- and off-curve points alike. It is positive for a
// counter-clockwise contour in y-up units; for example, the square (0,0) (1,0) (1,1) (0,1) gives
// 1.
double signedArea(const Contour &contour)
{
    double area = 0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Point &a = contour[i];
        const Point &b = contour[(i + 1) % contour.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Whether `p` lies inside the polygon of the contour's points.
bool encloses(const Contour &contour, const Point &p)
{
    // An even-odd crossing count along a ray towards +x.
    bool inside = false;
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
        const Point &a = contour[i];
        const Point &b = contour[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Moves every edge of the outline outwards by `across` horizontally and `upDown` vertically,
// as FreeType emboldens: each point goes along the bisector of its two edges, and no further
// along an edge than the shorter edge is long, so small turns do not shoot out in spikes.
void embolden(std::vector<Contour> &contours, double across, double upDown)
{
    const double strength = std::max(across, upDown);
    if (strength <= 0)
        return;
    // Which side of a contour is outside, from its own direction and whether it is a hole in
    // another: some faces draw a contour of a glyph (the breve of Й) the other way round from
    // the rest, so one direction for the whole glyph would thin it.
    std::vector<double> outsides;
    // A contour is a hole when an odd number of the others enclose its first point. Both a
    // counter-clockwise outer contour and its clockwise hole get -1. Because their directions
    // differ, the outer contour grows and the hole shrinks, so the ink thickens either way.
    for (const Contour &contour : contours) {
        int enclosing = 0;
        for (const Contour &other : contours) {
            if (&other != &contour && encloses(other, contour.front()))
                ++enclosing;
        }
        const bool hole = enclosing % 2 == 1;
        outsides.push_back((signedArea(contour) > 0) == hole ? 1 : -1);
    }

    for (std::size_t c = 0; c < contours.size(); ++c) {
        Contour &contour = contours[c];
        const double outside = outsides[c];
        const std::size_t n = contour.size();
        std::vector<Point> moved = contour;
        for (std::size_t i = 0; i < n; ++i) {
            const Point &p = contour[i];
            // The nearest points before and after this one that are elsewhere.
            std::size_t before = (i + n - 1) % n;
            // Coincident neighbours are skipped so no edge has length 0. If every point of the
            // contour coincides, the point stays where it is.
            while (before != i && contour[before].x == p.x && contour[before].y == p.y)
                before = (before + n - 1) % n;
            std::size_t after = (i + 1) % n;
            while (after != i && contour[after].x == p.x && contour[after].y == p.y)
                after = (after + 1) % n;
            if (before == i || after == i)
                continue;
            const double inX = p.x - contour[before].x, inY = p.y - contour[before].y;
            const double outX = contour[after].x - p.x, outY = contour[after].y - p.y;
            const double inLength = std::sqrt(inX * inX + inY * inY);
            const double outLength = std::sqrt(outX * outX + outY * outY);
            const double ix = inX / inLength, iy = inY / inLength;
            const double ox = outX / outLength, oy = outY / outLength;
            // The value is 2 for a straight run, 1 at a right angle and 0 for a full reversal.
            const double turn = 1 + ix * ox + iy * oy;   // 1 + the cosine of the turn
            if (turn < 0.0625)
                continue;   // a spike that doubles back: moving it would tear the outline
            // The edges' outward normals added, over 1 + cos: the corner of the offset edges.
            double shiftX = outside * -(iy + oy) / turn;
            double shiftY = outside * (ix + ox) / turn;
            const double sine = std::abs(ix * oy - iy * ox);
            // This is how far the offset corner slides along an edge. For example, strength 50 at
            // a right angle gives 50; with a shorter edge of 20, the shift is scaled by 0.4.
            const double along = strength * sine / turn;
            const double shortest = std::min(inLength, outLength);
            if (along > shortest) {
                shiftX *= shortest / along;
                shiftY *= shortest / along;
            }
            // The unit shift is scaled per axis, so the horizontal and vertical growth can differ.
            moved[i].x = p.x + shiftX * across;
            moved[i].y = p.y + shiftY * upDown;
        }
        // Positions are computed from the unmoved contour, so each point sees its neighbours'
        // original places.
        contour = std::move(moved);
    }
}

// Rounds to the nearest integer, then clamps, so 20000.4 gives 16383.
int coordinate(double value)
{
    return std::clamp(int(std::lround(value)), -CoordinateLimit, CoordinateLimit);
}

// Appends a simple glyph without instructions, every coordinate as a 16-bit step.
void writeSimpleGlyph(const std::vector<Contour> &contours, bool overlap, Box &box, QByteArray &out)
{
    qsizetype count = 0;
    for (const Contour &contour : contours) {
        for (const Point &p : contour)
            box.add(coordinate(p.x), coordinate(p.y));
        count += qsizetype(contour.size());
    }
    const qsizetype start = out.size();
    out.resize(start + GlyphHeaderSize + 2 * qsizetype(contours.size()) + 2 + 5 * count);
    qsizetype at = start;
    const auto write16 = [&out, &at](int value) {
        put16(out, at, value);
        at += 2;
    };
    write16(int(contours.size()));
    write16(box.xMin);
    write16(box.yMin);
    write16(box.xMax);
    write16(box.yMax);
    // Contours of 4 and 4 points give end indices 3 and 7.
    int end = -1;
    for (const Contour &contour : contours)
        write16(end += int(contour.size()));
    write16(0);
    const qsizetype flagsAt = at;
    for (const Contour &contour : contours) {
        for (const Point &p : contour) {
            const bool first = at == flagsAt;
            out[at++] = char((p.onCurve ? OnCurve : 0) | (first && overlap ? Overlap : 0));
        }
    }
    // All x deltas come first, then all y deltas, taken from the clamped values, so each
    // difference fits 16 bits.
    for (const double Point::*axis : {&Point::x, &Point::y}) {
        int last = 0;
        for (const Contour &contour : contours) {
            for (const Point &p : contour) {
                const int v = coordinate(p.*axis);
                write16(v - last);
                last = v;
            }
        }
    }
}

// A composite glyph less its instructions, its parts moved across by `shift` less the shift each
// has of its own (`shifts`), every offset in 16 bits; its box grows with its parts.
QByteArray writeCompositeGlyph(const QByteArray &glyph, double across, double upDown, int shift,
                               const std::vector<int> &shifts, Box &box)
{
    Reader r(glyph);
    QByteArray out = glyph.left(GlyphHeaderSize);
    qsizetype at = GlyphHeaderSize;
    quint16 flags = 0;
    do {
        flags = r.u16(at);
        const quint16 part = r.u16(at + 2);
        at += 4;
        int first = 0, second = 0;
        if (flags & ArgsAreWords) {
            first = r.i16(at);
            second = r.i16(at + 2);
            at += 4;
        } else {
            first = (flags & ArgsAreOffsets) ? qint8(r.u8(at)) : r.u8(at);
            second = (flags & ArgsAreOffsets) ? qint8(r.u8(at + 1)) : r.u8(at + 1);
            at += 2;
        }
        const qsizetype scaleSize = (flags & HaveScale) ? 2 : (flags & HaveXYScale) ? 4 : (flags & HaveTwoByTwo) ? 8 : 0;
        if (!r.ok() || part >= shifts.size() || at + scaleSize > glyph.size())
            return QByteArray();
        // With offsets, the first argument is the x offset. A part already moved by its own shift
        // is moved by the difference: a parent shift of 10 and a part shift of 4 add 6.
        // Point-number arguments stay as read.
        if (flags & ArgsAreOffsets)
            first = std::clamp(first + shift - shifts[part], -CoordinateLimit, CoordinateLimit);
        append16(out, (flags & ~HaveInstructions) | ArgsAreWords);
        append16(out, part);
        append16(out, first);
        append16(out, second);
        out += glyph.mid(at, scaleSize);
        at += scaleSize;
    } while (flags & MoreComponents);
    // The box is the source header's box, widened by the offsets and moved by the glyph's shift;
    // the caller passes an empty box, so this is all it holds.
    box.add(coordinate(r.i16(2) - across + shift), coordinate(r.i16(4) - upDown));
    box.add(coordinate(r.i16(6) + across + shift), coordinate(r.i16(8) + upDown));
    put16(out, 2, box.xMin);
    put16(out, 4, box.yMin);
    put16(out, 6, box.xMax);
    put16(out, 8, box.yMax);
    return out;
}

QByteArray nameTable(const Emboldening &emboldening)
{
    QString postScript = emboldening.family + QLatin1Char('-') + emboldening.style;
    // Only ASCII letters, digits and hyphens remain, so family "My Face" and style "Bold" give
    // "MyFace-Bold".
    postScript.removeIf([](QChar c) { return c.unicode() > 126 || (!c.isLetterOrNumber() && c != u'-'); });
    const std::pair<int, QString> names[] = {
        {1, emboldening.family},
        {2, emboldening.style},
        {4, emboldening.family + QLatin1Char(' ') + emboldening.style},
        {6, postScript},
    };
    QByteArray records, strings;
    for (const auto &[id, text] : names) {
        append16(records, 3);        // Windows
        append16(records, 1);        // Unicode BMP
        append16(records, 0x409);    // English (United States)
        append16(records, id);
        // The length is in bytes (UTF-16 units × 2), and the offset counts from the start of the
        // string storage.
        append16(records, int(text.size()) * 2);
        append16(records, int(strings.size()));
        for (const QChar c : text)
            append16(strings, c.unicode());
    }
    QByteArray out;
    append16(out, 0);
    append16(out, int(std::size(names)));
    // The string storage starts after the 6-byte header and 12 bytes per record: 54 for four
    // records.
    append16(out, 6 + int(records.size()));
    return out + records + strings;
}

// Sums big-endian 32-bit words, with the last word zero-padded and the sum wrapping modulo 2^32.
quint32 checksum(const QByteArray &bytes)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = word << 8 | (i + k < bytes.size() ? quint8(bytes[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Writes the header, a 16-byte directory record per table, then the tables, each padded to 4
// bytes. The std::map gives the records in byte order of their tags, as the directory needs. For
// example, 12 tables give searchRange 128, entrySelector 3 and rangeShift 64.
QByteArray fontFile(const std::map<QByteArray, QByteArray> &tables)
{
    const int count = int(tables.size());
    int power = 1;
    int log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, count);
    append16(out, power * 16);
    append16(out, log);
    append16(out, count * 16 - power * 16);
    QByteArray body;
    qsizetype headAt = -1;
    // 12 header bytes, then 16 per directory record.
    const qsizetype bodyAt = 12 + 16 * qsizetype(count);
    for (const auto &[tag, data] : tables) {
        if (tag == "head")
            headAt = bodyAt + body.size();
        out += tag;
        // A checksum of the unpadded data equals one of the padded data, since checksum pads with
        // zeros.
        append32(out, checksum(data));
        append32(out, quint32(bodyAt + body.size()));
        append32(out, quint32(data.size()));
        body += data;
        body.append((4 - body.size() % 4) % 4, '\0');
    }
    out += body;
    // head's adjustment field was 0 when summed, so storing the constant minus the sum makes the
    // whole file sum to 0xB1B0AFBA.
    put32(out, headAt + 8, 0xB1B0AFBA - checksum(out));
    return out;
}

} // namespace

// Returns an empty array whenever the source tables are missing, too short or inconsistent.
QByteArray emboldenedFace(const std::function<QByteArray(const char *tag)> &table,
                          const Emboldening &emboldening)
{
    QByteArray head = table("head");
    QByteArray maxp = table("maxp");
    const QByteArray hhea = table("hhea");
    QByteArray hmtx = table("hmtx");
    const QByteArray loca = table("loca");
    const QByteArray glyf = table("glyf");
    QByteArray os2 = table("OS/2");
    // These sizes keep the fixed-offset reads and writes below in range: head up to offset 50,
    // maxp's glyph count at 4, and hhea's metric count at 34.
    if (head.size() < 54 || maxp.size() < 6 || hhea.size() < 36 || table("cmap").isEmpty())
        return QByteArray();
    Reader headReader(head), maxpReader(maxp), hheaReader(hhea), locaReader(loca);
    const int glyphCount = maxpReader.u16(4);
    const int locaFormat = headReader.i16(50);
    const int metricCount = hheaReader.u16(34);
    const int unitsPerEm = headReader.u16(18);
    // hmtx must hold 4 bytes per long metric plus 2 per remaining glyph; for example, 100 glyphs
    // with 90 metrics need 380 bytes.
    if (locaFormat < 0 || locaFormat > 1 || glyphCount == 0 || metricCount == 0
        || metricCount > glyphCount || unitsPerEm < 16
        || hmtx.size() < 4 * qsizetype(metricCount) + 2 * qsizetype(glyphCount - metricCount))
        return QByteArray();
    // Each edge moves by half the widening in font units. Widening 0.04 at 2048 units per em moves
    // each side 40.96 units, so a stem grows by 81.92.
    const double across = emboldening.widening * unitsPerEm / 2;
    const double upDown = emboldening.heightening * unitsPerEm / 2;

    // Each glyph's outline, and how far across it moves to sit in the middle of its side bearings.
    std::vector<QByteArray> glyphs(static_cast<std::size_t>(glyphCount));
    std::vector<int> shifts(std::size_t(glyphCount), 0);
    Reader metrics(hmtx);
    for (int g = 0; g < glyphCount; ++g) {
        // Short loca entries store half offsets, hence the doubling.
        const qsizetype start = locaFormat ? locaReader.u32(4 * g) : 2 * qsizetype(locaReader.u16(2 * g));
        const qsizetype end = locaFormat ? locaReader.u32(4 * g + 4) : 2 * qsizetype(locaReader.u16(2 * g + 2));
        if (!locaReader.ok() || start > end || end > glyf.size()
            || (end > start && end - start < GlyphHeaderSize))
            return QByteArray();
        if (start == end)
            continue;   // a glyph without an outline, such as the space
        QByteArray &glyph = glyphs[std::size_t(g)];
        // fromRawData copies nothing, so these views rely on glyf staying alive through the second
        // pass.
        glyph = QByteArray::fromRawData(glyf.constData() + start, end - start);
        if (emboldening.centre) {
            Reader r(glyph);
            // Glyphs past metricCount share the last advance. The shift evens the side bearings
            // and is never negative: advance 1000 with xMin 100 and xMax 800 gives 50, so both
            // bearings become 150.
            const int advance = metrics.u16(4 * qsizetype(std::min(g, metricCount - 1)));
            shifts[std::size_t(g)] = std::max(0, (advance - r.i16(6) - r.i16(2)) / 2);
        }
    }

    QByteArray newGlyf, newLoca;
    newGlyf.reserve(glyf.size() * 2);   // every coordinate in two bytes, the flags unpacked
    newLoca.reserve(4 * (qsizetype(glyphCount) + 1));
    std::vector<Contour> contours;
    Box fontBox;
    for (int g = 0; g < glyphCount; ++g) {
        // Every glyph gets an entry, so an outline-less glyph ends up with equal start and end.
        append32(newLoca, quint32(newGlyf.size()));
        const QByteArray &glyph = glyphs[std::size_t(g)];
        if (glyph.isEmpty())
            continue;
        // A negative count marks a composite glyph; zero contours write nothing.
        const int contourCount = Reader(glyph).i16(0);
        const int shift = shifts[std::size_t(g)];
        Box box;
        if (contourCount < 0) {
            const QByteArray written = writeCompositeGlyph(glyph, across, upDown, shift, shifts, box);
            if (written.isEmpty())
                return QByteArray();
            newGlyf += written;
        } else if (contourCount > 0) {
            contours.clear();
            bool overlap = false;
            if (!readSimpleGlyph(glyph, contourCount, contours, overlap))
                return QByteArray();
            embolden(contours, across, upDown);
            for (Contour &contour : contours) {
                for (Point &p : contour)
                    p.x += shift;
            }
            writeSimpleGlyph(contours, overlap, box, newGlyf);
        }
        // Padding to 4 bytes keeps each glyph's long offset aligned.
        newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
        fontBox.add(box);
        if (!box.isEmpty()) {
            // The left side bearing follows the outline; the advance stays.
            const qsizetype lsb = g < metricCount ? 4 * qsizetype(g) + 2
                                                  : 4 * qsizetype(metricCount) + 2 * qsizetype(g - metricCount);
            put16(hmtx, lsb, box.xMin);
        }
    }
    append32(newLoca, quint32(newGlyf.size()));

    // fontFile computes the adjustment with this field at 0.
    put32(head, 8, 0);   // the whole font's checksum, set when it is put together
    if (!fontBox.isEmpty()) {
        put16(head, 36, fontBox.xMin);
        put16(head, 38, fontBox.yMin);
        put16(head, 40, fontBox.xMax);
        put16(head, 42, fontBox.yMax);
    }
    const bool bold = emboldening.weight >= 700;
    // Bit 0 of macStyle marks bold.
    put16(head, 44, (headReader.u16(44) & ~1) | (bold ? 1 : 0));
    // newLoca is always written with 32-bit entries.
    put16(head, 50, 1);   // long offsets in loca
    // maxSizeOfInstructions sits at offset 26, present in a 32-byte maxp.
    if (maxp.size() >= 32)
        put16(maxp, 26, 0);   // no glyph has instructions any more
    if (os2.size() >= 64) {
        put16(os2, 4, emboldening.weight);
        const int selection = Reader(os2).u16(62) & ~0x0060;   // neither bold nor regular
        // fsSelection bit 5 is bold and bit 6 is regular.
        put16(os2, 62, selection | (bold ? 0x0020 : 0x0040));
    }

    std::map<QByteArray, QByteArray> tables{{"head", head}, {"maxp", maxp}, {"hhea", hhea},
                                            {"hmtx", hmtx}, {"loca", newLoca}, {"glyf", newGlyf},
                                            {"name", nameTable(emboldening)}};
    if (!os2.isEmpty())
        tables["OS/2"] = os2;
    // The bitmap strikes stay as they are; besides, Qt takes the line metrics of a face with
    // strikes from FreeType, in whole pixels, and of one without from its tables, unrounded.
    for (const char *tag : {"cmap", "post", "kern", "GDEF", "GPOS", "GSUB", "EBLC", "EBDT", "EBSC"}) {
        const QByteArray data = table(tag);
        if (!data.isEmpty())
            tables[tag] = data;
    }
    return fontFile(tables);
}

// Walks the directory: the table count at offset 4, then 16-byte records holding the tag,
// checksum, offset at +8 and length at +12. The result is empty when the tag is absent or its
// record points outside the file.
QByteArray fontFileTable(const QByteArray &file, const char *tag)
{
    Reader r(file);
    const int count = r.u16(4);
    for (int i = 0; i < count && r.ok(); ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (!r.ok() || record + 16 > file.size())
            break;
        // Exactly four bytes of tag are compared, so tags such as "OS/2" need all four characters.
        if (file.mid(record, 4) != QByteArray(tag, 4))
            continue;
        const qsizetype offset = r.u32(record + 8);
        const qsizetype length = r.u32(record + 12);
        if (!r.ok() || offset > file.size() || length > file.size() - offset)
            return QByteArray();
        return file.mid(offset, length);
    }
    return QByteArray();
}

} // namespace vsc
