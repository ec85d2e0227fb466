// The コピー floor's decoder: Shift-JIS to UTF-16 through one plain table of 65,536 units, made
// once from the toolkit's converter before anything is timed. Entry (b << 8 | n) holds what the
// character that starts with byte b decodes to when byte n comes after it, so that a decode is
// one look-up per byte with no branch on the bytes.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

// A byte that can only be the first of a double-byte character.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

class TableDecoder {
public:
    TableDecoder();
    // Bytes below 0x80 are themselves; a lead byte takes the byte after it when that can be a
    // second byte; a character the converter gives no single clean unit for is U+FFFD.
    QString decode(QByteArrayView bytes) const;

private:
    std::vector<char16_t> units_;
};

// The one table of the benchmark program, made on first use.
const TableDecoder& tableDecoder();
