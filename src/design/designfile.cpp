#include "design/designfile.h"

#include "design/numbers.h"
#include "design/numerictext.h"

#include <cassert>

namespace altivane {

namespace {

constexpr int TextItemCount = 34; // items 1 to 34 are the fields RocketName to ComponentCg[7]

constexpr std::array<std::string_view, DesignItemCount> Captions{
    "名称",
    "設計者",
    "年月日",
    "ノーズコーン 長さ (Xn)",
    "ボディーチューブ 長さ (Xb)",
    "ボディーチューブ 直径 (db)",
    "ランチラグ 長さ (Xl)",
    "ランチラグ 外径 (dlo)",
    "ランチラグ 内径 (dli)",
    "尾翼 取付位置 (Xf)",
    "尾翼 平均翼弦 (ℓ)",
    "尾翼 a",
    "尾翼 b",
    "尾翼 m",
    "尾翼 s",
    "尾翼 厚さ",
    "重心距離 (XG)",
    "重量(ｴﾝｼﾞﾝ含まず)",
    "重量 ノーズコーン",
    "重量 ペイロードベイ",
    "重量 ボディーチューブ",
    "重量 フィン",
    "重量 エンジン",
    "重量 エンジンマウント",
    "重量 ペイロード",
    "重量 その他",
    "重心位置 ノーズコーン",
    "重心位置 ペイロードベイ",
    "重心位置 ボディーチューブ",
    "重心位置 フィン",
    "重心位置 エンジン",
    "重心位置 エンジンマウント",
    "重心位置 ペイロード",
    "重心位置 その他",
    "先端の形状 円すい",
    "先端の形状 オジャイブ",
    "先端の形状 丸形",
    "尾翼 フィンの枚数",
    "エンジン 種類",
    "方法－1",
    "方法－2",
};

std::string &Item(DesignItemList &items, int item)
{
    return items[static_cast<std::size_t>(item - 1)];
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = (text[i] >= 'A' && text[i] <= 'Z') ? char(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

// A tip button's item: True or False in any letter case, or a number (0 false, other true).
std::optional<bool> TruthValue(std::string_view text)
{
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoringCase(word, "true"))
        return true;
    if (EqualsIgnoringCase(word, "false"))
        return false;
    const auto number = NumericText(word);
    if (!number)
        return std::nullopt;
    return number.value() != 0;
}

// A method box's item: a number rounded to a whole number; a box knows only 0 (clear) and 1 (ticked).
std::optional<bool> BoxState(std::string_view text)
{
    const auto number = NumericText(text);
    if (!number)
        return std::nullopt;
    const auto whole = RoundHalfEven(number.value());
    if (!whole || (whole.value() != 0 && whole.value() != 1))
        return std::nullopt;
    return whole.value() == 1;
}

// The texts are built as strings and moved in: assigning the literals directly trips a false
// -Wrestrict in g++ 12 at -O3 (Release builds).
std::string TruthText(bool value)
{
    return value ? std::string("True") : std::string("False");
}

std::string BoxStateText(bool ticked)
{
    return std::string(1, ticked ? '1' : '0');
}

// Moves past the end of an item: the next comma, or the next line end (CR LF counts once).
// Anything before it (text after a closing quote) is skipped; says whether that was more than blanks.
bool SkipDelimiter(std::string_view bytes, std::size_t &pos)
{
    bool skippedText = false;
    while (pos < bytes.size() && bytes[pos] != ',' && !IsLineEnd(bytes[pos])) {
        skippedText = skippedText || !IsBlank(bytes[pos]);
        ++pos;
    }
    if (pos == bytes.size())
        return skippedText;
    if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
        ++pos;
    ++pos;
    return skippedText;
}

} // namespace

std::string_view DesignItemCaption(int item)
{
    assert(item >= 1 && item <= DesignItemCount);
    return Captions[static_cast<std::size_t>(item - 1)];
}

int DesignItemOf(DesignField field)
{
    if (field == DesignField::FinCount)
        return FinCountItem;
    if (field == DesignField::EngineType)
        return EngineTypeItem;
    return int(field) + 1;
}

DesignItemList DesignItems(const RocketDesign &design)
{
    DesignItemList items;
    for (int item = 1; item <= TextItemCount; ++item)
        Item(items, item) = design.Text(DesignField(item - 1));
    for (int button = 0; button < 3; ++button)
        Item(items, FirstTipShapeItem + button) = TruthText(design.NoseShape == TipShape(button));
    Item(items, FinCountItem) = design.FinCount;
    Item(items, EngineTypeItem) = design.EngineType;
    Item(items, Method1Item) = BoxStateText(design.Method1Ticked);
    Item(items, Method2Item) = BoxStateText(design.Method2Ticked);
    return items;
}

Result<RocketDesign, BadDesignItem> ApplyDesignItems(const DesignItemList &items)
{
    return ApplyDesignItems(DesignItemList(items));
}

Result<RocketDesign, BadDesignItem> ApplyDesignItems(DesignItemList &&items)
{
    std::array<bool, 3> buttons{};
    for (int button = 0; button < 3; ++button) {
        const int item = FirstTipShapeItem + button;
        const auto selected = TruthValue(Item(items, item));
        if (!selected)
            return BadDesignItem{item};
        if (*selected)
            buttons = {};
        buttons[static_cast<std::size_t>(button)] = *selected;
    }
    const auto method1 = BoxState(Item(items, Method1Item));
    if (!method1)
        return BadDesignItem{Method1Item};
    const auto method2 = BoxState(Item(items, Method2Item));
    if (!method2)
        return BadDesignItem{Method2Item};

    // Every item has been checked: only now are the texts taken.
    RocketDesign design;
    for (int item = 1; item <= TextItemCount; ++item)
        design.Text(DesignField(item - 1)) = std::move(Item(items, item));
    design.FinCount = std::move(Item(items, FinCountItem));
    design.EngineType = std::move(Item(items, EngineTypeItem));
    design.NoseShape = std::nullopt;
    for (int button = 0; button < 3; ++button) {
        if (buttons[static_cast<std::size_t>(button)])
            design.NoseShape = TipShape(button);
    }
    // Check1 is set first, then Check2, and ticking a box clears the other one:
    // so Check2 ends as stored and Check1 stays ticked only if Check2 is not.
    design.Method1Ticked = *method1 && !*method2;
    design.Method2Ticked = *method2;
    return design;
}

std::string WriteDesignLine(const DesignItemList &items)
{
    std::string line;
    for (const std::string &item : items) {
        if (!line.empty())
            line += ',';
        line += '"';
        line += item;
        line += '"';
    }
    line += "\r\n";
    return line;
}

std::optional<DesignItemList> ReadDesignLine(std::string_view bytes)
{
    auto line = ReadDesignLineNotingCuts(bytes);
    if (!line)
        return std::nullopt;
    return std::move(line->Items);
}

std::optional<DesignLine> ReadDesignLineNotingCuts(std::string_view bytes)
{
    // Built in its place and returned as it is: a line is 41 texts to move otherwise.
    std::optional<DesignLine> read(std::in_place);
    DesignLine &line = *read;
    std::size_t pos = 0;
    for (int number = 1; number <= DesignItemCount; ++number) {
        std::string &item = Item(line.Items, number);
        while (pos < bytes.size() && IsBlank(bytes[pos]))
            ++pos;
        if (pos == bytes.size()) {
            read.reset();
            return read;
        }
        if (bytes[pos] == '"') {
            const std::size_t close = bytes.find('"', pos + 1);
            if (close == std::string_view::npos) {
                read.reset(); // the file ends inside the item
                return read;
            }
            item.append(bytes.substr(pos + 1, close - pos - 1)); // into an empty text: the short way
            pos = close + 1;
        } else {
            const std::size_t start = pos;
            while (pos < bytes.size() && bytes[pos] != ',' && !IsLineEnd(bytes[pos]))
                ++pos;
            item.append(bytes.substr(start, pos - start));
        }
        if (SkipDelimiter(bytes, pos))
            line.CutItems.push_back(number);
    }
    return read;
}

} // namespace altivane
