// vorim-skin: check, compare, render, pack and import skins on the command line, with the editor's own code.

#include "Commands.h"
#include "CommandUsage.h"

#include "ColourScheme.h"
#include "FileIo.h"
#include "PlatformError.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "SkinSlots.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace vsc;

namespace {

// Every message of the tool goes out here as UTF-8 bytes through writeOutput; main later asks
// finishOutput whether standard output took them all.
void print(std::FILE *stream, const QString &text)
{
    writeOutput(stream, text.toUtf8());
}

// After a usage error: the usage of that command alone, and where to read more.
void usageTail(const QString &command)
{
    // For a known command the hint names it, e.g. "Run 'vorim-skin check --help' for more."; for
    // an empty or unknown command it becomes "Run 'vorim-skin --help' for more.".
    print(stderr, commandUsage(command));
    print(stderr, QStringLiteral("Run 'vorim-skin %1--help' for more.\n").arg(isCommand(command) ? command + QLatin1Char(' ') : QString()));
}

// A usage error of the tool, or of a command when it is named: the one error, then usageTail.
int usageError(const QString &message, const QString &command = QString())
{
    // Example: usageError("no command given") prints "vorim-skin: no command given", then the
    // usage tail with an empty command, and gives ExitUsage for the caller to return from main.
    print(stderr, QStringLiteral("vorim-skin: ") + message + QLatin1Char('\n'));
    usageTail(command);
    return ExitUsage;
}

QString versionText()
{
    // VSC_VERSION is pasted into the literal at compile time, so it must be a string literal.
    return QStringLiteral("vorim-skin " VSC_VERSION "\n");
}

// The names --variant takes, in the gallery's order.
QStringList variantNames()
{
    // Follows the order of skinVariants(); the generate help and the --variant error both join
    // this list, so they always name the same variants in the same order.
    QStringList names;
    for (SkinVariant variant : skinVariants())
        names << QLatin1String(variantName(variant));
    return names;
}

// The options of one command, and how it is described in its help.
struct CommandLine
{
    // Each command gets its own parser, and the constructor adds only the options that command
    // takes; any other option is unknown to this parser, so parse fails with a usage error.
    QCommandLineParser parser;
    // Added for every command, so run can answer "vorim-skin COMMAND --help" before the command
    // checks its arguments.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")};
    // Added by check alone; runCheck reconciles it with --format.
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("The same as --format json.")};
    // Defaults to "text", so an unset --format reads as text; diff narrows the description to text
    // and json.
    QCommandLineOption format{QStringLiteral("format"),
                              QStringLiteral("text (FILE:LINE: error: MESSAGE, the default), json (one JSON array, "
                                             "with a stable \"rule\" for each finding) or github (GitHub Actions "
                                             "annotations)."),
                              QStringLiteral("text|json|github"), QStringLiteral("text")};
    QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Prints the errors alone, not the warnings.")};
    // Its description and value name are left empty here and filled per command, since -o is a
    // PNG, a skin file or a folder depending on the command.
    QCommandLineOption output{QStringLiteral("o"), QString(), QStringLiteral("path")};
    QCommandLineOption folder{QStringLiteral("d"),
                              QStringLiteral("Writes DIR/<file name without .vrk>.png for each skin; two skins of one "
                                             "name (in any letter case) are refused, and nothing is written."),
                              QStringLiteral("DIR")};
    QCommandLineOption picture{QStringLiteral("picture"), QString(), QStringLiteral("FILE.bmp")};
    QCommandLineOption toolBarPicture{QStringLiteral("toolbar-picture"),
                                      QStringLiteral("Draws the preview's tool bar on the toolbar background picture.")};
    // Defaults to "normal" for render; check clears the default and allows "all", so there
    // isParsedSet tells whether it was given.
    QCommandLineOption vision{QStringLiteral("vision"),
                              QStringLiteral("Draws the preview as a reader with this vision sees it: protanopia, "
                                             "deuteranopia, tritanopia, achromatopsia or normal."),
                              QStringLiteral("VISION"), QStringLiteral("normal")};
    // Kept as text here; runRender turns it into a whole number and rejects anything outside 1 to
    // 4.
    QCommandLineOption scale{QStringLiteral("scale"), QStringLiteral("Draws at N times the size (1 to 4)."),
                             QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption name{QStringLiteral("name"), QStringLiteral("The skin name: the package folder and line 0 of View.vrk."),
                            QStringLiteral("NAME")};
    QCommandLineOption author{QStringLiteral("author"), QString(), QStringLiteral("A")};
    QCommandLineOption version{QStringLiteral("version"), QString(), QStringLiteral("V")};
    QCommandLineOption email{QStringLiteral("email"), QString(), QStringLiteral("E")};
    QCommandLineOption description{QStringLiteral("description"), QString(), QStringLiteral("TEXT")};
    // No default: contrastOption reads an unset --contrast as the normal contrast.
    QCommandLineOption contrast{QStringLiteral("contrast"), QString(), QStringLiteral("4.5|7")};
    QCommandLineOption seed{QStringLiteral("seed"), QStringLiteral("The seed colour: #RRGGBB, $00BBGGRR or a decimal."),
                            QStringLiteral("COLOUR")};
    QCommandLineOption dark{QStringLiteral("dark"), QStringLiteral("A dark skin (a light one if not given).")};
    // Repeatable, so lockOptions reads every value with values(), not value().
    QCommandLineOption lock{QStringLiteral("lock"),
                            QStringLiteral("Keeps colour line LINE (as check numbers it: 21 is \"Основной цвет\") at "
                                           "COLOUR; the other lines are made around it. Repeatable."),
                            QStringLiteral("LINE=COLOUR")};
    // The "tonal" default means variantFromName always receives some name, even when --variant is
    // not given.
    QCommandLineOption variant{QStringLiteral("variant"), QString(), QStringLiteral("NAME"), QStringLiteral("tonal")};
    // Shares the name toolbar-picture with the render flag above; no command adds both, so one
    // parser never sees the two.
    QCommandLineOption toolBarPictureFile{QStringLiteral("toolbar-picture"),
                                          QStringLiteral("Also writes the toolbar background picture made with the skin, "
                                                         "a 24-bit BMP."),
                                          QStringLiteral("OUT.bmp")};
    QCommandLineOption zip{QStringLiteral("zip"),
                           QStringLiteral("Writes the package as one file, DIR/NAME.zip, holding NAME/Info.ini, "
                                          "NAME/View.vrk and NAME/PanBg.bmp.")};
    // Prefixes every usage error and picks the options in the constructor.
    const QString command;

    // Descriptions and value names are set before addOption, because the parser keeps its own copy
    // of each option; isSet on the member still matches the copy by its names.
    explicit CommandLine(const QString &commandName)
        : command(commandName)
    {
        // Options after file names still count as options, so "check a.vrk --json" is parsed as
        // JSON output; only after "--" does a dash-led argument become a file name.
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        parser.addOption(help);
        // A default package description, used only to show pack's defaults for author, version and
        // description in its help.
        const SkinPackageInfo start;
        if (command == QLatin1String("check")) {
            parser.setApplicationDescription(QStringLiteral("Prints every problem of each skin file, one a line."));
            vision.setDescription(QStringLiteral("Adds the contrast findings as a reader with this vision sees the "
                                                 "colours: protanopia, deuteranopia, tritanopia, achromatopsia, or "
                                                 "all of them."));
            vision.setValueName(QStringLiteral("VISION|all"));
            // With no default, isSet on --vision tells runCheck whether the reader asked for any
            // vision findings.
            vision.setDefaultValue(QString());
            parser.addOptions({format, json, quiet, vision});
            parser.addPositionalArgument(QStringLiteral("FILE.vrk"),
                                         QStringLiteral("Skin files; after --, a name that starts with a dash."),
                                         QStringLiteral("[--] FILE.vrk..."));
        } else if (command == QLatin1String("diff")) {
            parser.setApplicationDescription(QStringLiteral("Prints each setting two skins hold differently, and each text "
                                                            "that crosses 4.5:1 between them."));
            format.setDescription(QStringLiteral("text (one line a difference, the default) or json (one JSON array)."));
            format.setValueName(QStringLiteral("text|json"));
            parser.addOption(format);
            parser.addPositionalArgument(QStringLiteral("A.vrk"), QStringLiteral("The skin compared from (a skin file, a package "
                                                                                 "folder or a .zip package)."));
            parser.addPositionalArgument(QStringLiteral("B.vrk"), QStringLiteral("The skin compared to."));
        } else if (command == QLatin1String("render")) {
            parser.setApplicationDescription(QStringLiteral("Draws the preview as the editor shows it right after opening the skin."));
            output.setDescription(QStringLiteral("The PNG file (one skin only; not one of the inputs)."));
            output.setValueName(QStringLiteral("OUT.png"));
            picture.setDescription(QStringLiteral("The toolbar background picture; the starting gradient if not given. The preview shows it with --toolbar-picture."));
            parser.addOptions({output, folder, picture, toolBarPicture, vision, scale});
            parser.addPositionalArgument(QStringLiteral("FILE.vrk"), QStringLiteral("Skin files."), QStringLiteral("FILE.vrk..."));
        } else if (command == QLatin1String("generate")) {
            parser.setApplicationDescription(QStringLiteral("Writes a skin made from one colour, as \"Создать по цвету...\" makes it."));
            output.setDescription(QStringLiteral("The skin file to write."));
            output.setValueName(QStringLiteral("OUT.vrk"));
            contrast.setDescription(QStringLiteral("The contrast of its texts: normal (4.5:1, if not given) or high (7:1)."));
            contrast.setValueName(QStringLiteral("normal|high"));
            picture.setDescription(QStringLiteral("The toolbar background picture whose dominant colour is the seed."));
            variant.setDescription(QStringLiteral("The recipe: %1 (tonal if not given).").arg(variantNames().join(QLatin1String(", "))));
            parser.addOptions({seed, picture, dark, contrast, variant, lock, output, toolBarPictureFile});
        } else if (command == QLatin1String("fix")) {
            parser.setApplicationDescription(QStringLiteral("Writes a copy of the skin whose text colours all read at the contrast."));
            output.setDescription(QStringLiteral("The skin file to write."));
            output.setValueName(QStringLiteral("OUT.vrk"));
            contrast.setDescription(QStringLiteral("The contrast each text must reach: 4.5 (normal, if not given) or 7 (high)."));
            parser.addOptions({output, contrast});
            parser.addPositionalArgument(QStringLiteral("FILE.vrk"), QStringLiteral("The skin file."));
        } else if (command == QLatin1String("import")) {
            parser.setApplicationDescription(QStringLiteral("Makes a skin of a desktop's colour scheme as \"Импорт схемы...\" does."));
            output.setDescription(QStringLiteral("The skin file to write."));
            output.setValueName(QStringLiteral("OUT.vrk"));
            parser.addOption(output);
            parser.addPositionalArgument(QStringLiteral("SCHEME"),
                                         QStringLiteral("A KDE .colors, GTK 3 .css (or a theme folder) or Windows .theme file."));
        } else {
            parser.setApplicationDescription(QStringLiteral("Builds the skin package DIR/NAME as \"Создать скин\" does."));
            output.setDescription(QStringLiteral("The folder to build the package (or write the .zip) in; it must exist."));
            output.setValueName(QStringLiteral("DIR"));
            picture.setDescription(QStringLiteral("The toolbar background picture (PanBg.bmp); the starting gradient if not given."));
            author.setDescription(QStringLiteral("Author (\"%1\" if not given).").arg(start.author));
            version.setDescription(QStringLiteral("Version (\"%1\" if not given).").arg(start.version));
            email.setDescription(QStringLiteral("The author's e-mail (empty if not given)."));
            // Trimmed so the help line shows the default text without its trailing line break.
            description.setDescription(QStringLiteral("Description; may hold line breaks (\"%1\" and a line break if not given).")
                                           .arg(start.description.trimmed()));
            parser.addOptions({output, name, zip, author, version, email, description, picture});
            parser.addPositionalArgument(QStringLiteral("FILE.vrk"), QStringLiteral("The skin file."));
        }
    }
};

// Qt's own remarks (a missing runtime folder, what the offscreen platform cannot do) are not
// the tool's output; only its failures reach standard error.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only critical and fatal messages reach standard error, with the tool's prefix; debug, info
    // and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, QStringLiteral("vorim-skin: ") + message + QLatin1Char('\n'));
}

// A display is needed by nothing here: without one, Qt's offscreen platform draws.
void chooseOffscreenWithoutDisplay()
{
    // A QT_QPA_PLATFORM the user set always wins, and an X11 or Wayland display keeps the usual
    // platform; callers run this before loading the drawing module, whose functions get argc and
    // argv.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The module with render and pack: beside the executable in the build, in libexec/vorim-skin
// beside its bin folder when installed (a module only this program loads, out of the folders
// the system's library loader searches).
QFunctionPointer windowCommand(const char *name)
{
    // Static, so the module is loaded at most once per process. The folders come from
    // /proc/self/exe, made canonical so a symlink resolves to the real executable's folder.
    // Example: /usr/bin/vorim-skin is tried as /usr/bin, then as /usr/bin/../libexec/vorim-skin.
    static QLibrary module;
    if (!module.isLoaded()) {
        const QString exeFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QString why;
        for (const QString &folder : {exeFolder, exeFolder + QLatin1String("/../libexec/vorim-skin")}) {
            module.setFileName(folder + QLatin1String("/" VORIM_SKIN_WINDOW_MODULE));
            if (module.load())
                break;
            // When both folders fail, the message reported is the error of the last folder tried.
            why = module.errorString();
        }
        if (!module.isLoaded()) {
            printFailure(QStringLiteral("cannot load the module that draws: ") + why);
            return nullptr;
        }
    }
    // A symbol missing from a loaded module is reported the same way; every caller then returns
    // ExitFailed.
    QFunctionPointer function = module.resolve(name);
    if (!function)
        printFailure(QStringLiteral("cannot load the module that draws: ") + module.errorString());
    return function;
}

// Whether the skin to write is one of the files read; if so, says so: nothing is written.
bool writesOverInput(const QString &command, const QString &output, const QStringList &inputs)
{
    // The first input that names the same file as the output is quoted in the message, and the
    // loop stops there.
    for (const QString &input : inputs) {
        if (sameFile(output, input)) {
            printFailure(QStringLiteral("%1: the skin '%2' would be written over the input '%3'; nothing is written")
                             .arg(command, output, input));
            return true;
        }
    }
    return false;
}

// Whether two paths name one file: one existing file, or one path once made absolute.
bool samePath(const QString &a, const QString &b)
{
    // The second test covers files that do not exist yet. Example: "out.bmp" and "./out.bmp" both
    // clean to the same absolute path, so they match before either is written.
    return sameFile(a, b) || QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The usage error of the command being run.
int usageError(const CommandLine &cl, const QString &message)
{
    // Example: "fix: no skin file given", followed by the usage of fix alone.
    return usageError(cl.command + QLatin1String(": ") + message, cl.command);
}

// The one input file and the output (-o) of fix, pack and import, checked alike: the usage
// error, printed, when one of them is not as asked.
std::optional<int> oneFileAndOutputError(const CommandLine &cl, const QString &input, const QString &output)
{
    // The checks run in order: no file, more than one file, then no -o. Example: "pack a.vrk
    // b.vrk" gives "one skin file at a time"; a missing -o shows its value name, "(-o OUT.vrk)"
    // for fix and import, "(-o DIR)" for pack.
    const QStringList files = cl.parser.positionalArguments();
    if (files.isEmpty())
        return usageError(cl, QStringLiteral("no %1 given").arg(input));
    if (files.size() > 1)
        return usageError(cl, QStringLiteral("one %1 at a time").arg(input));
    if (!cl.parser.isSet(cl.output))
        return usageError(cl, QStringLiteral("no %1 given (-o %2)").arg(output, cl.output.valueName()));
    return std::nullopt;
}

int runCheck(CommandLine &cl)
{
    const QStringList files = cl.parser.positionalArguments();
    if (files.isEmpty())
        return usageError(cl, QStringLiteral("no skin file given"));
    // Always a value, "text" when --format is not given, so the chain below yields exactly one
    // format or a usage error.
    const QString format = cl.parser.value(cl.format);
    CheckFormat chosen = CheckFormat::Text;
    if (format == QLatin1String("json"))
        chosen = CheckFormat::Json;
    else if (format == QLatin1String("github"))
        chosen = CheckFormat::Github;
    else if (format != QLatin1String("text"))
        return usageError(cl, QStringLiteral("--format takes text, json or github, not '%1'").arg(format));
    // --json alone overrides the text default, and together with --format json it agrees; only an
    // explicit --format text or github beside it is refused as two formats.
    if (cl.parser.isSet(cl.json)) {
        if (cl.parser.isSet(cl.format) && chosen != CheckFormat::Json)
            return usageError(cl, QStringLiteral("--json and --format %1 ask for two formats").arg(format));
        chosen = CheckFormat::Json;
    }
    std::vector<Vision> visions;
    // "normal" leaves the list empty, just as not giving --vision does. "all" is tested before the
    // unknown-name case, so it is accepted whatever visionFromName makes of it.
    if (cl.parser.isSet(cl.vision)) {
        const QString name = cl.parser.value(cl.vision);
        const std::optional<Vision> one = visionFromName(name);
        if (name == QLatin1String("all")) {
            visions = {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia, Vision::Achromatopsia};
        } else if (one && *one != Vision::Normal) {
            visions = {*one};
        } else if (!one) {
            return usageError(cl, QStringLiteral("--vision takes protanopia, deuteranopia, tritanopia, "
                                                 "achromatopsia or all, not '%1'").arg(name));
        }
    }
    // Reading files and asking fontconfig need no application object; not making one keeps
    // the start as short as a bare Qt program's.
    return checkSkins(files, chosen, cl.parser.isSet(cl.quiet), visions);
}

// The contrast of --contrast: "4.5" or "normal", "7" or "high"; the normal one when not given.
std::optional<double> contrastOption(CommandLine &cl)
{
    // Both commands accept either spelling, "4.5"/"normal" and "7"/"high"; only their error
    // messages name one form each.
    if (!cl.parser.isSet(cl.contrast))
        return MinimumReadableContrast;
    const QString value = cl.parser.value(cl.contrast);
    if (value == QLatin1String("4.5") || value == QLatin1String("normal"))
        return MinimumReadableContrast;
    if (value == QLatin1String("7") || value == QLatin1String("high"))
        return HighReadableContrast;
    return std::nullopt;
}

int runFix(CommandLine &cl)
{
    // The names passed in only shape the messages, e.g. "no output file given (-o OUT.vrk)".
    if (const std::optional<int> error = oneFileAndOutputError(cl, QStringLiteral("skin file"), QStringLiteral("output file")))
        return *error;
    const QStringList files = cl.parser.positionalArguments();
    const std::optional<double> target = contrastOption(cl);
    if (!target)
        return usageError(cl, QStringLiteral("--contrast takes 4.5 or 7, not '%1'").arg(cl.parser.value(cl.contrast)));
    // Refused before fixSkin runs, so a skin is never written over the file it is read from.
    if (writesOverInput(cl.command, cl.parser.value(cl.output), files))
        return ExitFailed;
    return fixSkin(files.front(), cl.parser.value(cl.output), *target);
}

int runDiff(CommandLine &cl)
{
    const QStringList files = cl.parser.positionalArguments();
    // Exactly two positionals; both one and three are refused with the same message.
    if (files.size() != 2)
        return usageError(cl, QStringLiteral("give two skins, A and B"));
    const QString format = cl.parser.value(cl.format);
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return usageError(cl, QStringLiteral("--format takes text or json, not '%1'").arg(format));
    // Any format other than text and json has already been refused above, so the choice here is
    // between those two.
    return diffSkins(files.at(0), files.at(1), format == QLatin1String("json") ? DiffFormat::Json : DiffFormat::Text);
}

// The --lock options: a colour line as check numbers it (the skin line plus one) and a colour
// as --seed takes it; nothing when one is not.
std::optional<std::vector<LockedColour>> lockOptions(CommandLine &cl, QString &wrong)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})=(.+)$"));
    std::vector<LockedColour> locks;
    for (const QString &value : cl.parser.values(cl.lock)) {
        const QRegularExpressionMatch match = form.match(value);
        // A value that does not match leaves the colour empty as well, so it is refused below
        // whatever line value it gets.
        const int line = match.hasMatch() ? match.captured(1).toInt() - 1 : -1;
        const std::optional<std::uint32_t> rgb = match.hasMatch() ? parseSeedColour(match.captured(2)) : std::nullopt;
        // Compared only with locks already accepted, so the second lock of a line is the one
        // quoted as wrong.
        const bool twice = std::any_of(locks.begin(), locks.end(), [line](const LockedColour &l) { return l.line == line; });
        if (line < FirstColourLine || line > LastColourLine || !rgb || twice) {
            // Only the first wrong value is kept; the caller quotes it in its usage error.
            wrong = value;
            return std::nullopt;
        }
        locks.push_back({line, *rgb});
    }
    return locks;
}

int runGenerate(CommandLine &cl, int &argc, char **argv)
{
    const QString command = QStringLiteral("generate");
    // The skin goes to -o; a file name given without an option is refused.
    if (!cl.parser.positionalArguments().isEmpty())
        return usageError(cl, QStringLiteral("takes no file but -o OUT.vrk"));
    const bool fromPicture = cl.parser.isSet(cl.picture);
    // Exactly one source of the seed: both --seed and --picture, or neither, is a usage error.
    if (cl.parser.isSet(cl.seed) == fromPicture)
        return usageError(cl, QStringLiteral("give either --seed COLOUR or --picture FILE.bmp"));
    if (!cl.parser.isSet(cl.output))
        return usageError(cl, QStringLiteral("no output file given (-o OUT.vrk)"));
    GenerateRequest request;
    // With --picture no seed colour is read here; the drawing module gets only the picture's path.
    if (!fromPicture) {
        const std::optional<std::uint32_t> rgb = parseSeedColour(cl.parser.value(cl.seed));
        if (!rgb)
            return usageError(cl, QStringLiteral("--seed takes #RRGGBB, $00BBGGRR or a decimal, not '%1'")
                                  .arg(cl.parser.value(cl.seed)));
        request.seed.rgb = *rgb;
    }
    const std::optional<double> target = contrastOption(cl);
    if (!target)
        return usageError(cl, QStringLiteral("--contrast takes normal or high, not '%1'").arg(cl.parser.value(cl.contrast)));
    QString wrongLock;
    const std::optional<std::vector<LockedColour>> locks = lockOptions(cl, wrongLock);
    if (!locks)
        return usageError(cl, QStringLiteral("--lock takes LINE=COLOUR once a line, LINE a colour line (%1 to %2) as "
                                             "check numbers it, COLOUR as --seed takes it; not '%3'")
                                  .arg(FirstColourLine + 1).arg(LastColourLine + 1).arg(wrongLock));
    const std::optional<SkinVariant> variant = variantFromName(cl.parser.value(cl.variant));
    if (!variant)
        return usageError(cl, QStringLiteral("--variant takes %1, not '%2'")
                              .arg(variantNames().join(QLatin1String(", ")), cl.parser.value(cl.variant)));
    request.seed.dark = cl.parser.isSet(cl.dark);
    request.seed.contrast = *target;
    request.seed.variant = *variant;
    request.output = cl.parser.value(cl.output);
    request.locks = *locks;
    // Empty when the option is not given, since it has no default; the tests below rely on that.
    request.toolbarPicture = cl.parser.value(cl.toolBarPictureFile);
    QStringList inputs;
    if (fromPicture) {
        request.picture = cl.parser.value(cl.picture);
        // Only the picture is an input, since a seed colour names no file.
        inputs << *request.picture;
    }
    if (writesOverInput(command, request.output, inputs))
        return ExitFailed;
    // The picture is neither the skin nor the picture read.
    if (!request.toolbarPicture.isEmpty()) {
        // Compared with the read picture and the skin to be written; samePath also catches outputs
        // that do not exist yet.
        for (const QString &other : inputs + QStringList{request.output}) {
            if (samePath(request.toolbarPicture, other)) {
                printFailure(QStringLiteral("generate: the picture '%1' would be written over '%2'; nothing is written")
                                 .arg(request.toolbarPicture, other));
                return ExitFailed;
            }
        }
    }
    // A seed colour with no picture to read or write needs no graphics, so the skin is written
    // without loading the module.
    if (!fromPicture && request.toolbarPicture.isEmpty())
        return writeGeneratedSkin(request.seed, request.locks, request.output);

    // Reading and writing a picture take the graphical libraries, which only the module loads.
    chooseOffscreenWithoutDisplay();
    // The module gets argc and argv as main received them, together with the checked request.
    const auto generate = reinterpret_cast<VorimSkinGenerate>(windowCommand("vorimSkinGenerate"));
    return generate ? generate(argc, argv, request) : ExitFailed;
}

int runRender(CommandLine &cl, int &argc, char **argv)
{
    const QStringList files = cl.parser.positionalArguments();
    const QString command = QStringLiteral("render");
    if (files.isEmpty())
        return usageError(cl, QStringLiteral("no skin file given"));
    const bool toFile = cl.parser.isSet(cl.output);
    const bool toFolder = cl.parser.isSet(cl.folder);
    // Exactly one destination: both -o and -d, or neither, is refused.
    if (toFile == toFolder)
        return usageError(cl, QStringLiteral("give either -o OUT.png or -d DIR"));
    if (toFile && files.size() > 1)
        return usageError(cl, QStringLiteral("-o takes one skin; use -d DIR for several"));
    bool isNumber = false;
    // toInt fails on text such as "2.5" or "two"; "--scale 5" parses but is out of range.
    const int scale = cl.parser.value(cl.scale).toInt(&isNumber);
    if (!isNumber || scale < 1 || scale > 4)
        return usageError(cl, QStringLiteral("--scale takes a whole number from 1 to 4, not '%1'")
                              .arg(cl.parser.value(cl.scale)));

    // A folder that cannot take the pictures is said once, not once for each skin.
    if (toFolder) {
        // folderWriteError gives a system error number, zero when the folder can take files; it is
        // checked once before any job is made.
        const QString folder = cl.parser.value(cl.folder);
        if (const int error = folderWriteError(folder)) {
            printFailure(QStringLiteral("render: cannot write into '%1': %2").arg(folder, systemReason(error)));
            return ExitFailed;
        }
    }

    std::vector<RenderJob> jobs;
    for (const QString &file : files) {
        // With -o the one skin goes to the given path; with -d each skin gets its own name in DIR,
        // which per the -d help is its file name without .vrk plus .png.
        const QString png = toFile ? cl.parser.value(cl.output)
                                   : QDir(cl.parser.value(cl.folder)).filePath(galleryFileName(file));
        jobs.push_back({file, png});
    }
    std::optional<QString> picture;
    if (cl.parser.isSet(cl.picture))
        picture = cl.parser.value(cl.picture);
    QStringList inputs = files;
    if (picture)
        inputs << *picture;
    // Every job is checked before anything is drawn, so a clash named by renderConflict leaves no
    // picture half written.
    const QString conflict = renderConflict(jobs, inputs);
    if (!conflict.isEmpty()) {
        printFailure(QStringLiteral("render: ") + conflict + QStringLiteral("; nothing is written"));
        return ExitFailed;
    }

    RenderRequest request{jobs, picture};
    request.toolBarPicture = cl.parser.isSet(cl.toolBarPicture);
    // Passed on as text: the module checks the vision name and reports a usage error itself.
    request.vision = cl.parser.value(cl.vision);

    // Set before the module starts Qt so drawing uses it; a scale of 1 leaves any QT_SCALE_FACTOR
    // already in the environment as it was.
    if (scale != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    chooseOffscreenWithoutDisplay();
    const auto render = reinterpret_cast<VorimSkinRender>(windowCommand("vorimSkinRender"));
    if (!render)
        return ExitFailed;
    // The module checks what only it can name (the visions), and reports a usage error as
    // the message alone.
    const int code = render(argc, argv, request);
    if (code == ExitUsage)
        usageTail(command);
    return code;
}

int runPack(CommandLine &cl, int &argc, char **argv)
{
    // pack's -o names the folder, hence "folder" in its messages.
    if (const std::optional<int> error = oneFileAndOutputError(cl, QStringLiteral("skin file"), QStringLiteral("folder")))
        return *error;
    const QStringList files = cl.parser.positionalArguments();
    if (!cl.parser.isSet(cl.name))
        return usageError(cl, QStringLiteral("no skin name given (--name NAME)"));

    SkinPackageInfo info;
    info.name = cl.parser.value(cl.name);
    // Only options actually given replace an entry, so the defaults of SkinPackageInfo, which
    // pack's help quotes, stay otherwise; an option given an empty value empties its entry.
    auto take = [&cl](const QCommandLineOption &option, QString &entry) {
        if (cl.parser.isSet(option))
            entry = cl.parser.value(option);
    };
    take(cl.author, info.author);
    take(cl.version, info.version);
    take(cl.email, info.email);
    take(cl.description, info.description);
    std::optional<QString> picture;
    if (cl.parser.isSet(cl.picture))
        picture = cl.parser.value(cl.picture);

    chooseOffscreenWithoutDisplay();
    const auto pack = reinterpret_cast<VorimSkinPack>(windowCommand("vorimSkinPack"));
    // --zip is passed as a flag; the package is written to the -o folder either way.
    return pack ? pack(argc, argv, PackRequest{files.front(), cl.parser.value(cl.output), info, picture, cl.parser.isSet(cl.zip)})
                : ExitFailed;
}

int runImport(CommandLine &cl)
{
    if (const std::optional<int> error = oneFileAndOutputError(cl, QStringLiteral("scheme file"), QStringLiteral("skin file")))
        return *error;
    const QStringList files = cl.parser.positionalArguments();
    // A theme folder is read through the gtk.css in it.
    if (writesOverInput(cl.command, cl.parser.value(cl.output), {files.front(), schemeFileOf(files.front())}))
        return ExitFailed;
    return importScheme(files.front(), cl.parser.value(cl.output));
}

int run(int &argc, char *argv[])
{
    // Installed first, so Qt's remarks during the whole run are filtered.
    qInstallMessageHandler(quietQtMessages);
    QStringList args;
    // As the bytes they are: a file name that is not UTF-8 still names its file.
    for (int i = 0; i < argc; ++i)
        args << fileNameFromNative(QByteArray(argv[i]));

    // The first argument is the program itself. Example: "vorim-skin" alone gives "no command
    // given" and the whole tool's hint.
    if (args.size() < 2)
        return usageError(QStringLiteral("no command given"));
    const QString command = args.at(1);
    // Top-level help only as the first argument; "vorim-skin check --help" is left to the
    // command's parser.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        print(stdout, wholeUsage() + QLatin1Char('\n') + helpText());
        return ExitOk;
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        print(stdout, versionText());
        return ExitOk;
    }
    // Example: "-x" gives "unknown option '-x'"; "chek" gives "unknown command 'chek'"; both end
    // with the tool's own hint, since the command is unknown.
    if (!isCommand(command)) {
        return usageError(command.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option '%1'").arg(command)
                                                               : QStringLiteral("unknown command '%1'").arg(command));
    }

    CommandLine cl(command);
    QStringList commandArgs = args.mid(2);
    // The parser drops its first argument as the program name, so the command name takes that
    // place.
    commandArgs.prepend(QStringLiteral("vorim-skin ") + command);
    // Fails on an option this command does not take or an option missing its value; the parser's
    // text follows the command name.
    if (!cl.parser.parse(commandArgs))
        return usageError(command + QLatin1String(": ") + cl.parser.errorText(), command);
    // Checked before any command validation, so "render --help" works without files or -o.
    if (cl.parser.isSet(cl.help)) {
        QString help = cl.parser.helpText();
        // The parser names the program by its path; the help names the command.
        const qsizetype options = help.indexOf(QLatin1String(" [options]"));
        // Example: "Usage: /usr/bin/vorim-skin [options] FILE.vrk..." becomes "Usage: vorim-skin
        // render [options] FILE.vrk..."; the 7 characters of "Usage: " are kept, and the text is
        // left alone if it is laid out otherwise.
        if (help.startsWith(QLatin1String("Usage: ")) && options > 0)
            help.replace(7, options - 7, QLatin1String("vorim-skin ") + command);
        print(stdout, help);
        return ExitOk;
    }

    if (command == QLatin1String("check"))
        return runCheck(cl);
    if (command == QLatin1String("diff"))
        return runDiff(cl);
    if (command == QLatin1String("render"))
        return runRender(cl, argc, argv);
    if (command == QLatin1String("fix"))
        return runFix(cl);
    if (command == QLatin1String("generate"))
        return runGenerate(cl, argc, argv);
    if (command == QLatin1String("import"))
        return runImport(cl);
    // pack is the only command left after isCommand and the tests above.
    return runPack(cl, argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // run returns an exit code only after all output is written, so stdout's state is final here.
    const int code = run(argc, argv);
    // Output that did not reach its file is a failure, whatever the command did.
    if (!finishOutput(stdout))
        return code == ExitUsage ? code : ExitFailed;
    return code;
}
