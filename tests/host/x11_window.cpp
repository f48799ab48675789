/*
 * Answers questions about top-level windows by sending xcb requests and waiting for each reply, so
 * every answer is a snapshot that may be out of date a moment later. A failed request gives no
 * reply and ends as an empty value rather than an error. Searches walk the root window's children
 * and hand back an X11Window, which holds just an id and does not own the window. X11Window works
 * over one shared connection, while each X11MapWatch opens its own and has to exist before the
 * window it should catch is shown.
 */
#include "x11_window.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Opened on first use and kept for the rest of the process, which also keeps the window of
// showOtherProgram alive. xcb_connect returns an object even when it fails, so a null test would
// not notice.
xcb_connection_t* connection()
{
    static xcb_connection_t* shared = xcb_connect(nullptr, nullptr);
    return shared;
}

// xcb allocates replies and events with malloc and leaves freeing them to the caller. A null reply
// may be wrapped too, since unique_ptr does not call its deleter on null.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(const char* name)
{
    auto reply = owned(xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString title(xcb_window_t window)
{
    // The length counts 32-bit units, so up to 4096 bytes of title are read. The value has no
    // terminating zero, hence the explicit length below. A window without this property gives an
    // empty title, which findOtherThan accepts as another title.
    auto reply = owned(xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
        nullptr));
    if (!reply)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

xcb_window_t rootWindow(xcb_connection_t* on)
{
    return xcb_setup_roots_iterator(xcb_get_setup(on)).data->root;
}

// A picture of the whole window as the X server holds it, for the 24- and 32-bit depths of a
// true-colour screen.
QImage windowContents(xcb_connection_t* on, xcb_window_t window)
{
    auto geometry = owned(xcb_get_geometry_reply(on, xcb_get_geometry(on, window), nullptr));
    if (!geometry)
        return {};
    auto image = owned(xcb_get_image_reply(
        on, xcb_get_image(on, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    // Both depths use four bytes a pixel. At 640x480 the stride is 2560 and the data must be
    // exactly 1228800 bytes, or QImage would read rows wrongly or past the end.
    const int stride = geometry->width * 4;
    if (!image || (image->depth != 24 && image->depth != 32)
        || xcb_get_image_data_length(image.get()) != stride * geometry->height)
        return {};
    // QImage only borrows the reply's buffer, which is freed on return; copy() gives the result
    // pixels of its own.
    return QImage(xcb_get_image_data(image.get()), geometry->width, geometry->height, stride, QImage::Format_RGB32)
        .copy();
}

// A window that was destroyed after the tree was listed gives no reply and counts as not viewable.
bool viewable(xcb_window_t window)
{
    auto reply = owned(xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The first viewable top-level window whose title passes the test.
template<typename Test>
std::optional<xcb_window_t> findTopLevel(Test test)
{
    // Has to come before rootWindow, which reads the setup data that a failed connection does not
    // have.
    if (xcb_connection_has_error(connection()))
        return std::nullopt;
    const xcb_window_t root = rootWindow(connection());
    auto tree = owned(xcb_query_tree_reply(connection(), xcb_query_tree(connection(), root), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (viewable(children[i]) && test(title(children[i])))
            return children[i];
    }
    return std::nullopt;
}

} // namespace

std::optional<X11Window> X11Window::findByTitle(const QString& wanted)
{
    const auto found = findTopLevel([&](const QString& title) { return title == wanted; });
    return found ? std::optional(X11Window(*found)) : std::nullopt;
}

std::optional<X11Window> X11Window::findOtherThan(const QString& unwanted)
{
    const auto found = findTopLevel([&](const QString& title) { return title != unwanted; });
    return found ? std::optional(X11Window(*found)) : std::nullopt;
}

X11Window X11Window::showOtherProgram()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
    // The id is made on the client's side, so creating and mapping need no reply. The flush sends
    // the buffered requests but does not wait until the window is shown.
    const xcb_window_t window = xcb_generate_id(connection());
    xcb_create_window(connection(), XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection(), window);
    xcb_flush(connection());
    return X11Window(window);
}

bool X11Window::isAbove(const X11Window& other) const
{
    // The root's children come bottom first.
    auto tree = owned(xcb_query_tree_reply(connection(), xcb_query_tree(connection(), rootWindow(connection())), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const xcb_window_t* end = children + xcb_query_tree_children_length(tree.get());
    const xcb_window_t* self = std::find(children, end, m_id);
    // Looks for the other window only below this one. With children A, B, C, asking C about A
    // finds A before C and gives true; asking A about C searches an empty range and gives false. A
    // missing window gives false either way.
    return self != end && std::find(children, self, other.m_id) != self;
}

QRect X11Window::geometry() const
{
    auto reply = owned(xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), m_id), nullptr));
    return reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
}

QSize X11Window::minimumSize() const
{
    // WM_NORMAL_HINTS: flags, x, y, width, height, min_width, min_height, … as 32-bit values.
    constexpr uint32_t kMinimumSizeFlag = 16;
    auto reply = owned(xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, m_id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr));
    // Items 5 and 6 are read below, so at least seven values, 28 bytes, must have arrived.
    if (!reply || xcb_get_property_value_length(reply.get()) < int(7 * sizeof(uint32_t)))
        return {};
    const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return (hints[0] & kMinimumSizeFlag) ? QSize(int(hints[5]), int(hints[6])) : QSize();
}

void X11Window::requestClose() const
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = m_id;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    xcb_send_event(connection(), 0, m_id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

QImage X11Window::contents() const
{
    return windowContents(connection(), m_id);
}

X11MapWatch::X11MapWatch()
    : m_connection(xcb_connect(nullptr, nullptr))
{
    // Asks for news of the root's children, mapping included. Windows mapped before this request
    // reaches the server are not reported, hence the flush.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, rootWindow(m_connection), XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

X11MapWatch::~X11MapWatch()
{
    xcb_disconnect(m_connection);
}

std::optional<X11MapWatch::Mapped> X11MapWatch::firstMapped()
{
    // Drains the events that have arrived and stops at the first match, which later calls return
    // again.
    while (!m_first) {
        auto event = owned(xcb_poll_for_event(m_connection));
        if (!event)
            break;
        // The top bit marks events sent by another client, so 0x93 and 0x13 both count as the map
        // event, 19.
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        // Menus and tooltips usually set this flag to bypass the window manager; they are not the
        // program's main window.
        if (map->override_redirect)
            continue;
        // The picture is taken when this call handles the event, so a caller that wants the first
        // exposure has to poll often.
        m_first = Mapped{X11Window(map->window), windowContents(m_connection, map->window)};
    }
    return m_first;
}
