#pragma once

#include "design/result.h"
#include "design/rocketdesign.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace altivane {

// A design file is one line of 41 quoted texts. Items are numbered from 1 as in the file.
inline constexpr int DesignItemCount = 41;
using DesignItemList = std::array<std::string, DesignItemCount>;

inline constexpr int FirstTipShapeItem = 35; // items 35, 36, 37: one truth value per tip button
inline constexpr int FinCountItem = 38;
inline constexpr int EngineTypeItem = 39;
inline constexpr int Method1Item = 40; // items 40 and 41: the states of the two method boxes
inline constexpr int Method2Item = 41;

// The caption the main window's picture draws beside an item's control, e.g. "名称" (UTF-8).
std::string_view DesignItemCaption(int item);

// The item that holds a text field: items 1 to 34 in field order, then the fin count (38)
// and the engine (39).
int DesignItemOf(DesignField field);

// The 41 texts of a design in file order: the field texts as they are, "True"/"False" for
// each tip button, "0"/"1" for each method box.
DesignItemList DesignItems(const RocketDesign &design);

// The item that stopped a design from being applied.
struct BadDesignItem {
    int Item; // 1 to 41
};

// Builds a design from 41 items. Every item is checked before anything is taken, so the
// caller gets either a whole design or the number of the first item that cannot be applied
// (a truth value or a box state that is neither a number nor, for the tip buttons, True/False).
// The tip items act like an option group applied in order (a later true wins, three false
// leave no shape); the box states act like the exclusive method boxes, Check1 then Check2.
Result<RocketDesign, BadDesignItem> ApplyDesignItems(const DesignItemList &items);
// The same, taking the texts over from items; when an item cannot be applied, items are left as
// they were.
Result<RocketDesign, BadDesignItem> ApplyDesignItems(DesignItemList &&items);

// The line of a design file: each item in double quotes, separated by commas, ended by CR LF.
// The items are written byte for byte; the caller makes sure none holds a double quote.
std::string WriteDesignLine(const DesignItemList &items);

// Reads the first 41 items of a design file's bytes (code page 932 is safe to split here:
// '"', ',', CR and LF never occur inside a double-byte character). Nothing when the bytes
// end before the 41st item is complete; whatever follows the 41st item is ignored.
std::optional<DesignItemList> ReadDesignLine(std::string_view bytes);

// The same reading, also naming the items (1 to 41) that lost characters: a double quote inside
// a quoted item ends it there, and the text after it up to the next comma is dropped.
struct DesignLine {
    DesignItemList Items;
    std::vector<int> CutItems;
};
std::optional<DesignLine> ReadDesignLineNotingCuts(std::string_view bytes);

} // namespace altivane
