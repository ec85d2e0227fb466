#include "plaintitles.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>

#include "tabledecoder.h"

namespace {

// Where the first two neighbouring blanks of [begin, end) stand; end when there are none. A blank
// is never a second byte, so two of them are two characters wherever they stand.
const char* twoBlanks(const char* begin, const char* end)
{
    for (const char* at = begin; end - at >= 2;) {
        const auto* blank =
            static_cast<const char*>(std::memchr(at, ' ', static_cast<std::size_t>(end - at - 1)));
        if (blank == nullptr) break;
        if (blank[1] == ' ') return blank;
        at = blank + 2;
    }
    return end;
}

char* copied(char* out, const char* begin, const char* end)
{
    std::memcpy(out, begin, static_cast<std::size_t>(end - begin));
    return out + (end - begin);
}

unsigned char byteAt(const char* at)
{
    return static_cast<unsigned char>(*at);
}

}  // namespace

char* writeTitle(char* out, QByteArrayView row)
{
    const char* begin = row.data();
    const char* end = begin + row.size();
    if (row.size() < 6 || row[2] != ':' || row[5] != ':') return copied(out, begin, end);
    begin += std::min<qsizetype>(8, row.size());
    for (;;) {
        if (begin < end && *begin == ' ') {
            ++begin;
        } else if (end - begin >= 2 && byteAt(begin) == 0x81 && byteAt(begin + 1) == 0x40) {
            begin += 2;
        } else {
            break;
        }
    }
    for (;;) {
        if (begin < end && end[-1] == ' ') {
            --end;
            continue;
        }
        if (end - begin < 2 || byteAt(end - 2) != 0x81 || byteAt(end - 1) != 0x40) break;
        // 0x81 starts a character when an even number of bytes that can only be lead bytes
        // stand before it: a byte that cannot be one ends a character, and those after it pair up.
        const char* lead = end - 2;
        while (lead > begin && isLeadByte(byteAt(lead - 1))) --lead;
        if ((end - 2 - lead) % 2 != 0) break;
        end -= 2;
    }
    const char* pair = twoBlanks(begin, end);
    out = copied(out, begin, pair);
    if (pair == end) return out;
    return copied(out, pair + 2, twoBlanks(pair + 2, end));
}

HalfWidthForms::HalfWidthForms()
{
    for (unsigned b = 0; b < 0x100; ++b) single_[b] = {{static_cast<char>(b), 0}, 1, plain};
    for (unsigned i = 0; i < double_.size(); ++i)
        double_[i] = {
            {static_cast<char>(0x81 + i / 0x100), static_cast<char>(i % 0x100)}, 2, plain};
    QStringDecoder decoder("windows-31j");
    QStringEncoder encoder("windows-31j");
    const auto sjis = [&](const QString& text) { return QByteArray(encoder.encode(text)); };
    const auto text = [&](const char* bytes, qsizetype size) {
        return QString(decoder.decode(QByteArrayView(bytes, size)));
    };
    // The form of a double-byte character, found by its Shift-JIS code.
    const auto formOf = [&](const QByteArray& code) -> Form* {
        if (code.size() != 2) return nullptr;
        const auto lead = static_cast<unsigned char>(code[0]);
        if (lead < 0x81 || lead > 0x83) return nullptr;
        return &double_[(lead - 0x81u) * 0x100u + static_cast<unsigned char>(code[1])];
    };
    const auto setDouble = [&](const QByteArray& code, const char* bytes, std::uint8_t length) {
        if (Form* form = formOf(code)) {
            form->bytes[0] = bytes[0];
            form->bytes[1] = length > 1 ? bytes[1] : '\0';
            form->length = length;
        }
    };
    // Full-width ASCII forms; of the quotes, the backslash and the tilde those the Japanese
    // keyboard types (” ’ ￥ ￣), and not ＂ ＇ ＼ ～.
    for (char16_t u = 0xFF01; u <= 0xFF5E; ++u) {
        if (u == 0xFF02 || u == 0xFF07 || u == 0xFF3C || u == 0xFF5E) continue;
        const char ascii = static_cast<char>(u - 0xFEE0);
        setDouble(sjis(QString(QChar(u))), &ascii, 1);
    }
    for (const auto& [u, ascii] :
         {std::pair{u'\u3000', ' '}, std::pair{u'\u201D', '"'}, std::pair{u'\u2019', '\''},
          std::pair{u'\uFFE5', '\\'}, std::pair{u'\uFFE3', '~'}})
        setDouble(sjis(QString(QChar(u))), &ascii, 1);
    // Every half-width katakana and mark, with its full-width form by compatibility; ﾞ and ﾟ
    // have the spacing marks ゛ ゜. The voiced and semi-voiced forms of the bases that have them.
    for (unsigned b = 0xA1; b <= 0xDF; ++b) {
        const char half = static_cast<char>(b);
        const QString halfText = text(&half, 1);
        const QString full = b == 0xDE   ? QStringLiteral("゛")
                             : b == 0xDF ? QStringLiteral("゜")
                                         : halfText.normalized(QString::NormalizationForm_KC);
        setDouble(sjis(full), &half, 1);
        const bool voiced = (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE);
        for (const unsigned mark : {0xDEu, 0xDFu}) {
            if (!voiced || (mark == 0xDF && b < 0xCA)) continue;
            const char pair[2] = {half, static_cast<char>(mark)};
            setDouble(sjis(text(pair, 2).normalized(QString::NormalizationForm_KC)), pair, 2);
        }
    }
    // Hiragana: the half-width form of the katakana of the same sound; ゎ ゐ ゑ have none and take
    // ﾜ ｲ ｴ. The three codes after ん, which later extensions give to ゔ ゕ ゖ, take ｳﾞ ｶ ｹ.
    for (char16_t u = 0x3041; u <= 0x3093; ++u) {
        const char16_t katakana = u == 0x308E   ? 0x30EF
                                  : u == 0x3090 ? 0x30A4
                                  : u == 0x3091 ? 0x30A8
                                                : static_cast<char16_t>(u + 0x60);
        if (const Form* form = formOf(sjis(QString(QChar(katakana)))))
            setDouble(sjis(QString(QChar(u))), form->bytes, form->length);
    }
    const char extensions[3][2] = {{'\xB3', '\xDE'}, {'\xB6', 0}, {'\xB9', 0}};
    for (unsigned i = 0; i < 3; ++i)
        setDouble(QByteArray("\x82") + static_cast<char>(0xF2 + i), extensions[i], i == 0 ? 2 : 1);
    setDouble(sjis(QStringLiteral("～")), "-", 1);
    // What became ･ or ｰ, and the two brackets, whether half-width already or made so.
    const auto finish = [](Form& form) {
        if (form.length != 1) return;
        switch (static_cast<unsigned char>(form.bytes[0])) {
            case 0xA2:
                form.kind = opening;
                break;
            case 0xA3:
                form.kind = closing;
                break;
            case 0xA5:
                form.bytes[0] = '.';
                break;
            case 0xB0:
                form.bytes[0] = '-';
                break;
            default:
                break;
        }
    };
    for (Form& form : single_) finish(form);
    for (Form& form : double_) finish(form);
}

char* HalfWidthForms::write(char* out, QByteArrayView text) const
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    bool opened = false;
    bool closed = false;
    while (at < end) {
        const Form* form;
        if (isLeadByte(*at) && at + 1 < end) {
            if (*at > 0x83) {
                *out++ = static_cast<char>(at[0]);
                *out++ = static_cast<char>(at[1]);
                at += 2;
                continue;
            }
            form = &double_[(*at - 0x81u) * 0x100u + at[1]];
            at += 2;
        } else {
            form = &single_[*at];
            at += 1;
        }
        if (form->kind == opening && !opened) {
            opened = true;
            *out++ = '(';
        } else if (form->kind == closing && !closed) {
            closed = true;
            *out++ = ')';
        } else {
            *out++ = form->bytes[0];
            if (form->length == 2) *out++ = form->bytes[1];
        }
    }
    return out;
}
