// An mpv node map built from Qt values, for commands with named arguments, and the Qt value of a
// node libmpv gives back. The map's node points into the builder's own storage, so it is valid
// while the builder lives; libmpv copies what it keeps.
#pragma once

#include <mpv/client.h>

#include <QByteArray>
#include <QVariant>

#include <deque>
#include <memory>
#include <vector>

namespace lirafon {

class MpvNodeMap {
public:
    // The arguments of the command of that name, to which the caller adds the others.
    static std::unique_ptr<MpvNodeMap> command(const char* name);

    MpvNodeMap& add(const char* key, const QByteArray& text);
    MpvNodeMap& add(const char* key, double number);
    MpvNodeMap& add(const char* key, std::unique_ptr<MpvNodeMap> map);
    bool isEmpty() const { return m_keys.empty(); }

    mpv_node* node();

private:
    mpv_node& slot(const char* key);

    std::vector<char*> m_keys;
    std::vector<mpv_node> m_values;
    std::deque<QByteArray> m_texts;
    std::vector<std::unique_ptr<MpvNodeMap>> m_maps;
    mpv_node_list m_list{};
    mpv_node m_node{};
};

// A node as Qt values: a map, a list, a text, a whole number, a number, a flag, or a null variant
// for none.
QVariant mpvNodeValue(const mpv_node& node);

} // namespace lirafon
