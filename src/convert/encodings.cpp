#include "encodings.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <array>
#include <utility>

#include "formruntime.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Decodes UTF-8; nothing when the bytes are not UTF-8 and every undecodable byte is not to be
// made U+FFFD.
std::optional<std::string> fromUtf8(std::string_view bytes, bool replace)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError() && !replace) return std::nullopt;
    return text.toStdString();
}

}  // namespace

DecodedText decodeText(std::string_view bytes, std::optional<Encoding> from)
{
    const bool marked = bytes.substr(0, byteOrderMark.size()) == byteOrderMark;
    if (!from && marked) from = Encoding::Utf8;
    DecodedText decoded;
    if (from != Encoding::ShiftJis) {
        if (marked) bytes.remove_prefix(byteOrderMark.size());
        if (std::optional<std::string> text = fromUtf8(bytes, from == Encoding::Utf8)) {
            decoded.utf8 = std::move(*text);
            // A U+FFFD of the file itself counts too; it stands for bytes lost before.
            decoded.replaced = decoded.utf8.find(replacementCharacter) != std::string::npos;
            return decoded;
        }
    }
    decoded.encoding = Encoding::ShiftJis;
    decoded.utf8 = fr::fromSjis(bytes);
    decoded.replaced = decoded.utf8.find(replacementCharacter) != std::string::npos;
    return decoded;
}

std::string withCodePage932Names(std::string_view utf8)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> names{{
        {"\u301C", "\uFF5E"},  // WAVE DASH
        {"\u2016", "\u2225"},  // DOUBLE VERTICAL LINE
        {"\u2212", "\uFF0D"},  // MINUS SIGN
        {"\u00A2", "\uFFE0"},  // CENT SIGN
        {"\u00A3", "\uFFE1"},  // POUND SIGN
        {"\u00AC", "\uFFE2"},  // NOT SIGN
        {"\u2014", "\u2015"},  // EM DASH
    }};
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        bool renamed = false;
        const auto lead = static_cast<unsigned char>(utf8[i]);
        for (const auto& [jis, cp932] : names) {
            if (lead != static_cast<unsigned char>(jis[0])) continue;
            if (utf8.substr(i, jis.size()) == jis) {
                out += cp932;
                i += jis.size();
                renamed = true;
                break;
            }
        }
        if (!renamed) out += utf8[i++];
    }
    return out;
}

bool hasShiftJisForm(std::string_view utf8)
{
    // The converter writes a character it has no form for as bytes that read back as U+FFFD, so
    // U+FFFD itself would seem to come back.
    return utf8.find(replacementCharacter) == std::string_view::npos &&
           fr::fromSjis(fr::toSjis(utf8)) == utf8;
}

std::string toShiftJis(std::string_view utf8)
{
    return fr::toSjis(utf8);
}
