#include "FontComboBox.h"

#include "SystemFonts.h"

#include "FontItemDelegate.h"
#include "FontList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStylePainter>
#include <QWheelEvent>

namespace vsc {

namespace {

// The application's style, except that the list always drops down below the box with a
// scroll bar, as a fixed list does on the desktop, rather than opening over the box at the
// current row (Fusion's way), which would show every face at once.
class DropDownListStyle : public QProxyStyle
{
public:
    explicit DropDownListStyle(const QString &key)
        : QProxyStyle(key)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *dropDownListStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new DropDownListStyle(QApplication::style()->name());
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

FontComboBox::FontComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_list(FontList::shared())
{
    setFixedSize(FixedWidth, FixedHeight);
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    setModel(m_list);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit fontPicked(m_list->faceAt(index)); });
}

QString FontComboBox::fontName() const
{
    return m_list->faceAt(currentIndex());
}

void FontComboBox::setFontName(const QString &name)
{
    if (name.isEmpty())
        return;
    int row = m_list->indexOf(name);
    if (row < 0) {
        // A face known by another of its family names is listed by its first.
        const FontMatch match = matchFontFace(name);
        if (match.byName)
            row = m_list->indexOf(match.face);
    }
    if (row < 0) {
        // The program's own table first, then the desktop's alias rules.
        const QStringList substitutes = QFont::substitutes(name) + systemFontSubstitutes(name);
        for (const QString &substitute : substitutes) {
            row = m_list->indexOf(substitute);
            if (row >= 0)
                break;
        }
    }
    setCurrentIndex(row);
}

// Fixed, so that no size hint ever measures every face.
QSize FontComboBox::sizeHint() const
{
    return QSize(FixedWidth, FixedHeight);
}

QSize FontComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void FontComboBox::showPopup()
{
    // The view is set up on first opening, so a picker that is never opened costs nothing.
    if (!m_viewReady) {
        m_viewReady = true;
        setStyle(dropDownListStyle());
        QAbstractItemView *itemView = view();
        itemView->setItemDelegate(new FontItemDelegate(m_list, itemView));
        if (auto *listView = qobject_cast<QListView *>(itemView))
            listView->setUniformItemSizes(true);
    }
    QComboBox::showPopup();

    // The list drops below the box, exactly as wide, and stays on the screen.
    QWidget *popup = view()->window();
    if (!popup || popup == window())
        return;
    const QRect available = screen()->availableGeometry();
    const QPoint below = mapToGlobal(QPoint(0, height()));
    QRect geometry(below, QSize(FixedWidth, popup->height()));
    if (geometry.bottom() > available.bottom()) {
        const int above = mapToGlobal(QPoint(0, 0)).y() - popup->height();
        if (above >= available.top())
            geometry.moveTop(above);
    }
    if (geometry.right() > available.right())
        geometry.moveRight(available.right());
    if (geometry.left() < available.left())
        geometry.moveLeft(available.left());
    popup->setGeometry(geometry);
}

void FontComboBox::paint(QPainter &painter, const QRect &rect) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = rect;
    option.currentText.clear();
    option.currentIcon = QIcon();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);

    const int row = currentIndex();
    if (row < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QFont face = m_list->fontAt(row);
    if (font().pointSizeF() > 0)
        face.setPointSizeF(font().pointSizeF());
    else
        face.setPixelSize(font().pixelSize());
    painter.save();
    painter.setClipRect(field);
    FontItemDelegate::paintFace(painter, field, m_list->faceAt(row), face, m_list->fontTypeAt(row),
                                palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                QPalette::ButtonText));
    painter.restore();
}

void FontComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

void FontComboBox::wheelEvent(QWheelEvent *event)
{
    // The settings scroll: turning the wheel over a picker must not change its face unless
    // the user is working in it.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace vsc
