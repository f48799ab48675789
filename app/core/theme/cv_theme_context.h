// The theme in effect, as the screens reach it: `CvThemeContext.palette.accent`,
// `CvThemeContext.textTheme.bodyMedium`. The root view sets `theme` whenever the palettes or the
// theme mode change. Its parts are properties of their own: a binding that reads one text style
// through `theme` copies the whole theme, every component's styles included, at each step.
#pragma once

#include "app_theme.h"

#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class CvThemeContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(lirafon::AppTheme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(lirafon::CvPalette palette READ palette NOTIFY themeChanged)
    Q_PROPERTY(lirafon::CvTextTheme textTheme READ textTheme NOTIFY themeChanged)
    Q_PROPERTY(lirafon::CvComponentThemes components READ components NOTIFY themeChanged)
    Q_PROPERTY(lirafon::CvColorScheme colorScheme READ colorScheme NOTIFY themeChanged)

public:
    // The one instance for the process, also in every QML engine.
    static CvThemeContext& instance();
    static CvThemeContext* create(QQmlEngine*, QJSEngine*);

    // Until the root view sets one, the theme built from the built-in dark palette.
    const AppTheme& theme() const { return m_theme; }
    void setTheme(const AppTheme& theme);
    // The palette of the theme in effect; the built-in dark palette when it carries none.
    CvPalette palette() const { return m_theme.palette(); }
    const CvTextTheme& textTheme() const { return m_theme.textTheme; }
    const CvComponentThemes& components() const { return m_theme.components; }
    const CvColorScheme& colorScheme() const { return m_theme.colorScheme; }

signals:
    void themeChanged();

private:
    CvThemeContext();

    AppTheme m_theme;
};

} // namespace lirafon
