/*
 * Keeps one theme for C++ and QML alike and signals only when a different one is set.
 */
#include "cv_theme_context.h"

namespace lirafon {

CvThemeContext::CvThemeContext()
    : m_theme(AppTheme::build(CvPalette::builtInDark()))
{
}

CvThemeContext& CvThemeContext::instance()
{
    static CvThemeContext* context = new CvThemeContext();
    return *context;
}

CvThemeContext* CvThemeContext::create(QQmlEngine*, QJSEngine*)
{
    CvThemeContext* context = &instance();
    // Without this a QML engine could delete the instance that C++ code still uses.
    QJSEngine::setObjectOwnership(context, QJSEngine::CppOwnership);
    return context;
}

void CvThemeContext::setTheme(const AppTheme& theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    emit themeChanged();
}

} // namespace lirafon
