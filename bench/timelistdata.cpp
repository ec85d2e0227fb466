/*
 * Generates time lists in memory and writes them to disk. Fixed tables of UTF-8 texts are turned
 * into Shift-JIS rows; both generators append them through one helper that keeps the bytes and the
 * two counts in step, then close the list with the end byte. The random order uses a fixed seed
 * and the engine's raw numbers, because the standard fixes those but not what its distributions
 * return.
 */
#include "timelistdata.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "sjis.h"

namespace {

constexpr std::int32_t secondsPerDay = 86400;

const std::array<const char*, 16> works = {
    "交響曲第５番　ハ短調　作品６７",
    "「春の海」",
    "ピアノ協奏曲第２番　ハ短調",
    "荒城の月",
    "弦楽四重奏曲第１２番「アメリカ」",
    "夜想曲　変ホ長調　作品９の２",
    "さくらさくら　（箏独奏）",
    "組曲「展覧会の絵」より　キエフの大門",
    "ひまわりのワルツ　ＮＯ．２",
    "カノン　ニ長調",
    "「ムーン・リバー」",
    "ゆうやけこやけ　わらべうた",
    "アヴェ・マリア",
    "ボレロ",
    "「ラプソディ・イン・ブルー」より　抜粋",
    "ノヴェンバー・ステップス",
};
const std::array<const char*, 10> performers = {
    "ベートーヴェン",
    "宮城道雄",
    "東京フィルハーモニー交響楽団",
    "滝廉太郎",
    "ドヴォルザーク",
    "ショパン",
    "独奏：山田　花子",
    "ムソルグスキー／ラヴェル編",
    "武満徹",
    "合唱：市民合唱団",
};
const std::array<const char*, 8> notes = {
    "【第１部】",
    "【第２部】",
    "",
    "※休憩（１５分）",
    "　　アンコール",
    "――――――――",
    "（開場　１８：３０／演奏中の入退場はご遠慮ください）",
    "第７回　ふれあいコンサート　演奏順",
};

// Needs 0 <= t < 86400, which the callers keep by wrapping: 68280 gives 18:58:00.
std::string clockText(std::int32_t t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    return text;
}

std::vector<std::string> sjisTable(const auto& utf8)
{
    std::vector<std::string> table;
    for (const char* text : utf8) table.push_back(fr::toSjis(text));
    return table;
}

void addRow(TimeList& list, const std::string& row)
{
    list.bytes += row;
    list.bytes += "\r\n";
    list.rowBytes += row.size();
    list.rows += 1;
}

void endFile(TimeList& list)
{
    list.bytes += '\x1a';
}

}  // namespace

TimeList runningOrder(int rows)
{
    static const auto workRows = sjisTable(works);
    static const auto performerRows = sjisTable(performers);
    static const auto noteRows = sjisTable(notes);
    const std::string wideBlank = fr::toSjis("　");

    std::mt19937 random(1999);
    TimeList list;
    std::int32_t clock = 18 * 3600 + 58 * 60;
    for (int i = 0; i < rows; ++i) {
        // One draw settles the whole row. The divisors follow from the table sizes: 1600 is 100
        // times the 16 works, 4800 is that times the 3 layouts, so a changed table needs new ones.
        // 12345 gives 45 (timed), work 11 and layout 1.
        const std::uint32_t pick = random();
        if (pick % 100 < 12) {  // about one row in eight is a heading, a note or an empty line
            // The clock stands still here and no length is drawn.
            addRow(list, noteRows[pick / 100 % noteRows.size()]);
            continue;
        }
        std::string row = clockText(clock);
        const std::string& work = workRows[pick / 100 % workRows.size()];
        switch (pick / 1600 % 3) {
            case 0:
                row += "  " + work + "    " + performerRows[pick / 4800 % performerRows.size()];
                break;
            case 1:
                row += " " + work;
                break;
            default:
                row += wideBlank + work;
                break;
        }
        addRow(list, row);
        // One to twelve minutes, and now and then a long work of over an hour.
        const std::uint32_t length = random();
        // Since 200 divides 1800, the long works run 3600 to 5200 seconds in steps of 200; the
        // others run 60 to 719.
        clock += length % 200 == 0 ? 3600 + static_cast<std::int32_t>(length % 1800)
                                   : 60 + static_cast<std::int32_t>(length % 660);
        clock %= secondsPerDay;
    }
    endFile(list);
    return list;
}

TimeList alternatingOrder(int rows)
{
    static const auto workRows = sjisTable(works);
    TimeList list;
    std::int32_t clock = 19 * 3600;
    for (int i = 0; i < rows; ++i) {
        addRow(list,
               clockText(clock) + "  " + workRows[static_cast<std::size_t>(i) % workRows.size()]);
        // The rows start at 19:00:00, 19:02:55, 19:07:05 and so on.
        clock = (clock + (i % 2 == 0 ? 175 : 250)) % secondsPerDay;
    }
    endFile(list);
    return list;
}

bool writeTimeList(const std::string& path, const TimeList& list)
{
    // Binary mode keeps the CR LF pairs as they are on platforms that translate line ends.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(list.bytes.data(), static_cast<std::streamsize>(list.bytes.size()));
    // Flushed before the state is read, since a write error may show up no earlier; a failed open
    // ends here as false too.
    return static_cast<bool>(out.flush());
}
