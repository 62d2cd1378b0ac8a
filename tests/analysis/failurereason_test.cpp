#include "analysis/failurereason.h"

#include "design/enginecatalogue.h"
#include "fixtures/referencedesign.h"

#include <gtest/gtest.h>

#include <functional>

namespace altivane {
namespace {

using testing_designs::ReferenceDesign;
using testing_designs::ReferenceMotor;

struct ReasonCase {
    const char *name;
    std::function<void(RocketDesign &, EngineFigureTexts &)> change;
    FailureCause cause;
    std::optional<int> item; // the design-file item blamed
    std::string reason;
};

class FailureReasonTest : public testing::TestWithParam<ReasonCase> {};

TEST_P(FailureReasonTest, NamesTheFieldOrTheStep)
{
    RocketDesign design = ReferenceDesign();
    EngineFigureTexts engine = ReferenceMotor();
    GetParam().change(design, engine);
    const auto run = RunAnalysis(design, engine);
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().Cause, GetParam().cause);
    EXPECT_EQ(BlamedItem(run.error()), GetParam().item);
    EXPECT_EQ(FailureReason(run.error(), design), GetParam().reason);
}

const auto Method2 = [](RocketDesign &d) {
    d.Method1Ticked = false;
    d.Method2Ticked = true;
};

INSTANTIATE_TEST_SUITE_P(Reasons, FailureReasonTest, testing::Values(
    ReasonCase{"full_width_digits", [](RocketDesign &d, EngineFigureTexts &) { d.BodyDiameter = "７０"; },
               FailureCause::NotANumber, 6, "ボディーチューブ 直径 (db) の「７０」は半角の数値として読めません"},
    ReasonCase{"empty_field", [](RocketDesign &d, EngineFigureTexts &) { d.FinSpan = " "; },
               FailureCause::NotANumber, 15, "尾翼 s が空欄です"},
    // Of several bad fields the first in file order is named, though method 1 reads its own first.
    ReasonCase{"first_bad_field_in_file_order",
               [](RocketDesign &d, EngineFigureTexts &) { d.MassWithoutEngine = "x"; d.NoseLength = "y"; },
               FailureCause::NotANumber, 4, "ノーズコーン 長さ (Xn) の「y」は半角の数値として読めません"},
    ReasonCase{"long_text_is_quoted_short",
               [](RocketDesign &d, EngineFigureTexts &) { d.BodyLength = "あいうえおかきくけこさしすせそたちつてとなにぬ"; },
               FailureCause::NotANumber, 5,
               "ボディーチューブ 長さ (Xb) の「あいうえおかきくけこさしすせそたちつてと…」は半角の数値として読めません"},
    ReasonCase{"number_beyond_single_precision", [](RocketDesign &d, EngineFigureTexts &) { d.LugLength = "1e39"; },
               FailureCause::TooLarge, 7, "ランチラグ 長さ (Xl) の「1e39」は大きすぎて計算できません"},
    ReasonCase{"fin_count_beyond_32_bits", [](RocketDesign &d, EngineFigureTexts &) { d.FinCount = "1e10"; },
               FailureCause::TooLarge, 38, "尾翼 フィンの枚数 の「1e10」は大きすぎて計算できません"},
    ReasonCase{"component_box_of_method_2",
               [](RocketDesign &d, EngineFigureTexts &) { Method2(d); d.ComponentCg[3] = "abc"; },
               FailureCause::NotANumber, 30, "重心位置 フィン の「abc」は半角の数値として読めません"},
    ReasonCase{"body_diameter_zero", [](RocketDesign &d, EngineFigureTexts &) { d.BodyDiameter = "0"; },
               FailureCause::ZeroDivisor, 6, "ボディーチューブ 直径 (db) が 0 のため計算できません"},
    ReasonCase{"root_chord_zero", [](RocketDesign &d, EngineFigureTexts &) { d.FinRootChord = "0"; },
               FailureCause::ZeroDivisor, 12, "尾翼 a が 0 のため計算できません"},
    ReasonCase{"lug_length_zero", [](RocketDesign &d, EngineFigureTexts &) { d.LugLength = "0"; },
               FailureCause::ZeroDivisor, 7, "ランチラグ 長さ (Xl) が 0 のため計算できません"},
    ReasonCase{"components_without_mass", [](RocketDesign &d, EngineFigureTexts &) { Method2(d); },
               FailureCause::NoMassInTable, 19, "方法－2 の重量の合計が 0 のため計算できません"},
    // Fields come before the motor: a missing motor is named only once the fields are sound.
    ReasonCase{"no_motor_confirmed", [](RocketDesign &, EngineFigureTexts &e) { e = {}; }, FailureCause::NoEngine,
               39, "エンジンが決定されていません"},
    ReasonCase{"bad_field_and_no_motor", [](RocketDesign &d, EngineFigureTexts &e) { e = {}; d.FinSweep = "-"; },
               FailureCause::NotANumber, 14, "尾翼 m の「-」は半角の数値として読めません"},
    // A 400 g rocket on A3-4: about 0.30 kgf of thrust against about 0.406 kg, Q < 0.
    ReasonCase{"thrust_below_the_weight",
               [](RocketDesign &d, EngineFigureTexts &e) {
                   d.MassWithoutEngine = "400";
                   e = EngineFigureTextsFor("A3-4").value();
               },
               FailureCause::ThrustBelowWeight, std::nullopt,
               "エンジンの平均推力がロケットの平均重量に足りないため、上昇できません"},
    // A kilometre-long body is no single field's fault: the step and the quantity are named.
    ReasonCase{"reynolds_number_beyond_32_bits", [](RocketDesign &d, EngineFigureTexts &) { d.BodyLength = "1e9"; },
               FailureCause::Arithmetic, std::nullopt, "抗力係数の計算で、レイノルズ数が整数で表せる範囲を超えました"},
    // A negative fin count makes the drag negative and P < 0 with every mass positive: the fin
    // count is to blame, not the mass.
    ReasonCase{"fin_count_minus_5_with_positive_masses", [](RocketDesign &d, EngineFigureTexts &) { d.FinCount = "-5"; },
               FailureCause::NegativeDrag, 38, "尾翼 フィンの枚数 が負の数のため抗力係数が負になり、計算できません"},
    // −100 g + 25.8 g of motor − half of 12.48 g of propellant: the average mass is below 0.
    ReasonCase{"truly_negative_mass", [](RocketDesign &d, EngineFigureTexts &) { d.MassWithoutEngine = "-100"; },
               FailureCause::NoPositiveMass, std::nullopt,
               "エンジンを含む平均重量が 0 以下のため計算できません（重量の欄を確かめて下さい）"},
    ReasonCase{"no_burn_time", [](RocketDesign &, EngineFigureTexts &e) { e.ThrustDuration = "0"; },
               FailureCause::Arithmetic, std::nullopt, "飛行の計算で、平均推力を求めるときに 0 で割ることになりました"}),
    [](const auto &info) { return info.param.name; });

TEST(FailureReason, MethodNotChosenNeedsNoReason)
{
    RocketDesign design = ReferenceDesign();
    design.Method1Ticked = false;
    const auto run = RunAnalysis(design, ReferenceMotor());
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().Kind(), Failure::MethodNotChosen);
    EXPECT_EQ(BlamedItem(run.error()), std::nullopt);
    EXPECT_EQ(FailureReason(run.error(), design), "");
}

} // namespace
} // namespace altivane
