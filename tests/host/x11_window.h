// Looks at and closes another program's top-level window on the X server, as a window manager
// would, so that the program under test is driven from outside.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

struct xcb_connection_t;

class X11Window {
public:
    // The viewable top-level window with this title, if there is one now.
    static std::optional<X11Window> findByTitle(const QString& title);
    // A viewable top-level window of another title (another program's), if there is one now.
    static std::optional<X11Window> findOtherThan(const QString& title);
    // Shows a plain window over the whole screen, on top of every other, as another program that
    // the listener turns to; it goes with the test's connection.
    static X11Window showOtherProgram();

    // Whether the window stands above the other in the stacking order.
    bool isAbove(const X11Window& other) const;

    QRect geometry() const;
    QSize minimumSize() const;
    // What the window shows now; a null image when it cannot be read.
    QImage contents() const;
    // Asks the window to close (WM_DELETE_WINDOW), as the close button does.
    void requestClose() const;

private:
    friend class X11MapWatch;
    explicit X11Window(unsigned int id) : m_id(id) {}
    unsigned int m_id;
};

// Sees top-level windows being shown from the moment it is made, and takes a picture of each as
// soon as the X server tells it was shown: what the window's first exposure put on the screen.
class X11MapWatch {
public:
    X11MapWatch();
    ~X11MapWatch();
    X11MapWatch(const X11MapWatch&) = delete;
    X11MapWatch& operator=(const X11MapWatch&) = delete;

    struct Mapped {
        X11Window window;
        QImage firstContents;
    };
    // The first top-level window shown since the watch began, once one has been; does not wait.
    std::optional<Mapped> firstMapped();

private:
    xcb_connection_t* m_connection;
    std::optional<Mapped> m_first;
};
