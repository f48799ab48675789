#pragma once

#include <QString>

namespace lirafon {

inline constexpr char kTextFontFamily[] = "Vazirmatn";
inline constexpr char kLatinDisplayFontFamily[] = "Poppins";

// Registers the bundled fonts found in the asset folder's fonts/ and makes Vazirmatn the
// application's font. Returns how many font files were registered.
int loadBundledFonts(const QString& assetsPath);

} // namespace lirafon
