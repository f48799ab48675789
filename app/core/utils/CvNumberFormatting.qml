import QtQuick
import Lirafon.Core

// The formatters with the user's digit and date choices. A screen keeps one and binds through it,
// `text: numbers.cvCompact(post.views)`, so that its texts follow a change of either choice.
QtObject {
    id: numbers

    readonly property bool cvLatinDigits: latinDigits.value !== false
    readonly property bool cvGregorianDates: gregorianDates.value === true

    property Holder latinDigitsHolder: Holder {
        id: latinDigits
        provider: "latinDigitsProvider"
    }
    property Holder gregorianDatesHolder: Holder {
        id: gregorianDates
        provider: "gregorianDatesProvider"
    }

    function cvDate(jalali, iso) { return CvFormat.date(jalali, iso, numbers.cvGregorianDates, numbers.cvLatinDigits) }
    function cvCompact(count) { return CvFormat.compact(count, numbers.cvLatinDigits) }
    function cvDuration(milliseconds) { return CvFormat.duration(milliseconds, numbers.cvLatinDigits) }
    function cvLongDuration(milliseconds) { return CvFormat.longDuration(milliseconds, numbers.cvLatinDigits) }
    function cvBytes(bytes) { return CvFormat.bytes(bytes, numbers.cvLatinDigits) }
    function cvNum(text) { return CvFormat.digits(text, numbers.cvLatinDigits) }
}
