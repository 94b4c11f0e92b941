/*
 * Builds the fixed-size About box by hand with absolute geometry. Small helpers make labels with
 * their own font and text colour, Tahoma fonts sized in pixels, and sunken horizontal rules. The
 * constructor places these pieces and an OK button that accepts the dialog. Several labels are
 * first laid out by addLabel and then moved using the width that adjustSize gave them. Each time
 * the dialog is shown, it recentres on its screen.
 */
#include "AboutDialog.h"

#include "DeviceFont.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vsc {

namespace {

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                 const QColor &color, int x, int y)
{
    // The label is parented to the dialog, so Qt deletes it along with the dialog.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // adjustSize runs before move so that width() fits the text; the constructor relies on that
    // width to right-align labels or to place the next one after them.
    label->adjustSize();
    label->move(x, y);
    return label;
}

QFont tahomaPixels(int pixels, bool bold = false)
{
    // The size is set in pixels rather than points, so these labels keep a fixed pixel height.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return fontForScreen(f);
}

QFrame *addRule(QWidget *parent, int y)
{
    auto *rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // A rule 274 wide starting at x = 8 leaves the same 8-pixel margin on both sides of the
    // 290-wide dialog.
    rule->setGeometry(8, y, 274, 2);
    return rule;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutF"));
    setWindowTitle(QStringLiteral("Об Vorim Skin Creator"));
    setFixedSize(290, 161);
    QFont base(QStringLiteral("Tahoma"));
    base.setPointSize(8);
    // Child widgets inherit this font, and the labels given `base` use it explicitly as well.
    setFont(fontForScreen(base));

    const QColor text = palette().color(QPalette::WindowText);
    QLabel *vorim = addLabel(this, "Label1", QStringLiteral("Vorim"), tahomaPixels(15, true),
                             QColor(0x00, 0x80, 0xFF), 8, 14);
    addLabel(this, "Label2", QStringLiteral("Skin Creator"), tahomaPixels(15),
             QColor(0xFF, 0x80, 0x00), 8 + vorim->width() + 4, 14);
    QLabel *version = addLabel(this, "Label3", QStringLiteral("1.1.02 beta"), base, text, 0, 18);
    // The label's right edge is placed at 282, which is 8 pixels in from the dialog's right side;
    // the position given to addLabel is only a placeholder.
    version->move(282 - version->width(), 17);
    QLabel *note = addLabel(this, "Label4", QStringLiteral("Только для 3.1.10 - 4.0 версии"),
                            tahomaPixels(9), QColor(0x75, 0x75, 0x75), 0, 2);
    // This note is right-aligned to x = 288, leaving a 2-pixel margin at the top right corner.
    note->move(288 - note->width(), 2);

    addRule(this, 36);
    addLabel(this, "Label5", QStringLiteral("Дата компиляции - 30 августа 2008"), base, text, 8, 44);
    QLabel *about = addLabel(this, "Label6",
                             QStringLiteral("Программа, предназначенная для создания скинов к Vorim."),
                             base, text, 8, 62);
    about->setWordWrap(true);
    // Word wrap in a fixed 274 x 28 box lets the long description take two lines instead of
    // widening past the dialog. It also replaces the size that adjustSize chose.
    about->setGeometry(8, 62, 274, 28);
    addLabel(this, "Label7", QStringLiteral("Автор: команда Vorim Skin Creator"), base, text, 8, 94);
    addLabel(this, "Label8", QStringLiteral("Для скинов приложения Vorim"), base, text, 8, 108);

    addRule(this, 128);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(108, 135, 75, 20);
    // Being the default button, it accepts the dialog when Enter is pressed.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    // The dialog is placed before the base handler runs, and this happens on every show.
    centreOnScreen(*this, screen());
    QDialog::showEvent(event);
}

} // namespace vsc
