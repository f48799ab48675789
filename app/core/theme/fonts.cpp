#include "fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace lirafon {

int loadBundledFonts(const QString& assetsPath)
{
    const QDir fonts(assetsPath + QStringLiteral("/fonts"));
    int loaded = 0;
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0)
            ++loaded;
        else
            qWarning("cannot load the bundled font %s", qPrintable(file));
    }
    // Poppins has no Persian letters or digits: text set in it takes them from Vazirmatn rather
    // than from whatever font the system has.
    QFont::insertSubstitution(QString::fromLatin1(kLatinDisplayFontFamily), QString::fromLatin1(kTextFontFamily));
    QFont font(QString::fromLatin1(kTextFontFamily));
    font.setPointSizeF(QGuiApplication::font().pointSizeF());
    QGuiApplication::setFont(font);
    return loaded;
}

} // namespace lirafon
