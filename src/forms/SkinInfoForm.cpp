#include "SkinInfoForm.h"

#include "AnsiCodec.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "FileIo.h"
#include "Picture.h"
#include "PlatformError.h"
#include "SkinDocument.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

#include <cerrno>

namespace vsc {

namespace {

constexpr int LabelLeft = 16;
constexpr int BoxLeft = 96;
constexpr int BoxWidth = 201;
constexpr int LineBoxHeight = 21;

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->adjustSize();
    label->move(LabelLeft, top);
    return label;
}

QLineEdit *addLineBox(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(BoxLeft, top, BoxWidth, LineBoxHeight);
    return box;
}

// The skins are for a Windows program, so a name Windows would refuse as a file name is
// refused here too, even where this system would take it.
bool isWindowsFileName(const QString &name)
{
    // A name fails on any character below 0x20 or any of the seven listed characters. Slash and
    // backslash pass this check, and an empty name passes too.
    for (QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

QString withCrLf(QString text)
{
    // The order matters. Collapsing "\r\n" first stops it from becoming two breaks, and a lone
    // '\r' becomes '\n' before every '\n' is widened. For example, "a\r\nb\rc\nd" goes to
    // "a\nb\nc\nd" and then to "a\r\nb\r\nc\r\nd".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

TSkinInfoF::TSkinInfoF(Dialogs &dialogs, SkinDocument &document, const Picture &background,
                       const QString &exeFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
    , m_document(document)
    , m_background(background)
    , m_exeFolder(exeFolder)
{
    setObjectName(QStringLiteral("SkinInfoF"));
    setWindowTitle(QStringLiteral("Информация скина"));
    setFixedSize(309, 204);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);

    addLabel(this, "Label1", QStringLiteral("Имя скина:"), 16);
    addLabel(this, "Label2", QStringLiteral("Автор скина:"), 40);
    addLabel(this, "Label3", QStringLiteral("E-mail автора:"), 64);
    addLabel(this, "Label4", QStringLiteral("Версия скина:"), 88);
    addLabel(this, "Label5", QStringLiteral("Описание:"), 112);

    Edit1 = addLineBox(this, "Edit1", QStringLiteral("NewSkin"), 14);
    Edit2 = addLineBox(this, "Edit2", QStringLiteral("Vorim Creator"), 38);
    Edit4 = addLineBox(this, "Edit4", QString(), 62);
    Edit3 = addLineBox(this, "Edit3", QStringLiteral("1.0"), 86);

    Comment = new QPlainTextEdit(this);
    Comment->setObjectName(QStringLiteral("Comment"));
    Comment->setGeometry(BoxLeft, 112, BoxWidth, 57);
    Comment->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Comment->setTabChangesFocus(true);
    Comment->setPlainText(QStringLiteral("Скин к Vorim\n"));

    Button1 = new QPushButton(QStringLiteral("Создать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(112, 176, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TSkinInfoF::Button1Click);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Comment);
    setTabOrder(Comment, Edit4);
    setTabOrder(Edit4, Button1);
    Edit1->setFocus();
}

QString TSkinInfoF::descriptionText() const
{
    // toPlainText() would turn non-breaking spaces into plain ones; the raw text keeps every
    // character and marks the line breaks as paragraph separators.
    QString text = Comment->document()->toRawText();
    // Only paragraph separators, which come from Enter, are turned into '\n' here; any other
    // character of the raw text stays as it is.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QByteArray TSkinInfoF::infoFileBytes() const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = Edit2->text() + crlf + Edit3->text() + crlf + Edit4->text() + crlf
        + withCrLf(descriptionText()) + crlf;
    return encodeAnsi(text);
}

void TSkinInfoF::Button1Click()
{
    runHandler(m_dialogs, this, [this] {
        const QString name = Edit1->text();
        const QString folder = m_exeFolder + QLatin1String("Skins/")
            + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString infoPath = folder + QLatin1String("/Info.ini");
        // The check runs after infoPath is built so the error can name the file that could not be
        // made, with EINVAL's reason.
        if (!isWindowsFileName(name))
            throw PlatformError::cannotCreateFile(infoPath, systemReason(EINVAL));

        // The steps run in order and a throw stops the rest, so files written before a failure
        // stay on disk.
        createFolder(folder);
        writeWholeFile(infoPath, infoFileBytes());
        m_document.setLine(0, name);
        m_document.saveToFile(folder + QLatin1String("/View.vrk"));
        m_background.saveToFile(folder + QLatin1String("/PanBg.bmp"));
        m_dialogs.showMessage(this, QStringLiteral("Ваш скин ") + name + QStringLiteral(" успешно создан!"));
        accept();
    });
}

void TSkinInfoF::keyPressEvent(QKeyEvent *event)
{
    // No key closes this dialog: it has no cancel button.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSkinInfoF::showEvent(QShowEvent *event)
{
    // For example, a 309 by 204 dialog on an available area centred at (960, 520) moves to (806,
    // 418).
    if (QScreen *current = screen())
        move(current->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

} // namespace vsc
