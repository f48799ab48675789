import QtQuick
import Lirafon

// The router's view for a location that no route matches.
RouterErrorView {
    message: "صفحه‌ای با این نشانی پیدا نشد."
}
