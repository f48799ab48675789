// The yardstick for the client's start: a bare Qt Quick window with one Persian text in the same
// font, on the same renderer. Prints "first-frame" when its first frame is on screen.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <atomic>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(LIRAFON_ASSETS_DIR "/fonts/Vazirmatn-Bold.ttf"));
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\n"
                      "Rectangle { color: \"#101014\"\n"
                      "  Text { anchors.centerIn: parent; text: \"لیرا فون\"; color: \"white\";"
                      " font.family: \"Vazirmatn\"; font.pixelSize: 48; font.bold: true } }",
                      QUrl());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setContent(QUrl(), &component, component.create());
    view.resize(1280, 800);
    // Told as the frame is swapped, on the thread that swaps it, as the client tells its own.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [] {
        static std::atomic<bool> reported = false;
        if (!reported.exchange(true)) {
            std::printf("first-frame\n");
            std::fflush(stdout);
        }
    }, Qt::DirectConnection);
    view.show();
    return QGuiApplication::exec();
}
