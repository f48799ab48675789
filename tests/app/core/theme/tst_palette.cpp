// Palettes from configuration colours over the built-in ones, and the theme built from a palette.
#include "test_environment.h"

#include "core/theme/app_theme.h"
#include "core/theme/cv_palette.h"

using namespace lirafon;

using ColourMap = QMap<QString, QString>;
// Lets an optional colour be a column of a test table, whose cells pass through Qt's meta-type
// system.
Q_DECLARE_METATYPE(std::optional<QColor>)

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void parseHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QColor>>("expected");
        // Built with fromRgba because the plain QColor constructor drops the alpha, and the
        // eight-digit row needs it.
        const auto colour = [](QRgb argb) { return std::optional<QColor>(QColor::fromRgba(argb)); };
        // Each of three digits is doubled, and a text without alpha gives an opaque colour.
        QTest::newRow("three digits") << "#fff" << colour(0xFFFFFFFF);
        QTest::newRow("six digits with spaces") << "  #ee2193 " << colour(0xFFEE2193);
        // Alpha comes first in eight digits: 80 is the alpha and FF0000 the red.
        QTest::newRow("eight digits without #") << "80FF0000" << colour(0x80FF0000);
        // The hash is dropped wherever it stands, which leaves the six digits ee2193.
        QTest::newRow("hash in the middle") << "ee#2193" << colour(0xFFEE2193);
        QTest::newRow("upper case") << "#ABCDEF" << colour(0xFFABCDEF);
        QTest::newRow("five digits") << "#12345" << std::optional<QColor>();
        // Four digits are refused, not read as a short form with alpha.
        QTest::newRow("four digits") << "#ABCD" << std::optional<QColor>();
        QTest::newRow("not hexadecimal") << "#GGHHII" << std::optional<QColor>();
        // Without the hash this has the right length of six, and a number conversion would accept
        // the leading plus. Each character must therefore be a hexadecimal digit.
        QTest::newRow("sign") << "#+FFFFF" << std::optional<QColor>();
        QTest::newRow("empty") << "" << std::optional<QColor>();
    }
    void parseHex()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QColor>, expected);
        const auto parsed = CvPalette::parseHex(text);
        QCOMPARE(parsed.has_value(), expected.has_value());
        // Rows that expect no colour end here, since reading either value would be undefined. The
        // check above has already made sure that both have one or neither has.
        if (expected)
            QCOMPARE(parsed->rgba(), expected->rgba());
    }

    void parseHexOfNoText() { QVERIFY(!CvPalette::parseHex(std::nullopt)); }

    void builtInPalettes()
    {
        const CvPalette& dark = CvPalette::builtInDark();
        // The colours are compared as whole ARGB numbers, so alpha counts too. The u suffix
        // matches the unsigned type of rgba(), as QCOMPARE wants both sides of one type.
        QCOMPARE(dark.background.rgba(), 0xFF050A12u);
        QCOMPARE(dark.accent.rgba(), 0xFFEE2193u);
        QCOMPARE(dark.text.rgba(), 0xFFFFFFFFu);
        QCOMPARE(dark.textFaint.rgba(), 0xFF999999u);
        QVERIFY(dark.isDark);
        const CvPalette& light = CvPalette::builtInLight();
        QCOMPARE(light.background.rgba(), 0xFFF7F7F7u);
        QCOMPARE(light.textMuted.rgba(), 0xFF424242u);
        QCOMPARE(light.shadow.rgba(), 0xFFFFFFFFu);
        QVERIFY(!light.isDark);
        QVERIFY(dark != light);
    }

    void emptyOrNoMapGivesTheBuiltInPalette()
    {
        // The flag alone picks the palette when there is nothing to lay over it; an empty map and
        // no map are the same.
        QCOMPARE(CvPalette::fromConfig(ColourMap(), true), CvPalette::builtInDark());
        QCOMPARE(CvPalette::fromConfig(std::nullopt, true), CvPalette::builtInDark());
        QCOMPARE(CvPalette::fromConfig(std::nullopt, false), CvPalette::builtInLight());
    }

    void configuredColoursOverTheDefaults()
    {
        // One key of each kind: a valid colour, a text that cannot be read, a short form, and
        // cl_12, which belongs to no colour of the palette.
        const ColourMap colours{{QStringLiteral("cl_1"), QStringLiteral("#000000")},
                                {QStringLiteral("cl_6"), QStringLiteral("not a colour")},
                                {QStringLiteral("cl_11"), QStringLiteral("#123")},
                                {QStringLiteral("cl_12"), QStringLiteral("#FF0000")}};
        const CvPalette palette = CvPalette::fromConfig(colours, false);
        QCOMPARE(palette.background.rgba(), 0xFF000000u);
        // The unreadable text leaves the default accent in place and does not spoil the other
        // keys.
        QCOMPARE(palette.accent.rgba(), 0xFFEE2193u);
        QCOMPARE(palette.textFaint.rgba(), 0xFF112233u);
        QVERIFY(!palette.isDark);
        // The expected palette is the light one with just two colours changed, so the comparison
        // also proves that nothing else moved, and that cl_12 had no effect.
        CvPalette expected = CvPalette::builtInLight();
        expected.background = QColor(Qt::black);
        expected.textFaint = QColor(0x11, 0x22, 0x33);
        QCOMPARE(palette, expected);
    }

    void everyKeyReachesItsColour()
    {
        ColourMap colours;
        // Each key gets its own number as the blue channel, in two hexadecimal digits: cl_11
        // becomes #00000b. Two keys that were swapped would show as wrong numbers.
        for (int i = 1; i <= 11; ++i)
            colours.insert(QStringLiteral("cl_%1").arg(i), QStringLiteral("#0000%1").arg(i, 2, 16, QLatin1Char('0')));
        const CvPalette palette = CvPalette::fromConfig(colours, true);
        // Listed in the order of the keys, cl_1 to cl_11. A colour's place in this list is part of
        // the check: index 0 must hold blue 1.
        const QList<QColor> inKeyOrder = {palette.background, palette.surface, palette.border, palette.textMuted,
                                          palette.panel,      palette.accent,  palette.secondary, palette.tertiary,
                                          palette.text,       palette.shadow,  palette.textFaint};
        for (int i = 0; i < inKeyOrder.size(); ++i)
            QCOMPARE(inKeyOrder[i].blue(), i + 1);
    }

    void equalPalettesHashAlike()
    {
        const ColourMap colours{{QStringLiteral("cl_2"), QStringLiteral("#abcdef")}};
        QCOMPARE(CvPalette::fromConfig(colours, true), CvPalette::fromConfig(colours, true));
        // The palettes are built separately from the same map. Equal values must have equal
        // hashes, or a palette used as a hash key would not be found again.
        QCOMPARE(qHash(CvPalette::fromConfig(colours, true)), qHash(CvPalette::fromConfig(colours, true)));
        CvPalette lightFlag = CvPalette::builtInDark();
        // The colours stay the same and only the flag differs, which is enough to make the
        // palettes unequal.
        lightFlag.isDark = false;
        QVERIFY(lightFlag != CvPalette::builtInDark());
    }

    void brandGradientRunsFromAccentToSecondary()
    {
        const CvLinearGradient gradient = CvPalette::builtInDark().brandGradient();
        // The points are fractions of the box, so the gradient runs from the top-left to the
        // bottom-right corner whatever the size.
        QCOMPARE(gradient.begin, QPointF(0, 0));
        QCOMPARE(gradient.end, QPointF(1, 1));
        // The order matters: the accent is at the beginning and the secondary colour at the end.
        QCOMPARE(gradient.colors, (QList<QColor>{QColor(0xEE, 0x21, 0x93), QColor(0x34, 0xCE, 0xB7)}));
    }

    void themeFromPalette()
    {
        const AppTheme dark = AppTheme::build(CvPalette::builtInDark());
        const AppTheme light = AppTheme::build(CvPalette::builtInLight());
        QVERIFY(dark.isDark);
        QVERIFY(!light.isDark);
        // The palette can be read back from the finished theme unchanged.
        QCOMPARE(dark.palette(), CvPalette::builtInDark());
        QCOMPARE(light.palette(), CvPalette::builtInLight());
        // The colour on top of the secondary one depends on the brightness: a dark green in the
        // dark theme, white in the light one.
        QCOMPARE(dark.colorScheme.onSecondary.rgba(), 0xFF06251Cu);
        QCOMPARE(light.colorScheme.onSecondary.rgba(), 0xFFFFFFFFu);
        QCOMPARE(dark.colorScheme.primary, CvPalette::builtInDark().accent);
        // The container is the accent made mostly transparent: 41 of 255 is about 16 percent.
        QCOMPARE(dark.colorScheme.primaryContainer.alpha(), 41);
        // rgb() leaves the alpha out, so this compares the colour alone; the alpha was checked
        // just before.
        QCOMPARE(dark.colorScheme.primaryContainer.rgb(), CvPalette::builtInDark().accent.rgb());
        QCOMPARE(dark.colorScheme.surfaceContainerLow, CvPalette::builtInDark().panel);
        QCOMPARE(dark.colorScheme.error.rgba(), 0xFFE5484Du);
        // The order of the families counts, because Qt tries them from first to last.
        QCOMPARE(dark.fontFamilies, (QStringList{QStringLiteral("Vazirmatn"), QStringLiteral("Poppins")}));
        QCOMPARE(dark.background, CvPalette::builtInDark().background);
    }

    void typeScale_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("lineHeight");
        // Tells which palette colour the style takes: the muted text colour if true, the normal
        // one if not.
        QTest::addColumn<bool>("muted");
        QTest::newRow("displayLarge") << "displayLarge" << 34 << 700 << 1.3 << false;
        QTest::newRow("displaySmall") << "displaySmall" << 24 << 600 << 1.3 << false;
        QTest::newRow("headlineMedium") << "headlineMedium" << 22 << 600 << 1.35 << false;
        QTest::newRow("titleLarge") << "titleLarge" << 18 << 600 << 1.4 << false;
        QTest::newRow("bodyMedium") << "bodyMedium" << 14 << 400 << 1.6 << false;
        QTest::newRow("bodySmall") << "bodySmall" << 12 << 400 << 1.5 << true;
        QTest::newRow("labelMedium") << "labelMedium" << 13 << 500 << 1.4 << false;
        QTest::newRow("labelSmall") << "labelSmall" << 11 << 500 << 1.4 << true;
    }
    void typeScale()
    {
        QFETCH(QString, style);
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(qreal, lineHeight);
        QFETCH(bool, muted);
        const CvPalette& palette = CvPalette::builtInLight();
        const CvTextTheme theme = AppTheme::build(palette).textTheme;
        // The style is found by its property name, so a new row needs no new code. An unknown name
        // gives -1, which is caught before the property is read.
        const int index = CvTextTheme::staticMetaObject.indexOfProperty(style.toLatin1());
        QVERIFY(index >= 0);
        // The text theme is a plain value type and not a QObject, so its property is read through
        // a pointer to the local copy.
        const auto value =
            CvTextTheme::staticMetaObject.property(index).readOnGadget(&theme).value<CvTextStyle>();
        QCOMPARE(value.font.pixelSize(), size);
        // The weight is an enumeration in Qt 6, converted here to match the table's whole numbers.
        QCOMPARE(int(value.font.weight()), weight);
        QCOMPARE(value.font.families(), (QStringList{QStringLiteral("Vazirmatn"), QStringLiteral("Poppins")}));
        QCOMPARE(value.lineHeight, lineHeight);
        QCOMPARE(value.color, muted ? palette.textMuted : palette.text);
    }

    void componentLooks()
    {
        const CvPalette& palette = CvPalette::builtInDark();
        const CvComponentThemes themes = AppTheme::build(palette).components;
        QCOMPARE(themes.filledButton.minimumHeight, 52.0);
        QCOMPARE(themes.filledButton.radius, 10.0);
        // Colours are compared with the palette and not with fixed numbers, so a component must
        // follow the palette it was built from. Sizes do not depend on it and are given as
        // numbers.
        QCOMPARE(themes.filledButton.background, palette.accent);
        QCOMPARE(themes.outlinedButton.borderColor, palette.border);
        QCOMPARE(themes.textField.focusedBorder, palette.accent);
        QCOMPARE(themes.textField.focusedBorderWidth, 1.5);
        QCOMPARE(themes.navigationBar.selectedLabelStyle.font.weight(), QFont::DemiBold);
        QCOMPARE(themes.navigationBar.unselectedLabelStyle.color, palette.textMuted);
        QCOMPARE(themes.card.radius, 16.0);
        QCOMPARE(themes.bottomSheet.background, palette.panel);
        QCOMPARE(themes.switchControl.thumbOn, QColor(Qt::white));
        QCOMPARE(themes.tabBar.unselectedLabelStyle.font.weight(), QFont::Normal);
        QCOMPARE(themes.appBar.leadingWidth, 72.0);
    }

    void extensionSwitchesAtHalfway()
    {
        const CvThemeExtension dark{CvPalette::builtInDark()};
        const CvThemeExtension light{CvPalette::builtInLight()};
        // The extension is not blended: below one half the result is the first palette, from one
        // half on the second. So 0.49 still gives dark and 0.5 already gives light, with no mixed
        // colours between.
        QCOMPARE(dark.lerp(light, 0.0), dark);
        QCOMPARE(dark.lerp(light, 0.49), dark);
        QCOMPARE(dark.lerp(light, 0.5), light);
        QCOMPARE(dark.lerp(light, 1.0), light);
        // With nothing to move towards, the extension stays itself, even well past one half.
        QCOMPARE(dark.lerp(std::nullopt, 0.9), dark);
        // Without an argument the copy keeps its palette; with one, the new palette replaces it.
        QCOMPARE(dark.copyWith(), dark);
        QCOMPARE(dark.copyWith(CvPalette::builtInLight()), light);
    }

    void themeWithoutPaletteReadsTheBuiltInDarkOne()
    {
        AppTheme theme = AppTheme::build(CvPalette::builtInLight());
        // The palette is kept in the extension, so removing that leaves the theme without one.
        theme.extension.reset();
        // The fallback is the dark palette even though this theme was built from the light one; it
        // does not look at the theme's brightness.
        QCOMPARE(theme.palette(), CvPalette::builtInDark());
    }
};

LIRAFON_TEST_MAIN(PaletteTest)
#include "tst_palette.moc"
