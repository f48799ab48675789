// Unpacks a WOFF font into the plain TrueType/OpenType file it wraps, so that the client registers
// its fonts without inflating them at start-up. Usage: lirafon_woff_to_sfnt IN.woff OUT.ttf
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Table {
    quint32 tag;
    quint32 checksum;
    QByteArray data;
};

quint32 readU32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 readU16(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendU16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

constexpr qsizetype kHeaderSize = 44;
constexpr qsizetype kEntrySize = 20;

// The tables of a WOFF file, each inflated where it was stored compressed; nothing when the file is
// not a well-formed WOFF.
std::optional<std::vector<Table>> readTables(const QByteArray& woff, quint32& flavor)
{
    if (woff.size() < kHeaderSize || readU32(woff, 0) != 0x774F4646)   // "wOFF"
        return std::nullopt;
    flavor = readU32(woff, 4);
    const quint16 count = readU16(woff, 12);
    if (woff.size() < kHeaderSize + count * kEntrySize)
        return std::nullopt;
    std::vector<Table> tables;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype entry = kHeaderSize + i * kEntrySize;
        const quint32 offset = readU32(woff, entry + 4);
        const quint32 stored = readU32(woff, entry + 8);
        const quint32 original = readU32(woff, entry + 12);
        if (quint64(offset) + stored > quint64(woff.size()) || stored > original)
            return std::nullopt;
        QByteArray data = woff.mid(offset, stored);
        if (stored < original) {
            // qUncompress wants the inflated size in front of the zlib stream.
            QByteArray framed(4, Qt::Uninitialized);
            qToBigEndian(original, framed.data());
            data = qUncompress(framed + data);
            if (data.size() != qsizetype(original))
                return std::nullopt;
        }
        tables.push_back({readU32(woff, entry), readU32(woff, entry + 16), data});
    }
    return tables;
}

// The sfnt file of those tables: the offset table, the table records in the order WOFF keeps
// them (by tag), then each table padded to four bytes.
QByteArray writeSfnt(quint32 flavor, const std::vector<Table>& tables)
{
    const auto count = quint16(tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    appendU32(out, flavor);
    appendU16(out, count);
    appendU16(out, quint16(power * 16));
    appendU16(out, log2);
    appendU16(out, quint16(count * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32(count);
    for (const Table& table : tables) {
        appendU32(out, table.tag);
        appendU32(out, table.checksum);
        appendU32(out, offset);
        appendU32(out, quint32(table.data.size()));
        offset += (quint32(table.data.size()) + 3) & ~3u;
    }
    for (const Table& table : tables) {
        out.append(table.data);
        out.append((4 - table.data.size() % 4) % 4, '\0');
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.woff OUT.ttf\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    quint32 flavor = 0;
    const auto tables = readTables(in.readAll(), flavor);
    if (!tables) {
        std::fprintf(stderr, "%s is not a well-formed WOFF font\n", argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(writeSfnt(flavor, *tables)) < 0 || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
