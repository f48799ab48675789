/*
 * Registers the font files of a folder in two steps, a fixed few first and the others later.
 * loadSplashFonts records the folder that loadRemainingFonts reads, so it has to run first; the
 * same shared record notes whether the second step was taken.
 */
#include "fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <utility>

namespace lirafon {

namespace {

struct FontFolder {
    QString path;
    bool remainingLoaded = false;
};

FontFolder& fontFolder()
{
    static FontFolder folder;
    return folder;
}

// A file that cannot be registered is logged and skipped, so the count covers the successes alone.
int addFonts(const QDir& fonts, const QStringList& files)
{
    int loaded = 0;
    for (const QString& file : files) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0)
            ++loaded;
        else
            qWarning("cannot load the bundled font %s", qPrintable(file));
    }
    return loaded;
}

} // namespace

QStringList splashFontFiles()
{
    return {QStringLiteral("Poppins-400.ttf"), QStringLiteral("Poppins-700.ttf"), QStringLiteral("Vazirmatn-Regular.ttf"),
            QStringLiteral("Vazirmatn-Bold.ttf")};
}

int loadSplashFonts(const QString& assetsPath)
{
    const QDir fonts(assetsPath + QStringLiteral("/fonts"));
    fontFolder().path = fonts.path();
    const int loaded = addFonts(fonts, splashFontFiles());
    // Poppins has no Persian letters or digits: text set in it takes them from Vazirmatn rather
    // than from whatever font the system has.
    QFont::insertSubstitution(QString::fromLatin1(kLatinDisplayFontFamily), QString::fromLatin1(kTextFontFamily));
    QFont font(QString::fromLatin1(kTextFontFamily));
    // A font made from a family name alone would not carry over the application's current text
    // size.
    font.setPointSizeF(QGuiApplication::font().pointSizeF());
    QGuiApplication::setFont(font);
    return loaded;
}

int loadRemainingFonts()
{
    FontFolder& folder = fontFolder();
    // The path is tested first: a call that comes too early stops there and leaves the flag unset,
    // so a later one still loads.
    if (folder.path.isEmpty() || std::exchange(folder.remainingLoaded, true))
        return 0;
    const QDir fonts(folder.path);
    QStringList rest = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    // Both lists hold bare file names, so equal strings are enough to keep a font from being
    // registered twice.
    for (const QString& file : splashFontFiles())
        rest.removeAll(file);
    return addFonts(fonts, rest);
}

bool remainingFontsLoaded()
{
    return fontFolder().remainingLoaded;
}

int loadBundledFonts(const QString& assetsPath)
{
    const int splash = loadSplashFonts(assetsPath);
    return splash + loadRemainingFonts();
}

} // namespace lirafon
