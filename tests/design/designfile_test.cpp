/*
 * Checks the design-file layer in both directions. DesignItems turns a RocketDesign into a
 * numbered item list, and WriteDesignLine renders that list as one quoted, comma-separated line
 * ending in CRLF. ReadDesignLine parses bytes back into items, and ApplyDesignItems turns items
 * into a design or into an error that names the offending item. The round-trip tests compare the
 * rebuilt design with the one that was written. The reader tests cover separators, line breaks,
 * quotes, blanks, extra text and truncation, while the apply tests cover nose-shape items,
 * method-box items and which item a failure names.
 */
#include "design/designfile.h"

#include "fixtures/designs.h"

#include <gtest/gtest.h>

#include <string>

namespace altivane {
namespace {

using testing_designs::ExampleDesign;

// The example design as the writer must render it, with every item quoted and a CRLF end; the
// reader test also parses this same line.
const std::string ExampleLine =
    "\"ロケット1\",\"\",\"2002/06/06\",\"50\",\"300\",\"24.8\",\"30\",\"6\",\"4\",\"240\",\"45\",\"60\","
    "\"30\",\"30\",\"45\",\"2\",\"200\",\"45\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
    "\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"True\",\"False\",\"False\",\"3\",\"C6-5\",\"1\",\"0\"\r\n";

TEST(DesignFile, WritesTheExampleLine)
{
    // The comparison is over whole bytes, so quoting, separators and the line end must all match
    // exactly.
    EXPECT_EQ(WriteDesignLine(DesignItems(ExampleDesign())), ExampleLine);
}

// A text that names its field, e.g. "field7".
std::string FieldMark(DesignField field)
{
    std::string mark = "field";
    mark += std::to_string(int(field));
    return mark;
}

// Gives every field a distinct text, so any wrong item position shows as a mismatch; FinCountItem
// and EngineTypeItem are one-based, hence the minus one.
TEST(DesignFile, EveryFieldHasItsOwnItem)
{
    RocketDesign design;
    for (int i = 0; i < DesignFieldCount; ++i)
        design.Text(DesignField(i)) = FieldMark(DesignField(i));
    const DesignItemList items = DesignItems(design);
    EXPECT_EQ(items[0], FieldMark(DesignField::RocketName));
    EXPECT_EQ(items[33], FieldMark(ComponentCgField(7))); // item 34
    EXPECT_EQ(items[FinCountItem - 1], FieldMark(DesignField::FinCount));
    EXPECT_EQ(items[EngineTypeItem - 1], FieldMark(DesignField::EngineType));

    // Applying the items must rebuild an equal design, which shows that no field is lost or
    // swapped between the two directions.
    const auto back = ApplyDesignItems(items);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), design);
}

struct StateCase {
    const char *name;
    std::optional<TipShape> shape;
    bool method1;
    bool method2;
};

class DesignStateRoundTrip : public testing::TestWithParam<StateCase> {};

// Each state goes through the full write, read and apply chain, covering each tip shape, no shape,
// and the method boxes.
TEST_P(DesignStateRoundTrip, ReadsBackAsWritten)
{
    RocketDesign design = ExampleDesign();
    design.NoseShape = GetParam().shape;
    design.Method1Ticked = GetParam().method1;
    design.Method2Ticked = GetParam().method2;
    const auto items = ReadDesignLine(WriteDesignLine(DesignItems(design)));
    ASSERT_TRUE(items);
    const auto back = ApplyDesignItems(*items);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), design);
}

INSTANTIATE_TEST_SUITE_P(States, DesignStateRoundTrip, testing::Values(
    StateCase{"ogive_method2", TipShape::Ogive, false, true},
    StateCase{"rounded_no_method", TipShape::Rounded, false, false},
    StateCase{"no_shape_method1", std::nullopt, true, false}),
    [](const auto &info) { return info.param.name; });

// 41 numbered items "1" .. "41", unquoted, with the given separator after each but the last.
std::string NumberedItems(int count, const std::string &separator)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + (i < count ? separator : "");
    return text;
}

TEST(DesignFileReader, AcceptsWhatTheWriterWrites)
{
    // The reader must turn the writer's exact output back into the same items the writer started
    // from.
    const auto items = ReadDesignLine(ExampleLine);
    ASSERT_TRUE(items);
    EXPECT_EQ(*items, DesignItems(ExampleDesign()));
}

struct LayoutCase {
    const char *name;
    std::string bytes;
};

class DesignFileReaderLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(DesignFileReaderLayout, FindsItemsOneToFortyOne)
{
    const auto items = ReadDesignLine(GetParam().bytes);
    ASSERT_TRUE(items);
    // Every layout must yield items whose texts are exactly their one-based positions, up to
    // DesignItemCount.
    for (int i = 1; i <= DesignItemCount; ++i)
        EXPECT_EQ((*items)[std::size_t(i - 1)], std::to_string(i)) << "item " << i;
}

// Commas and CRLF, LF or CR all separate items, and leading blanks and tabs are skipped. Whatever
// follows item 41 is ignored, even a NUL byte, and so is text between a closing quote and the next
// separator. In blanks_before_items, substr(6) drops "1,2,3," so numbering resumes at 4; in the
// last case, substr(4) drops "1,2,".
INSTANTIATE_TEST_SUITE_P(Layouts, DesignFileReaderLayout, testing::Values(
    LayoutCase{"unquoted", NumberedItems(41, ",")},
    LayoutCase{"one_per_line_crlf", NumberedItems(41, "\r\n") + "\r\n"},
    LayoutCase{"one_per_line_lf", NumberedItems(41, "\n")},
    LayoutCase{"one_per_line_cr", NumberedItems(41, "\r")},
    LayoutCase{"two_lines", NumberedItems(20, ",") + "\r\n" + "21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41\r\n"},
    LayoutCase{"blanks_before_items", "  \t1, 2,\t3," + NumberedItems(41, ",").substr(6)},
    LayoutCase{"forty_two_items", NumberedItems(41, ",") + ",\"42\"\r\n"},
    LayoutCase{"junk_after_item_41", NumberedItems(41, ",") + "\r\n\x81\"" + std::string(1, '\0') + "junk"},
    LayoutCase{"text_after_closing_quote_ignored", "\"1\"x,\"2\"  ," + NumberedItems(41, ",").substr(4)}),
    [](const auto &info) { return info.param.name; });

TEST(DesignFileReader, QuotedItemKeepsCommasAndBlanks)
{
    // substr(2) drops "1,", so items 2 to 41 follow the quoted first item, and its inner comma and
    // trailing blank must survive.
    const std::string line = "\"a, b \"," + NumberedItems(41, ",").substr(2);
    const auto items = ReadDesignLine(line);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[0], "a, b ");
    EXPECT_EQ((*items)[1], "2");
}

TEST(DesignFileReader, EmptyItems)
{
    // Two quotes are an empty item, and so is nothing between two separators.
    const auto items = ReadDesignLine("\"\",,\r\n" + NumberedItems(38, ","));
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[0], "");
    EXPECT_EQ((*items)[1], "");
    EXPECT_EQ((*items)[2], ""); // a comma at a line end leaves an empty item before it
    EXPECT_EQ((*items)[3], "1");
}

class DesignFileReaderRefuses : public testing::TestWithParam<LayoutCase> {};

TEST_P(DesignFileReaderRefuses, EndsBeforeItemFortyOne)
{
    // Each input ends before a complete item 41. A trailing comma, or one followed only by blanks,
    // gives no item 41, and an unclosed quote ends none. A quote at the very start swallows the
    // whole line.
    EXPECT_FALSE(ReadDesignLine(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Truncated, DesignFileReaderRefuses, testing::Values(
    LayoutCase{"empty", ""},
    LayoutCase{"forty_items", NumberedItems(40, ",") + "\r\n"},
    LayoutCase{"forty_items_and_a_comma", NumberedItems(40, ",") + ","},
    LayoutCase{"blanks_where_item_41_should_be", NumberedItems(40, ",") + ",   "},
    LayoutCase{"item_41_without_closing_quote", NumberedItems(40, ",") + ",\"1"},
    LayoutCase{"quote_swallows_the_rest", "\"" + NumberedItems(41, ",")}),
    [](const auto &info) { return info.param.name; });

DesignItemList WithItems(std::initializer_list<std::pair<int, const char *>> changes)
{
    // Starts from the example design's items and overwrites the given one-based item numbers with
    // raw texts, so each case changes only what it names.
    DesignItemList items = DesignItems(ExampleDesign());
    for (const auto &[item, text] : changes)
        items[std::size_t(item - 1)] = text;
    return items;
}

struct ShapeCase {
    const char *name;
    const char *item35;
    const char *item36;
    const char *item37;
    std::optional<TipShape> shape;
};

class TipShapeItems : public testing::TestWithParam<ShapeCase> {};

TEST_P(TipShapeItems, ActLikeAnOptionGroup)
{
    const ShapeCase &c = GetParam();
    // Items 35, 36 and 37 stand for conical, ogive and rounded, in that order.
    const auto design = ApplyDesignItems(WithItems({{35, c.item35}, {36, c.item36}, {37, c.item37}}));
    ASSERT_TRUE(design);
    EXPECT_EQ(design->NoseShape, c.shape);
}

// If several shape items are true the last one wins, and all false gives no shape. Truth words are
// read in any letter case with surrounding blanks ignored, and numbers count as true when they are
// non-zero.
INSTANTIATE_TEST_SUITE_P(Truth, TipShapeItems, testing::Values(
    ShapeCase{"ogive", "False", "True", "False", TipShape::Ogive},
    ShapeCase{"all_false_no_shape", "False", "False", "False", std::nullopt},
    ShapeCase{"last_true_wins", "True", "False", "True", TipShape::Rounded},
    ShapeCase{"any_letter_case", "false", "TRUE", "fAlSe", TipShape::Ogive},
    ShapeCase{"numbers", "0", "0", "1", TipShape::Rounded},
    ShapeCase{"any_non_zero_number_is_true", "-2.5", "0.0", "0", TipShape::Conical},
    ShapeCase{"blanks_around", " True ", "False", "False", TipShape::Conical}),
    [](const auto &info) { return info.param.name; });

struct MethodCase {
    const char *name;
    const char *item40;
    const char *item41;
    bool method1;
    bool method2;
};

class MethodItems : public testing::TestWithParam<MethodCase> {};

TEST_P(MethodItems, ActLikeTheExclusiveBoxes)
{
    const MethodCase &c = GetParam();
    // Items 40 and 41 are the method 1 and method 2 boxes.
    const auto design = ApplyDesignItems(WithItems({{40, c.item40}, {41, c.item41}}));
    ASSERT_TRUE(design);
    EXPECT_EQ(design->Method1Ticked, c.method1);
    EXPECT_EQ(design->Method2Ticked, c.method2);
}

// A box item is read as a number and rounded half to even, so "0.5" gives 0. When both boxes are
// 1, only method 2 stays ticked.
INSTANTIATE_TEST_SUITE_P(States, MethodItems, testing::Values(
    MethodCase{"none", "0", "0", false, false},
    MethodCase{"method1", "1", "0", true, false},
    MethodCase{"method2", "0", "1", false, true},
    MethodCase{"both_ends_with_method2", "1", "1", false, true},
    MethodCase{"decimal_one", "1.0", "0", true, false},
    MethodCase{"half_rounds_to_even_zero", "0", "0.5", false, false},
    MethodCase{"exponent", "1e0", " 0 ", true, false}),
    [](const auto &info) { return info.param.name; });

struct BadCase {
    const char *name;
    int item;
    const char *text;
};

class BadItems : public testing::TestWithParam<BadCase> {};

TEST_P(BadItems, NameTheFirstItemThatCannotBeApplied)
{
    // The error's Item must be the one-based number of the item that was changed.
    const auto design = ApplyDesignItems(WithItems({{GetParam().item, GetParam().text}}));
    ASSERT_FALSE(design);
    EXPECT_EQ(design.error().Item, GetParam().item);
}

// A shape item that is neither a truth word nor a number fails, and so does a box item that is not
// a number rounding to 0 or 1. "1.5" rounds to 2, and the word True is refused for a box.
INSTANTIATE_TEST_SUITE_P(Items, BadItems, testing::Values(
    BadCase{"shape_word", 35, "yes"},
    BadCase{"shape_empty", 36, ""},
    BadCase{"shape_full_width_digit", 37, "１"},
    BadCase{"box_letters", 40, "x"},
    BadCase{"box_empty", 41, ""},
    BadCase{"box_two", 40, "2"},
    BadCase{"box_one_and_a_half_rounds_to_two", 41, "1.5"},
    BadCase{"box_minus_one", 41, "-1"},
    BadCase{"box_truth_word", 41, "True"}),
    [](const auto &info) { return info.param.name; });

TEST(BadItems, TheFirstOfSeveralBadItemsIsNamed)
{
    // With items 36, 37 and 41 all bad, the error names 36, the lowest-numbered one.
    const auto design = ApplyDesignItems(WithItems({{36, "x"}, {37, "x"}, {41, "x"}}));
    ASSERT_FALSE(design);
    EXPECT_EQ(design.error().Item, 36);
}

} // namespace
} // namespace altivane
