#pragma once

#include <QString>
#include <QStringList>

namespace lirafon {

inline constexpr char kTextFontFamily[] = "Vazirmatn";
inline constexpr char kLatinDisplayFontFamily[] = "Poppins";

// The bundled font files the splash draws with: its Poppins word mark and tagline, and Vazirmatn
// for its loading text and for Persian letters in the word mark. Registering only these keeps the
// first frame from waiting for the others.
QStringList splashFontFiles();

// Registers the splash's fonts from the asset folder's fonts/ and makes Vazirmatn the application's
// font. Returns how many font files were registered.
int loadSplashFonts(const QString& assetsPath);

// Registers every other bundled font of the folder the splash's came from, once: later calls, and
// calls before loadSplashFonts, do nothing. Texts already laid out are laid out again with them.
int loadRemainingFonts();

// Whether the fonts loadRemainingFonts registers are in.
bool remainingFontsLoaded();

// Both of the above, for programs that show no splash. Returns how many font files were registered.
int loadBundledFonts(const QString& assetsPath);

} // namespace lirafon
