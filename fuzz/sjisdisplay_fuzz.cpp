// decodeSjis, the decoder of what the lists show and the clipboard carries, on any bytes: it must
// agree with its rule carried out one character at a time. A byte below 0x80 is itself; a lead
// byte takes the byte after it unless that one is below 0x40 or DEL; any other byte stands alone.
// Each character decodes on its own, and one that the converter gives no single clean UTF-16 unit
// for (nothing, more than one, U+FFFD or U+001A) is shown as one U+FFFD.
#include <QString>
#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "property.h"
#include "sjis.h"
#include "sjischars.h"

namespace {

std::size_t characterLength(std::string_view bytes, std::size_t i)
{
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80 || !isLead(c) || i + 1 == bytes.size()) return 1;
    const auto next = static_cast<unsigned char>(bytes[i + 1]);
    return next < 0x40 || next == 0x7F ? 1 : 2;
}

QString decodedCharacterByCharacter(std::string_view bytes)
{
    QStringDecoder decoder("windows-31j");
    QString shown;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = characterLength(bytes, i);
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            shown += QChar(static_cast<char16_t>(bytes[i]));
        } else {
            decoder.resetState();
            const QString one =
                decoder.decode(QByteArrayView(bytes.data() + i, static_cast<qsizetype>(length)));
            const bool clean =
                one.size() == 1 && one[0] != QChar::ReplacementCharacter && one[0] != QChar(0x1A);
            shown += clean ? one : QString(QChar::ReplacementCharacter);
        }
        i += length;
    }
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString shown = fr::decodeSjis(bytes);
    require(shown == decodedCharacterByCharacter(bytes), "decodeSjis differs from its rule");
    return 0;
}
