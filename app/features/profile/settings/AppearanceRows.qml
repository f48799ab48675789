import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Visualizer
import Lirafon.Profile

// The rows of the appearance group: theme, visualizer style, text size, digits, dates and motion.
Column {
    id: rows

    required property Item screen

    readonly property string themeTitle: "تم برنامه"
    readonly property string lightLabel: "روشن"
    readonly property string darkLabel: "تیره"
    readonly property string systemLabel: "مطابق سیستم"
    readonly property string vizTitle: "اکولایزر پلیر"
    readonly property string textScaleTitle: "اندازهٔ متن"
    readonly property string latinDigitsTitle: "ارقام لاتین"
    readonly property string latinDigitsNote: "خاموش یعنی ارقام فارسی (۱۲۳ به‌جای 123)."
    readonly property string gregorianTitle: "تاریخ میلادی"
    readonly property string gregorianNote: "خاموش یعنی تاریخ شمسی."
    readonly property string reduceMotionTitle: "کاهش انیمیشن‌ها"
    readonly property string reduceMotionNote: "روی دستگاه‌های ضعیف‌تر نرم‌تر می‌شود."

    readonly property Holder _theme: Holder { provider: "themeModeProvider" }
    readonly property Holder _viz: Holder { provider: "vizStyleProvider" }
    readonly property Holder _textScale: Holder { provider: "textScaleProvider" }
    readonly property real _scale: typeof _textScale.value === "number" ? _textScale.value : 1

    readonly property var _themeController: _theme.controller
    readonly property var _textScaleController: _textScale.controller

    width: parent ? parent.width : 0

    ChoiceTile {
        objectName: "themeTile"
        icon: "brightness_6"
        title: rows.themeTitle
        choices: [
            { value: ThemeMode.Light, label: rows.lightLabel },
            { value: ThemeMode.Dark, label: rows.darkLabel },
            { value: ThemeMode.System, label: rows.systemLabel }
        ]
        selected: rows._theme.value
        onChosen: value => rows._themeController.set(value)
    }
    ProfileTile {
        objectName: "vizTile"
        width: parent.width
        icon: "auto_awesome"
        title: rows.vizTitle
        subtitle: typeof rows._viz.value === "number" ? VizStyles.label(rows._viz.value) : ""
        action: () => VizPicker.showVizPicker(rows.screen)
    }
    SliderTile {
        objectName: "textScaleTile"
        icon: "format_size"
        title: rows.textScaleTitle
        valueText: SettingsLabels.textScale(rows._scale)
        value: rows._scale
        from: 0.8
        to: 1.4
        stepSize: 0.1
        onMoved: value => rows._textScaleController.set(value)
    }
    PrefSwitch {
        objectName: "latinDigitsTile"
        provider: "latinDigitsProvider"
        icon: "pin"
        title: rows.latinDigitsTitle
        subtitle: rows.latinDigitsNote
    }
    PrefSwitch {
        objectName: "gregorianDatesTile"
        provider: "gregorianDatesProvider"
        icon: "calendar_month"
        title: rows.gregorianTitle
        subtitle: rows.gregorianNote
    }
    PrefSwitch {
        objectName: "reduceMotionTile"
        provider: "reduceMotionProvider"
        icon: "motion_photos_off"
        title: rows.reduceMotionTitle
        subtitle: rows.reduceMotionNote
    }
}
