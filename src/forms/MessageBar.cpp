/*
 * A rounded, tinted message panel holding an icon, one line of text and a row of buttons. The
 * constructor builds the layout once, and showMessage refills all three parts for each new
 * message. Each button reports its own object name through buttonPressed. paintEvent draws the
 * panel from the kind that showMessage stored, which is why showMessage ends with update().
 */
#include "MessageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace vsc {

namespace {

QColor tintOf(MessageBar::Kind kind)
{
    // Warning gets the first tint; every other kind, Information included, gets the second.
    return kind == MessageBar::Kind::Warning ? QColor(0xf6, 0x74, 0x00) : QColor(0x3d, 0xae, 0xe9);
}

} // namespace

MessageBar::MessageBar(QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 6, 4);
    layout->setSpacing(8);
    m_icon = new QLabel(this);
    layout->addWidget(m_icon);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("MessageText"));
    m_text->setTextFormat(Qt::PlainText);
    // A long text (a path) is cut at the bar's end rather than widening the window.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch factor 1 gives the text all the spare width, which keeps the buttons at the right
    // end.
    layout->addWidget(m_text, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(4);
    layout->addLayout(m_buttons);
}

void MessageBar::showMessage(Kind kind, const QString &text, const QList<std::pair<QString, QString>> &buttons)
{
    m_kind = kind;
    // The icon takes the style's small-icon size so that it matches one line of text.
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setPixmap(style()
                          ->standardIcon(kind == Kind::Warning ? QStyle::SP_MessageBoxWarning
                                                               : QStyle::SP_MessageBoxInformation,
                                         nullptr, this)
                          .pixmap(extent, extent));
    m_text->setText(text);
    // The tooltip carries the whole text, since the label may cut it off.
    m_text->setToolTip(text);
    // Removes the previous message's buttons. takeAt only unlinks an item, so both the widget and
    // its layout item are deleted, and the loop ends when takeAt(0) returns null on the empty
    // layout.
    while (QLayoutItem *item = m_buttons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto &[caption, name] : buttons) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        // The name is copied into the lambda, so the lambda still has it after the buttons list is
        // gone.
        connect(button, &QPushButton::clicked, this, [this, name = name] { emit buttonPressed(name); });
        m_buttons->addWidget(button);
    }
    update();
}

QString MessageBar::text() const
{
    return m_text->text();
}

QPushButton *MessageBar::button(const QString &objectName) const
{
    // Searches all descendants by object name and returns null when none matches, for instance
    // after a new message dropped that button.
    return findChild<QPushButton *>(objectName);
}

void MessageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = tintOf(m_kind);
    QColor fill = palette().color(QPalette::Window);
    // A fifth of the tint over the window's colour, and the tint itself for the border.
    fill.setRgbF(fill.redF() * 0.8f + tint.redF() * 0.2f, fill.greenF() * 0.8f + tint.greenF() * 0.2f,
                 fill.blueF() * 0.8f + tint.blueF() * 0.2f);
    painter.setPen(QPen(tint, 1));
    painter.setBrush(fill);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so the antialiased edge is
    // not cut off at the widget's bounds.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

} // namespace vsc
