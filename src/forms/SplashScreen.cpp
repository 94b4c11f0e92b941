/*
 * A fixed-size window with a title but no buttons, holding one centred bold label. setStatus
 * replaces the label's text. With repaintNow it calls repaint(), which paints at once instead of
 * waiting for the event loop. Only after that paint does it emit statusShown, so listeners hear
 * only of texts already on the screen.
 */
#include "SplashScreen.h"

#include "DeviceFont.h"

#include <QLabel>

namespace vsc {

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("SplashF"));
    setWindowTitle(QStringLiteral("Загрузка..."));
    setFixedSize(329, 53);

    m_label = new QLabel(QStringLiteral("Загрузка программы..."), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    font.setBold(true);
    m_label->setFont(fontForScreen(font));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(8, 16, 313, 22);
}

void SplashScreen::setStatus(const QString &text, bool repaintNow)
{
    m_label->setText(text);
    if (repaintNow) {
        repaint();
        emit statusShown(text);
    }
}

} // namespace vsc
