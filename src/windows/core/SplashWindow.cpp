/*
 * Shows the product name and version in a frameless window centred on the primary screen. Any key
 * press or click closes it, and closing also deletes it, so a holder needs a guarded pointer such
 * as QPointer.
 */
#include "windows/core/SplashWindow.h"

#include "platform/FontSupport.h"
#include "windows/common/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace scv {

SplashWindow::SplashWindow(const QString &version, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *product = new QLabel(QStringLiteral("Scorvane"), this);
    product->setObjectName(QStringLiteral("lblProductName"));
    product->setFont(FontSupport::designFont(QStringLiteral("Arial"), 32, true));
    product->setAlignment(Qt::AlignCenter);
    auto *label = new QLabel(QStringLiteral("Version ") + version, this);
    label->setObjectName(QStringLiteral("lblVersion"));
    label->setFont(FontSupport::designFont(QStringLiteral("Arial"), 12, true));
    label->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(product);
    layout->addWidget(label);
    layout->addStretch();
    setFrameGeometry();
}

void SplashWindow::setFrameGeometry()
{
    resize(twips(7200), twips(4200));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Needs the size set above. Subtracting the window's own centre gives its top left corner:
        // 480 by 280 on a 1920 by 1040 area at the origin gives (959, 519) less (239, 139), so
        // (720, 380).
        move(available.center() - rect().center());
    }
}

void SplashWindow::keyPressEvent(QKeyEvent *)
{
    close();
}

void SplashWindow::mousePressEvent(QMouseEvent *)
{
    close();
}

} // namespace scv
