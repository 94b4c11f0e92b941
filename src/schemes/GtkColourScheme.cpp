/*
 * Reads a GTK 3 style sheet for its @define-color declarations only. SheetScanner walks the top
 * level, skipping rules, comments, strings and bracketed text while checking that brackets
 * balance, and collects each definition's raw expression and line. readGtkColourScheme keeps the
 * last definition of each name, then works each one out through resolve() and ExpressionReader.
 * These parse colours, colour functions and @references, resolving the names they refer to on
 * demand and caching them in the shared definition map. A colour resting on an undefined name is
 * recorded as left out; circles, bad syntax and excessive nesting throw SchemeError.
 */
#include "GtkColourScheme.h"

#include "GtkNamedColours_p.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

namespace vsc {

namespace {

// Nested functions and @references deeper than this are refused rather than followed.
constexpr int MaxDepth = 64;

// Channels are doubles from 0 to 1; the default is opaque black.
struct Rgba
{
    double r = 0, g = 0, b = 0, a = 1;
};

// state drives resolve(). A definition is Unresolved until first asked for and Resolving while its
// expression is read; meeting it in that state means a circle. It then becomes Resolved, with
// value cached, or Undefined when it rests on a missing name.
struct Definition
{
    QByteArray expression;
    int line = 0;
    enum class State { Unresolved, Resolving, Resolved, Undefined } state = State::Unresolved;
    Rgba value;
};

// Bytes from 0x80 up count as name characters, so UTF-8 names are read whole.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || static_cast<unsigned char>(c) >= 0x80;
}

QString quoted(const QByteArray &text)
{
    // Cut to 40 bytes to keep error messages short.
    return QLatin1Char('"') + QString::fromUtf8(text.left(40)) + QLatin1Char('"');
}

// The style sheet's top level: @define-color declarations kept, everything else skipped.
class SheetScanner
{
public:
    // Only a reference to the text is kept, so the bytes must outlive the scanner.
    explicit SheetScanner(const QByteArray &text) : m_text(text) {}

    // In source order, duplicates included; the caller decides which definition of a name wins.
    std::vector<std::pair<QByteArray, Definition>> definitions;
    // The first @import whose target mentions resource:, kept only to explain a sheet that defines
    // no colours.
    QByteArray resourceImport;
    int resourceImportLine = 0;

    void scan()
    {
        // Each turn starts on a non-space byte. A "}" here is an error because no block is open at
        // the top level.
        while (skipSpaceAndComments()) {
            const char c = m_text.at(m_pos);
            if (c == '@') {
                atRule();
            } else if (c == '}') {
                throw SchemeError(m_line, QStringLiteral("\"}\" closes no block"));
            } else {
                skipRule();
            }
        }
    }

private:
    const QByteArray &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;

    bool atEnd() const { return m_pos >= m_text.size(); }

    void advance()
    {
        // Every move goes through advance(), so m_line counts each newline passed, including those
        // inside comments and strings.
        if (m_text.at(m_pos) == '\n')
            ++m_line;
        ++m_pos;
    }

    // Skips white space and comments; false at the end of the text.
    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            const char c = m_text.at(m_pos);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                advance();
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == '*') {
                skipComment();
            } else {
                return true;
            }
        }
        return false;
    }

    void skipComment()
    {
        const int start = m_line;
        const qsizetype end = m_text.indexOf("*/", m_pos + 2);
        if (end < 0)
            throw SchemeError(start, QStringLiteral("a comment opened with \"/*\" is not closed"));
        while (m_pos < end + 2)
            advance();
    }

    void skipString()
    {
        const int start = m_line;
        const char quote = m_text.at(m_pos);
        advance();
        while (!atEnd()) {
            const char c = m_text.at(m_pos);
            // A backslash skips the byte after it, so an escaped quote does not end the string.
            if (c == '\\' && m_pos + 1 < m_text.size()) {
                advance();
            } else if (c == quote) {
                advance();
                return;
            }
            advance();
        }
        throw SchemeError(start, QStringLiteral("a string is not closed"));
    }

    // Moves past the text up to one of the stop characters at the outer level, over comments,
    // strings and bracketed parts; returns the stop character met, or 0 at the end.
    char skipUntil(const char *stops)
    {
        // A stack of the closers awaited, each with the line its opener was on, so an unclosed
        // bracket is reported where it opened.
        std::vector<std::pair<char, int>> open;
        while (!atEnd()) {
            const char c = m_text.at(m_pos);
            // Stops only at the outer level. The '\0' test is needed because strchr matches the
            // terminating null of stops.
            if (open.empty() && c != '\0' && std::strchr(stops, c))
                return c;
            if (c == '/' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == '*') {
                skipComment();
                continue;
            }
            if (c == '"' || c == '\'') {
                skipString();
                continue;
            }
            if (c == '{' || c == '(' || c == '[') {
                open.push_back({c == '{' ? '}' : c == '(' ? ')' : ']', m_line});
            } else if (c == '}' || c == ')' || c == ']') {
                // A closer must match the innermost opener: "(]" fails at "]".
                if (open.empty() || open.back().first != c)
                    throw SchemeError(m_line, QStringLiteral("\"%1\" closes no bracket").arg(QLatin1Char(c)));
                open.pop_back();
            }
            advance();
        }
        if (!open.empty())
            throw SchemeError(open.back().second, QStringLiteral("a bracket opened here is not closed"));
        return 0;
    }

    // A rule: its selector and its block.
    void skipRule()
    {
        const int start = m_line;
        // A selector ended by ";" or "}" instead of a block is refused, as in "a;".
        if (skipUntil("{;}") != '{')
            throw SchemeError(start, QStringLiteral("expected a rule with a block in braces"));
        skipBlock();
    }

    void skipBlock()
    {
        const int start = m_line;
        // Steps over the "{" that skipUntil stopped at; nested braces are then tracked by
        // skipUntil, so the "}" found is the matching one.
        advance();
        if (skipUntil("}") != '}')
            throw SchemeError(start, QStringLiteral("a block opened with \"{\" is not closed"));
        advance();
    }

    QByteArray name()
    {
        // Returns an empty name when the current byte is not a name character.
        const qsizetype start = m_pos;
        while (!atEnd() && isNameChar(m_text.at(m_pos)))
            advance();
        return m_text.mid(start, m_pos - start);
    }

    // The text up to the ";" that ends a statement, and the ";" itself.
    QByteArray statementRest(int start)
    {
        const qsizetype from = m_pos;
        // A "{" or "}" before the ";" means the statement runs into a block, which is refused. The
        // text returned is trimmed of white space but still holds any comments inside it.
        if (skipUntil(";{}") != ';')
            throw SchemeError(start, QStringLiteral("the statement does not end with \";\""));
        const QByteArray text = m_text.mid(from, m_pos - from).trimmed();
        advance();
        return text;
    }

    void atRule()
    {
        const int start = m_line;
        advance();
        // An "@" with no name after it gives an empty keyword, which takes the generic at-rule
        // path.
        const QByteArray keyword = name();
        if (keyword == "define-color") {
            skipSpaceAndComments();
            const QByteArray colourName = name();
            if (colourName.isEmpty())
                throw SchemeError(start, QStringLiteral("@define-color needs a colour name"));
            const QByteArray expression = statementRest(start);
            if (expression.isEmpty())
                throw SchemeError(start, QStringLiteral("@define-color %1 has no colour").arg(QString::fromUtf8(colourName)));
            // The line of the "@" serves both for errors inside the expression and as the colour's
            // line.
            definitions.push_back({colourName, Definition{expression, start}});
        } else if (keyword == "import") {
            const QByteArray target = statementRest(start);
            // Only the first resource import is kept.
            if (target.contains("resource:") && resourceImport.isEmpty()) {
                resourceImport = target;
                resourceImportLine = start;
            }
        } else if (skipUntil("{;}") == '{') {
            skipBlock();
        } else if (!atEnd() && m_text.at(m_pos) == ';') {
            advance();
        } else {
            throw SchemeError(start, QStringLiteral("the at-rule @%1 is not ended").arg(QString::fromUtf8(keyword.left(40))));
        }
    }
};

// One @define-color expression, read and worked out.
class ExpressionReader
{
public:
    // Shares the definition map and the chain of names being resolved with resolve(), so
    // references read here are resolved and cached in the same map. The text must outlive the
    // reader.
    ExpressionReader(std::map<QByteArray, Definition> &definitions, const QByteArray &text, int line, int depth,
                     std::vector<QByteArray> &chain)
        : m_definitions(definitions), m_text(text), m_line(line), m_depth(depth), m_chain(chain)
    {
    }

    Rgba whole()
    {
        // Exactly one colour is taken: in "#fff #000", "#000" is an error.
        const Rgba value = colour();
        skipSpace();
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected %1 after the colour").arg(quoted(m_text.mid(m_pos))));
        return value;
    }

private:
    std::map<QByteArray, Definition> &m_definitions;
    const QByteArray &m_text;
    qsizetype m_pos = 0;
    int m_line;
    int m_depth;
    std::vector<QByteArray> &m_chain;

    [[noreturn]] void fail(const QString &message) const { throw SchemeError(m_line, message); }

    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text.at(m_pos);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == '*') {
                // An unclosed comment cannot reach here, since the scanner has already thrown for
                // one; running to the end only keeps m_pos in range.
                const qsizetype end = m_text.indexOf("*/", m_pos + 2);
                m_pos = end < 0 ? m_text.size() : end + 2;
            } else {
                break;
            }
        }
    }

    QByteArray name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    void expect(char c)
    {
        skipSpace();
        if (m_pos >= m_text.size() || m_text.at(m_pos) != c)
            fail(QStringLiteral("expected \"%1\" in %2").arg(QLatin1Char(c)).arg(quoted(m_text)));
        ++m_pos;
    }

    // A CSS number; with percent set, a trailing "%" is taken and reported.
    double number(bool *percent = nullptr)
    {
        skipSpace();
        const qsizetype start = m_pos;
        if (m_pos < m_text.size() && (m_text.at(m_pos) == '+' || m_text.at(m_pos) == '-'))
            ++m_pos;
        qsizetype digits = 0;
        while (m_pos < m_text.size() && ((m_text.at(m_pos) >= '0' && m_text.at(m_pos) <= '9') || m_text.at(m_pos) == '.')) {
            ++m_pos;
            ++digits;
        }
        bool ok = digits > 0 && digits <= 32;
        const double value = ok ? m_text.mid(start, m_pos - start).toDouble(&ok) : 0.0;
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("expected a number in %1").arg(quoted(m_text)));
        if (percent) {
            *percent = m_pos < m_text.size() && m_text.at(m_pos) == '%';
            if (*percent)
                ++m_pos;
        }
        return value;
    }

    static double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

    // Example: 128 gives 128/255, about 0.502; 50% gives 0.5; 300 is clamped to 1.
    double channel()
    {
        bool percent = false;
        const double value = number(&percent);
        return clamp01(percent ? value / 100.0 : value / 255.0);
    }

    Rgba nested()
    {
        // m_depth counts function nesting and @references alike, since reference() hands m_depth +
        // 1 on to resolve().
        if (m_depth + 1 > MaxDepth)
            fail(QStringLiteral("the colour is nested too deeply"));
        ++m_depth;
        const Rgba value = colour();
        --m_depth;
        return value;
    }

    Rgba colour()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("expected a colour in %1").arg(quoted(m_text)));
        const char c = m_text.at(m_pos);
        // Order of forms: "@" reference, "#" hex, a word followed by "(" (space allowed between)
        // as a function, any other word as a name.
        if (c == '@') {
            ++m_pos;
            return reference(name());
        }
        if (c == '#') {
            ++m_pos;
            return hex(name());
        }
        const QByteArray word = name();
        if (word.isEmpty())
            fail(QStringLiteral("expected a colour, not %1").arg(quoted(m_text.mid(m_pos))));
        skipSpace();
        if (m_pos < m_text.size() && m_text.at(m_pos) == '(') {
            ++m_pos;
            // Function names are lowercased, so "RGB(" is accepted.
            const Rgba value = function(word.toLower());
            expect(')');
            return value;
        }
        return named(word);
    }

    Rgba function(const QByteArray &function)
    {
        Rgba out;
        if (function == "rgb" || function == "rgba") {
            out.r = channel();
            expect(',');
            out.g = channel();
            expect(',');
            out.b = channel();
            if (function == "rgba") {
                expect(',');
                // The alpha is a plain number from 0 to 1, read without the percent flag, so a "%"
                // after it makes expect(')') fail.
                out.a = clamp01(number());
            }
        } else if (function == "shade" || function == "lighter" || function == "darker") {
            const Rgba in = nested();
            // lighter and darker are shade() with factors 1.3 and 0.7.
            double factor = function == "lighter" ? 1.3 : 0.7;
            if (function == "shade") {
                expect(',');
                factor = number();
            }
            out = shade(in, factor);
        } else if (function == "alpha") {
            out = nested();
            expect(',');
            // The factor multiplies the existing alpha: alpha(rgba(0,0,0,0.5), 0.5) gives 0.25.
            out.a = clamp01(out.a * number());
        } else if (function == "mix") {
            const Rgba a = nested();
            expect(',');
            const Rgba b = nested();
            expect(',');
            // f is not clamped, so values outside 0 to 1 extrapolate before each channel is
            // clamped. Example: mix(#000, #fff, 0.25) gives a grey of 0.25.
            const double f = number();
            out.r = clamp01(a.r + (b.r - a.r) * f);
            out.g = clamp01(a.g + (b.g - a.g) * f);
            out.b = clamp01(a.b + (b.b - a.b) * f);
            out.a = clamp01(a.a + (b.a - a.a) * f);
        } else {
            fail(QStringLiteral("GTK 3 has no colour function %1()").arg(QString::fromUtf8(function.left(40))));
        }
        return out;
    }

    Rgba hex(const QByteArray &digits)
    {
        const qsizetype n = digits.size();
        // Only 3, 6, 9 or 12 hex digits are accepted, so forms with alpha such as #rgba or
        // #rrggbbaa are refused.
        bool ok = n == 3 || n == 6 || n == 9 || n == 12;
        for (char d : digits)
            ok = ok && std::isxdigit(static_cast<unsigned char>(d));
        if (!ok)
            fail(QStringLiteral("\"#%1\" is not a colour: expected #rgb or #rrggbb").arg(QString::fromUtf8(digits.left(40))));
        // Each channel takes n/3 digits, divided by the largest value of that width: width 1
        // divides by 15, 2 by 255. Example: #f80 gives 1, 8/15 (about 0.533) and 0.
        const qsizetype width = n / 3;
        const double top = std::pow(16.0, double(width)) - 1;
        Rgba out;
        out.r = digits.mid(0, width).toUInt(nullptr, 16) / top;
        out.g = digits.mid(width, width).toUInt(nullptr, 16) / top;
        out.b = digits.mid(2 * width, width).toUInt(nullptr, 16) / top;
        return out;
    }

    Rgba named(const QByteArray &word)
    {
        // Lowercased before lookup, so "Red" and "red" match.
        const QByteArray key = word.toLower();
        if (key == "transparent")
            return Rgba{0, 0, 0, 0};
        if (key == "currentcolor")
            fail(QStringLiteral("currentColor has no value outside a widget's style"));
        const std::optional<std::uint32_t> rgb = gtkNamedColour(key);
        if (!rgb)
            fail(QStringLiteral("\"%1\" is not a colour name").arg(QString::fromUtf8(word.left(40))));
        // The named colour is read as 0xRRGGBB in the low 24 bits and is always opaque.
        return Rgba{((*rgb >> 16) & 0xFF) / 255.0, ((*rgb >> 8) & 0xFF) / 255.0, (*rgb & 0xFF) / 255.0, 1.0};
    }

    // Defined after resolve(), which it calls and which in turn builds an ExpressionReader.
    Rgba reference(const QByteArray &target);

    // GTK's shade(): lightness and saturation in HSL both scaled by the factor.
    static Rgba shade(const Rgba &in, double factor)
    {
        // Converts to HSL, scales lightness and saturation, and converts back; alpha is kept.
        // Example: red (1,0,0) with factor 0.5: l 0.5 becomes 0.25, s 1 becomes 0.5, m2 = 0.375,
        // m1 = 0.125, giving (0.375, 0.125, 0.125).
        const double max = std::max({in.r, in.g, in.b});
        const double min = std::min({in.r, in.g, in.b});
        double hue = 0, saturation = 0;
        double lightness = (max + min) / 2;
        if (max != min) {
            // Channels lie between 0 and 1, so neither denominator is zero once max != min.
            saturation = lightness <= 0.5 ? (max - min) / (max + min) : (max - min) / (2 - max - min);
            const double delta = max - min;
            if (in.r == max)
                hue = (in.g - in.b) / delta;
            else if (in.g == max)
                hue = 2 + (in.b - in.r) / delta;
            else
                hue = 4 + (in.r - in.g) / delta;
            hue *= 60;
            if (hue < 0)
                hue += 360;
        }
        lightness = clamp01(lightness * factor);
        saturation = clamp01(saturation * factor);

        Rgba out;
        out.a = in.a;
        // A saturation of zero after scaling gives a grey of the new lightness; greys keep hue 0
        // and stay grey.
        if (saturation == 0) {
            out.r = out.g = out.b = lightness;
            return out;
        }
        const double m2 = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
        const double m1 = 2 * lightness - m2;
        // Wraps the hue into 0 to 360; offsets of +120, 0 and -120 give red, green and blue.
        const auto value = [m1, m2](double h) {
            while (h > 360)
                h -= 360;
            while (h < 0)
                h += 360;
            if (h < 60)
                return m1 + (m2 - m1) * h / 60;
            if (h < 180)
                return m2;
            if (h < 240)
                return m1 + (m2 - m1) * (240 - h) / 60;
            return m1;
        };
        out.r = value(hue + 120);
        out.g = value(hue);
        out.b = value(hue - 120);
        return out;
    }
};

// A colour that rests on a name no declaration defines. GTK leaves such a colour without a
// value and goes on, so the reader leaves it out rather than refusing the theme.
struct UndefinedName
{
    QByteArray name;
};

// Returns a cached value or reads the definition's expression with its name pushed on the chain.
// referringLine is the line of the definition that referred to this name, used for circle and
// depth errors.
Rgba resolve(std::map<QByteArray, Definition> &definitions, const QByteArray &name, int depth,
             std::vector<QByteArray> &chain, int referringLine)
{
    const auto it = definitions.find(name);
    if (it == definitions.end())
        throw UndefinedName{name};
    Definition &definition = it->second;
    if (definition.state == Definition::State::Resolved)
        return definition.value;
    if (definition.state == Definition::State::Undefined)
        throw UndefinedName{name};
    // Example: @a: @b; @b: @a. Resolving a pushes a, reading b pushes b, then b meets a still
    // Resolving, giving "@a -> @b -> @a".
    if (definition.state == Definition::State::Resolving) {
        QStringList loop;
        // Starting at the name's place in the chain lists only the circle, not the path that led
        // into it.
        const auto start = std::find(chain.begin(), chain.end(), name);
        for (auto link = start; link != chain.end(); ++link)
            loop << QLatin1Char('@') + QString::fromUtf8(*link);
        loop << QLatin1Char('@') + QString::fromUtf8(name);
        throw SchemeError(referringLine, QStringLiteral("the colours refer to each other in a circle: %1")
                                             .arg(loop.join(QStringLiteral(" -> "))));
    }
    if (depth > MaxDepth)
        throw SchemeError(referringLine, QStringLiteral("the chain of @references is too long"));
    definition.state = Definition::State::Resolving;
    chain.push_back(name);
    // Only UndefinedName is caught here. As it passes up, this definition and each one in the
    // chain resting on it become Undefined, so later lookups fail at once without reading again. A
    // SchemeError leaves states as they are, but it ends the whole read.
    try {
        definition.value = ExpressionReader(definitions, definition.expression, definition.line, depth, chain).whole();
    } catch (const UndefinedName &) {
        definition.state = Definition::State::Undefined;
        chain.pop_back();
        throw;
    }
    chain.pop_back();
    definition.state = Definition::State::Resolved;
    return definition.value;
}

Rgba ExpressionReader::reference(const QByteArray &target)
{
    // An "@" followed by no name character fails here.
    if (target.isEmpty())
        fail(QStringLiteral("\"@\" without a colour name"));
    return resolve(m_definitions, target, m_depth + 1, m_chain, m_line);
}

std::uint32_t toArgb(const Rgba &c)
{
    // Rounds each channel from 0 to 1 into 0 to 255: 0.5 becomes lround(127.5) = 128.
    const auto byte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

} // namespace

ColourScheme readGtkColourScheme(const QByteArray &bytes)
{
    SheetScanner scanner(bytes);
    scanner.scan();
    // A sheet with no definitions fails; if it imports a resource: target, the error names that
    // import instead.
    if (scanner.definitions.empty()) {
        if (!scanner.resourceImport.isEmpty())
            throw SchemeError(scanner.resourceImportLine,
                              QStringLiteral("the theme keeps its colours in a compiled resource (%1), which only GTK "
                                             "itself can read").arg(QString::fromUtf8(scanner.resourceImport.left(120))));
        throw SchemeError(0, QStringLiteral("the style sheet defines no colours (@define-color)"));
    }

    // As in GTK, a colour defined again takes its last definition.
    std::map<QByteArray, Definition> definitions;
    // A later definition replaces the earlier one's expression and line as well.
    for (auto &[name, definition] : scanner.definitions)
        definitions[name] = definition;

    ColourScheme scheme;
    scheme.format = SchemeFormat::Gtk;
    std::vector<QByteArray> chain;
    // Names are visited in map order; order does not change values, because a name already
    // resolved as another's reference returns its cached value.
    for (auto &[name, definition] : definitions) {
        try {
            // Each top-level resolve starts at depth 0, with the definition's own line as the
            // referring line.
            const Rgba value = resolve(definitions, name, 0, chain, definition.line);
            scheme.colours[QString::fromUtf8(name)] = SchemeColour{toArgb(value), definition.line};
        } catch (const UndefinedName &undefined) {
            chain.clear();
            // The note names the name whose lookup failed, at the line of the colour being left
            // out.
            scheme.leftOut.push_back({definition.line, QStringLiteral("@%1 is left out: it rests on @%2, which is not defined")
                                                           .arg(QString::fromUtf8(name), QString::fromUtf8(undefined.name.left(40)))});
        }
    }
    return scheme;
}

} // namespace vsc
