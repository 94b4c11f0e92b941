/*
 * Holds what vorim-skin prints about its use: one table of each command's usage lines, and the
 * help paragraphs. Command recognition, the full usage and the per-command usage all read that one
 * table, so a command added there shows up in all three. A table entry is split into lines, and
 * then "Usage: " is put before the first line and seven blanks before each later one, so every
 * line starts in the same column. The help text is returned unchanged after decoding from UTF-8.
 */
#include "CommandUsage.h"

#include <QStringList>

namespace vsc {

namespace {

// Each command's usage, its lines after the "Usage: " or the blanks that stand for it.
struct CommandUsage
{
    // The name typed is compared with this exactly, letter case included.
    const char *command;
    // Every line, the last one included, must end in '\n', because the splitting drops the final
    // piece. Continuation lines carry blanks as wide as "vorim-skin COMMAND " so their options
    // line up under the first line's.
    const char *lines;
};
// The order of this table is the order of the full usage and of the command list printed after a
// usage error.
const CommandUsage kUsages[] = {
    {"check", "vorim-skin check [--format text|json|github] [--quiet] [--vision VISION|all]\n"
              "                 [--] FILE.vrk...\n"},
    {"diff", "vorim-skin diff A.vrk B.vrk [--format text|json]\n"},
    {"render", "vorim-skin render FILE.vrk -o OUT.png [--picture FILE.bmp] [--toolbar-picture]\n"
               "                  [--vision VISION] [--scale N]\n"
               "vorim-skin render FILE.vrk... -d DIR [--picture FILE.bmp] [--toolbar-picture]\n"
               "                  [--vision VISION] [--scale N]\n"},
    {"pack", "vorim-skin pack FILE.vrk -o DIR --name NAME [--zip] [--author A] [--version V]\n"
             "                [--email E] [--description TEXT] [--picture FILE.bmp]\n"},
    {"fix", "vorim-skin fix FILE.vrk -o OUT.vrk [--contrast 4.5|7]\n"},
    {"generate", "vorim-skin generate (--seed COLOUR | --picture FILE.bmp) [--dark] [--contrast high]\n"
                 "                    [--variant NAME] [--lock LINE=COLOUR]... -o OUT.vrk\n"
                 "                    [--toolbar-picture OUT.bmp]\n"},
    {"import", "vorim-skin import SCHEME -o OUT.vrk\n"},
};

// "Usage: " before the first line, its width of blanks before the others.
QString usageText(const QStringList &lines)
{
    QString text;
    // "Usage: " is seven characters, the same as the blanks, which keeps the lines aligned; it is
    // chosen by whether anything was written yet, so an empty list gives an empty string.
    for (const QString &line : lines)
        text += (text.isEmpty() ? QStringLiteral("Usage: ") : QStringLiteral("       ")) + line + QLatin1Char('\n');
    return text;
}

QStringList usageLines(const CommandUsage &usage)
{
    // "a\nb\n" splits into "a", "b" and an empty last piece, and that empty piece is what
    // removeLast drops; an entry without a final newline would lose a real line.
    QStringList lines = QString::fromUtf8(usage.lines).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

// Holds Cyrillic dialog names and ΔE as UTF-8 bytes, which is why it is decoded with fromUtf8.
const char *const kHelp =
    "Checks, renders and packs skins of the Vorim application, exactly as Vorim Skin Creator\n"
    "reads, shows and packs them.\n"
    "\n"
    "Commands:\n"
    "  check   reads each skin file as the editor's Open does and prints every problem, one a\n"
    "          line, as FILE:LINE: error: MESSAGE or FILE:LINE: warning: MESSAGE (LINE 0 is the\n"
    "          whole file); --format json prints them as one JSON array, --format github as\n"
    "          GitHub Actions annotations, --quiet the errors alone; --vision adds the contrast\n"
    "          of each text as a reader with that colour-vision deficiency sees it (all: each\n"
    "          of the four). Exit code 1 when any file has an error.\n"
    "  diff    prints each setting two skins hold differently (colours by the colour they draw,\n"
    "          with their distance ΔE in Oklab), then each text that reads well in one and\n"
    "          below 4.5:1 in the other; --format json prints them as one JSON array. Exit\n"
    "          code 0 when they are equal, 1 when they differ, 2 when one cannot be read.\n"
    "  render  draws the preview as the editor shows it right after opening the skin, into a\n"
    "          PNG file (-o), or into DIR/<name>.png for each skin (-d); --scale 2 draws it at\n"
    "          twice the size.\n"
    "  pack    builds the skin package DIR/NAME with Info.ini, View.vrk and PanBg.bmp, as\n"
    "          \"Создать скин\" does, or with --zip the one file DIR/NAME.zip of them; options\n"
    "          not given take the dialog's starting texts, and the starting gradient stands in\n"
    "          for a picture not given.\n"
    "  fix     writes a copy of the skin (-o) in which each text colour that reads below the\n"
    "          contrast (4.5:1, or 7:1 with --contrast 7) on its backgrounds takes the nearest\n"
    "          colour of its hue that reaches it; every other line is kept byte for byte. Prints\n"
    "          each change as FILE:LINE: fixed: ...; exit code 1 when a text cannot be fixed\n"
    "          (the copy holds every fix that could be made).\n"
    "  generate  writes a skin made from one colour (#RRGGBB, $00BBGGRR or a decimal), or from\n"
    "          the picture's most dominant colour, as \"Создать по цвету...\" makes it on a new\n"
    "          skin: light, or dark with --dark; its texts at 4.5:1, or 7:1 with --contrast high;\n"
    "          by the recipe --variant names (tonal, vibrant, expressive, fidelity, monochrome or\n"
    "          neutral; tonal if not given). --toolbar-picture also writes the toolbar picture\n"
    "          made with it, a 24-bit BMP.\n"
    "          --lock LINE=COLOUR keeps a colour line (numbered as check numbers it) and makes\n"
    "          the others around it; locks that cannot all be kept: exit code 1, nothing written.\n"
    "  import  makes a skin of a desktop's colour scheme (KDE .colors, GTK 3 gtk.css or theme\n"
    "          folder, Windows .theme) as \"Импорт схемы...\" does on a new skin, and writes it\n"
    "          to OUT.vrk; prints the scheme's errors as FILE:LINE: error: MESSAGE and each\n"
    "          colour it adjusted for contrast. Exit code 1 when the scheme cannot be read.\n"
    "\n"
    "Wherever a command reads a skin (check, diff, render), a package folder or a package\n"
    "archive (.zip) may stand for it: its View.vrk is read.\n"
    "\n"
    "Run 'vorim-skin COMMAND --help' for a command's options. Exit codes: 0 done, 1 a skin\n"
    "with an error or a file that could not be read or written, 2 a usage error.\n";

} // namespace

bool isCommand(const QString &name)
{
    // A linear scan over the seven entries, exact and case-sensitive like every lookup here.
    for (const CommandUsage &usage : kUsages) {
        if (name == QLatin1String(usage.command))
            return true;
    }
    return false;
}

// The usage of every command, for --help.
QString wholeUsage()
{
    QStringList lines;
    for (const CommandUsage &usage : kUsages)
        lines += usageLines(usage);
    // The --help and --version line is added after every command's lines, so it is printed last
    // and with the seven blanks.
    lines << QStringLiteral("vorim-skin --help | --version");
    return usageText(lines);
}

// The usage of one command, or of the tool when there is none.
QString commandUsage(const QString &command)
{
    // A name not in the table, the empty name included, falls through to the generic line followed
    // by "Commands: check, diff, render, pack, fix, generate, import".
    for (const CommandUsage &usage : kUsages) {
        if (command == QLatin1String(usage.command))
            return usageText(usageLines(usage));
    }
    QStringList commands;
    for (const CommandUsage &usage : kUsages)
        commands << QLatin1String(usage.command);
    return usageText({QStringLiteral("vorim-skin COMMAND [options] FILE...")})
        + QStringLiteral("Commands: %1\n").arg(commands.join(QLatin1String(", ")));
}

QString helpText()
{
    return QString::fromUtf8(kHelp);
}

} // namespace vsc
