// The theme in effect, as the screens reach it: `CvThemeContext.palette.accent`,
// `CvThemeContext.theme.textTheme.bodyMedium`. The root view sets `theme` whenever the palettes
// or the theme mode change.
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

public:
    // The one instance for the process, also in every QML engine.
    static CvThemeContext& instance();
    static CvThemeContext* create(QQmlEngine*, QJSEngine*);

    // Until the root view sets one, the theme built from the built-in dark palette.
    const AppTheme& theme() const { return m_theme; }
    void setTheme(const AppTheme& theme);
    // The palette of the theme in effect; the built-in dark palette when it carries none.
    CvPalette palette() const { return m_theme.palette(); }

signals:
    void themeChanged();

private:
    CvThemeContext();

    AppTheme m_theme;
};

} // namespace lirafon
