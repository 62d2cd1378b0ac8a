/*
 * Checks that ReadDesign takes each design field from the DesignSource it is given. A fake source
 * returns text carrying each field's index, so any mixed-up mapping shows as a wrong text.
 * Collecting the addresses of the stored strings proves that no two fields land in one member. The
 * tip shape and both method ticks are checked too.
 */
#include "design/rocketdesign.h"

#include <gtest/gtest.h>

#include <set>

namespace altivane {
namespace {

class FakeSource final : public DesignSource
{
public:
    // Embeds the field's enum value; field 3, for example, reads "field3".
    std::string FieldText(DesignField field) const override { return "field" + std::to_string(int(field)); }
    std::optional<TipShape> SelectedTipShape() const override { return TipShape::Rounded; }
    // Only method 2 is ticked, so swapping the two flags cannot pass unnoticed.
    bool MethodTicked(int method) const override { return method == 2; }
};

TEST(RocketDesign, ReadDesignTakesEveryFieldFromItsOwnControl)
{
    const RocketDesign design = ReadDesign(FakeSource());
    std::set<const std::string *> places;
    for (int i = 0; i < DesignFieldCount; ++i) {
        EXPECT_EQ(design.Text(DesignField(i)), "field" + std::to_string(i));
        places.insert(&design.Text(DesignField(i)));
    }
    EXPECT_EQ(places.size(), std::size_t(DesignFieldCount)); // no two fields share a member
    EXPECT_EQ(design.FinCount, "field" + std::to_string(int(DesignField::FinCount)));
    EXPECT_EQ(design.ComponentCg[7], "field" + std::to_string(int(ComponentCgField(7))));
    EXPECT_EQ(design.NoseShape, TipShape::Rounded);
    EXPECT_FALSE(design.Method1Ticked);
    EXPECT_TRUE(design.Method2Ticked);
}

} // namespace
} // namespace altivane
