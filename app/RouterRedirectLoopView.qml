import QtQuick
import Lirafon

// The router's view for a location whose redirects never end.
RouterErrorView {
    message: "این نشانی بیش از اندازه به نشانی دیگری فرستاده شد."
}
