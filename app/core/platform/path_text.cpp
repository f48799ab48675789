#include "path_text.h"

#include <QList>

namespace lirafon {

namespace {

// A kept byte b is the character kFirstKept + (b - 0x80); only bytes from 0x80 up can be stray.
constexpr char32_t kFirstKept = 0x10FF80;

// The length of the well-formed UTF-8 sequence at `at` and its code point, or 0.
int sequenceAt(const QByteArray& bytes, qsizetype at, char32_t* point)
{
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    *point = value;
    return length;
}

bool isKept(char32_t point)
{
    return point >= kFirstKept && point <= kFirstKept + 0x7F;
}

} // namespace

QString pathText(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            text.append(QChar(byte));
            ++at;
            continue;
        }
        char32_t point = 0;
        const int length = sequenceAt(bytes, at, &point);
        // A name that itself holds one of the keeping characters keeps its bytes too, so that the
        // text leads back to it.
        if (length > 0 && !isKept(point)) {
            text.append(QString::fromUcs4(&point, 1));
            at += length;
        } else {
            const char32_t kept = kFirstKept + (byte - 0x80);
            text.append(QString::fromUcs4(&kept, 1));
            ++at;
        }
    }
    return text;
}

QByteArray pathBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const QList<uint> points = text.toUcs4();
    for (const uint point : points) {
        if (isKept(point)) {
            bytes.append(char(0x80 + (point - kFirstKept)));
        } else {
            const char32_t one = point;
            bytes.append(QString::fromUcs4(&one, 1).toUtf8());
        }
    }
    return bytes;
}

QString shownPathText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const uint point : text.toUcs4()) {
        const char32_t one = isKept(point) ? char32_t(0xFFFD) : char32_t(point);
        shown.append(QString::fromUcs4(&one, 1));
    }
    return shown;
}

} // namespace lirafon
