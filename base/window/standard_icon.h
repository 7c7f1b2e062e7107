#pragma once

#include <QIcon>
#include <QStyle>

// The style's standard icon, looked up when it is first painted. The look-up
// asks the icon theme and reads every size the style has of the icon; a
// window need not wait for that before it shows, nor for an icon it never
// paints.
QIcon StandardIcon(QStyle::StandardPixmap which);
