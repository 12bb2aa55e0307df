#include "AppLook.h"

#include "DarkPalette.h"
#include "Icons.h"

#include <QGuiApplication>
#include <QQuickStyle>

void AppLook::apply()
{
    QGuiApplication::setPalette(tovraDarkPalette());
    // Controls read their style and dark palette from the app's own configuration.
    qputenv("QT_QUICK_CONTROLS_CONF", QByteArrayLiteral(":/Tovra/qtquickcontrols2.conf"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();
}
