/*
 * Builds libmpv's C node structures from Qt values and turns such nodes back into Qt values. Each
 * add() stores a key and its payload in the builder, and node() ties the collected arrays
 * together. Call node() last: a later add() can reallocate the vectors, and the list handed out
 * keeps its old count.
 */
#include "mpv_node.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace lirafon {

mpv_node& MpvNodeMap::slot(const char* key)
{
    // Only the pointer is stored, so the key's text must outlive the map, as a string literal
    // does.
    m_keys.push_back(const_cast<char*>(key));
    m_values.emplace_back();
    return m_values.back();
}

std::unique_ptr<MpvNodeMap> MpvNodeMap::command(const char* name)
{
    auto arguments = std::make_unique<MpvNodeMap>();
    arguments->add("name", QByteArray(name));
    return arguments;
}

MpvNodeMap& MpvNodeMap::add(const char* key, const QByteArray& text)
{
    m_texts.push_back(text);
    mpv_node& value = slot(key);
    value.format = MPV_FORMAT_STRING;
    // The non-const data() detaches the stored copy, so the pointer doesn't depend on the caller's
    // text.
    value.u.string = m_texts.back().data();
    return *this;
}

MpvNodeMap& MpvNodeMap::add(const char* key, double number)
{
    mpv_node& value = slot(key);
    value.format = MPV_FORMAT_DOUBLE;
    value.u.double_ = number;
    return *this;
}

MpvNodeMap& MpvNodeMap::add(const char* key, std::unique_ptr<MpvNodeMap> map)
{
    mpv_node& value = slot(key);
    value.format = MPV_FORMAT_NODE_MAP;
    // The list header sits inside the child object, which stays in place when its unique_ptr
    // moves. The child must be non-null and already complete.
    value.u.list = map->node()->u.list;
    m_maps.push_back(std::move(map));
    return *this;
}

mpv_node* MpvNodeMap::node()
{
    m_list.num = int(m_values.size());
    m_list.values = m_values.data();
    m_list.keys = m_keys.data();
    m_node.format = MPV_FORMAT_NODE_MAP;
    m_node.u.list = &m_list;
    return &m_node;
}

QVariant mpvNodeValue(const mpv_node& node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList values;
        for (int i = 0; i < node.u.list->num; ++i)
            values.append(mpvNodeValue(node.u.list->values[i]));
        return values;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap values;
        for (int i = 0; i < node.u.list->num; ++i)
            values.insert(QString::fromUtf8(node.u.list->keys[i]), mpvNodeValue(node.u.list->values[i]));
        return values;
    }
    default:
        return {};
    }
}

} // namespace lirafon
