#include "SkinInfoDialog.h"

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
    for (QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

QString withCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

SkinInfoDialog::SkinInfoDialog(Dialogs &dialogs, SkinDocument &document, const Picture &background,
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

    m_nameEdit = addLineBox(this, "Edit1", QStringLiteral("NewSkin"), 14);
    m_authorEdit = addLineBox(this, "Edit2", QStringLiteral("Vorim Creator"), 38);
    m_emailEdit = addLineBox(this, "Edit4", QString(), 62);
    m_versionEdit = addLineBox(this, "Edit3", QStringLiteral("1.0"), 86);

    m_descriptionEdit = new QPlainTextEdit(this);
    m_descriptionEdit->setObjectName(QStringLiteral("Comment"));
    m_descriptionEdit->setGeometry(BoxLeft, 112, BoxWidth, 57);
    m_descriptionEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_descriptionEdit->setTabChangesFocus(true);
    m_descriptionEdit->setPlainText(QStringLiteral("Скин к Vorim\n"));

    m_createButton = new QPushButton(QStringLiteral("Создать"), this);
    m_createButton->setObjectName(QStringLiteral("Button1"));
    m_createButton->setGeometry(112, 176, 75, 25);
    m_createButton->setDefault(true);
    connect(m_createButton, &QPushButton::clicked, this, &SkinInfoDialog::createPackage);

    setTabOrder(m_nameEdit, m_authorEdit);
    setTabOrder(m_authorEdit, m_versionEdit);
    setTabOrder(m_versionEdit, m_descriptionEdit);
    setTabOrder(m_descriptionEdit, m_emailEdit);
    setTabOrder(m_emailEdit, m_createButton);
    m_nameEdit->setFocus();
}

QString SkinInfoDialog::descriptionText() const
{
    // toPlainText() would turn non-breaking spaces into plain ones; the raw text keeps every
    // character and marks Enter's line breaks as paragraph separators and Shift+Enter's as line
    // separators. Every break the user sees is a break in the file.
    QString text = m_descriptionEdit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QByteArray SkinInfoDialog::infoFileBytes() const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = m_authorEdit->text() + crlf + m_versionEdit->text() + crlf + m_emailEdit->text() + crlf
        + withCrLf(descriptionText()) + crlf;
    return encodeAnsi(text);
}

void SkinInfoDialog::createPackage()
{
    runHandler(m_dialogs, this, [this] {
        const QString name = m_nameEdit->text();
        const QString folder = m_exeFolder + QLatin1String("Skins/")
            + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString infoPath = folder + QLatin1String("/Info.ini");
        if (!isWindowsFileName(name))
            throw PlatformError::cannotCreateFile(infoPath, systemReason(EINVAL));

        createFolder(folder);
        writeWholeFile(infoPath, infoFileBytes());
        m_document.setLine(0, name);
        m_document.saveToFile(folder + QLatin1String("/View.vrk"));
        m_background.saveToFile(folder + QLatin1String("/PanBg.bmp"));
        m_dialogs.showMessage(this, QStringLiteral("Ваш скин ") + name + QStringLiteral(" успешно создан!"));
        accept();
    });
}

void SkinInfoDialog::keyPressEvent(QKeyEvent *event)
{
    // No key closes this dialog: it has no cancel button.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SkinInfoDialog::showEvent(QShowEvent *event)
{
    if (QScreen *current = screen())
        move(current->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

} // namespace vsc
