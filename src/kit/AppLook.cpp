#include "AppLook.h"

#include "DarkPalette.h"
#include "Icons.h"

#include <QGuiApplication>
#include <QQuickStyle>

void AppLook::apply()
{
    QGuiApplication::setPalette(tovraDarkPalette());
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Icons::loadFont();
}
