/*
 * Sets the window's colour once and again at each theme change.
 */
#include "window_background.h"

#include "cv_theme_context.h"

#include <QQuickWindow>

namespace lirafon {

void followThemeBackground(QQuickWindow& window)
{
    CvThemeContext& context = CvThemeContext::instance();
    window.setColor(context.palette().background);
    // The window as context ends the connection when it is destroyed, before its reference could
    // dangle.
    QObject::connect(&context, &CvThemeContext::themeChanged, &window,
                     [&window, &context] { window.setColor(context.palette().background); });
}

} // namespace lirafon
