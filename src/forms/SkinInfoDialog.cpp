/*
 * Builds the skin information dialog at a fixed size with hand-placed widgets, and turns a click
 * on "Создать" into a written skin package. The constructor fills the boxes from a default
 * SkinPackageInfo and wires the buttons. createPackage reads the boxes, with descriptionText
 * turning every kind of break into '\n'. It passes them, with the document and the background
 * picture, to the package writers, then reports where the package went. showEvent centres the
 * dialog on its screen each time it is shown.
 */
#include "SkinInfoDialog.h"

#include "DeviceFont.h"
#include "WindowPlacement.h"

#include "Dialogs.h"
#include "ErrorReport.h"
#include "Picture.h"
#include "SkinDocument.h"
#include "SkinPackage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace vsc {

namespace {

// Shared layout: labels start at x 16 and boxes at x 96. A box 201 wide ends at 297, which leaves
// 12 pixels inside the 309-wide dialog.
constexpr int LabelLeft = 16;
constexpr int BoxLeft = 96;
constexpr int BoxWidth = 201;
constexpr int LineBoxHeight = 21;

// adjustSize runs before move so the label takes the width its text needs, with only its left edge
// fixed.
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

} // namespace

// CustomizeWindowHint with only the title, system menu and close hints leaves no minimise or
// maximise button. Together with setFixedSize, the dialog cannot be resized.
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
    setFixedSize(309, 228);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(fontForScreen(font));

    addLabel(this, "Label1", packageEntryLabel(PackageEntry::Name), 16);
    addLabel(this, "Label2", packageEntryLabel(PackageEntry::Author), 40);
    addLabel(this, "Label3", packageEntryLabel(PackageEntry::Email), 64);
    addLabel(this, "Label4", packageEntryLabel(PackageEntry::Version), 88);
    addLabel(this, "Label5", packageEntryLabel(PackageEntry::Description), 112);

    // A default-constructed SkinPackageInfo gives the starting text of every box, so the dialog
    // opens with whatever its members start with.
    const SkinPackageInfo start;
    m_nameEdit = addLineBox(this, "Edit1", start.name, 14);
    m_authorEdit = addLineBox(this, "Edit2", start.author, 38);
    // The e-mail box "Edit4" sits third on screen (top 62), above the version box "Edit3" (top
    // 86); the object names stay as they are.
    m_emailEdit = addLineBox(this, "Edit4", start.email, 62);
    m_versionEdit = addLineBox(this, "Edit3", start.version, 86);

    m_descriptionEdit = new QPlainTextEdit(this);
    m_descriptionEdit->setObjectName(QStringLiteral("Comment"));
    m_descriptionEdit->setGeometry(BoxLeft, 112, BoxWidth, 57);
    m_descriptionEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the description instead of inserting a tab character, so the tab order below also
    // reaches the boxes after it.
    m_descriptionEdit->setTabChangesFocus(true);
    m_descriptionEdit->setPlainText(start.description);

    // The package as one file to send instead of a folder.
    m_zipBox = new QCheckBox(QStringLiteral("Одним файлом (.zip)"), this);
    m_zipBox->setObjectName(QStringLiteral("ZipCheckBox"));
    m_zipBox->setGeometry(BoxLeft, 174, BoxWidth, 17);

    m_createButton = new QPushButton(QStringLiteral("Создать"), this);
    m_createButton->setObjectName(QStringLiteral("Button1"));
    m_createButton->setGeometry(112, 200, 75, 25);
    // Being the default button, "Создать" is pressed by Enter in any line box.
    m_createButton->setDefault(true);
    connect(m_createButton, &QPushButton::clicked, this, &SkinInfoDialog::createPackage);
    // Builds nothing and changes nothing; what was typed stays for the next showing.
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(192, 200, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The tab order goes name, author, version, description, e-mail, checkbox, buttons. This
    // differs from the screen order, where e-mail is third.
    setTabOrder(m_nameEdit, m_authorEdit);
    setTabOrder(m_authorEdit, m_versionEdit);
    setTabOrder(m_versionEdit, m_descriptionEdit);
    setTabOrder(m_descriptionEdit, m_emailEdit);
    setTabOrder(m_emailEdit, m_zipBox);
    setTabOrder(m_zipBox, m_createButton);
    setTabOrder(m_createButton, cancel);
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

void SkinInfoDialog::createPackage()
{
    // runHandler receives anything the writers throw. The message and accept() below are then
    // skipped, so the dialog stays open with its text.
    runHandler(m_dialogs, this, [this] {
        const SkinPackageInfo info{m_nameEdit->text(), m_authorEdit->text(), m_versionEdit->text(),
                                   m_emailEdit->text(), descriptionText()};
        // No separator is added because m_exeFolder already ends with "/".
        const QString skins = m_exeFolder + QLatin1String("Skins/");
        const bool oneFile = m_zipBox->isChecked();
        if (oneFile)
            writeSkinPackageArchive(skins, info, m_document, m_background);
        else
            writeSkinPackage(skins, info, m_document, m_background);
        // Where the package went, and the way there.
        const QString made = QDir::cleanPath(oneFile ? packageArchive(skins, info.name) : packageFolder(skins, info.name));
        // For an archive, the folder offered is the one holding the file, e.g.
        // ".../Skins/MySkin.zip" gives ".../Skins". For a folder package, it is the package folder
        // itself.
        const QString folder = QDir::toNativeSeparators(oneFile ? QFileInfo(made).path() : made);
        const QString text = QStringLiteral("Ваш скин ") + info.name + QStringLiteral(" успешно создан!")
                             + (oneFile ? QStringLiteral("\n\nФайл скина: ") + QDir::toNativeSeparators(made)
                                        : QStringLiteral("\n\nПапка скина: ") + folder);
        // The question is asked while the dialog is still visible, as its parent. The folder opens
        // only after accept() has closed the dialog.
        const bool open = m_dialogs.showMessageOffering(this, text, QStringLiteral("Открыть папку"));
        accept();
        if (open)
            m_dialogs.openFolder(folder);
    });
}

void SkinInfoDialog::showEvent(QShowEvent *event)
{
    // The dialog is hidden between showings rather than destroyed, so it is re-centred on its
    // current screen at every showing.
    centreOnScreen(*this, screen());
    QDialog::showEvent(event);
}

} // namespace vsc
