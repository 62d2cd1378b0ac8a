/*
 * Runs RunAnalysis on the fixture's reference design and motor and on variants of them, and checks
 * the published result as DisplayNumber formats it, named detail figures against their printed
 * texts through ReadsAs, and the Failure kind a failed run ends with. Each variant copies the
 * reference design and changes only what its lambda sets, so a figure that moves is owed to that
 * change. Two further tests mark which text fields a run reads: a bad number in any of them ends
 * the run, while fields it skips may hold anything and still give a result equal to the reference.
 */
#include "analysis/analysis.h"

#include "design/enginecatalogue.h"
#include "design/numbers.h"
#include "printed.h"
#include "fixtures/referencedesign.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace altivane {
namespace {

using testing_designs::ReferenceDesign;
using testing_designs::ReferenceMotor;

// The reference design's advice: ratio 14.92 falls in the matched band and stability 0.857 in the
// ideal band, by the boundaries the advice test fixes.
const std::string MatchedAndIdeal = "　全長とボディー直径の関係は良好です。"
                                    "重心と圧力中心が理想的な位置にあるので、良好な飛行が期待できます。";

TEST(RunAnalysis, ReferenceDesignPublishesItsFiguresAsTheDisplayShowsThem)
{
    // The result is checked in the units the display shows, mm and g, each turned to text by
    // DisplayNumber: 0.05956 kg becomes 59.6 and the stability 0.857 becomes 0.9, while Altitude
    // is compared as a whole number.
    const auto run = RunAnalysis(ReferenceDesign(), ReferenceMotor());
    ASSERT_TRUE(run);
    const SimulationResult &result = run->Result;
    EXPECT_EQ(result.RocketName, "基準ロケット");
    EXPECT_EQ(result.DesignerName, "Altivane");
    EXPECT_EQ(result.EngineType, "C6-5");
    EXPECT_EQ(DisplayNumber(result.TotalLength), "370");     // 37.0 cm
    EXPECT_EQ(DisplayNumber(result.BodyDiameter), "24.8");   // 0.0248 m
    EXPECT_EQ(DisplayNumber(result.AverageMass), "59.6");    // 0.05956 kg
    EXPECT_EQ(DisplayNumber(result.CgPosition), "290");      // XG as hung
    EXPECT_EQ(DisplayNumber(result.CpPosition), "311.3");    // 31.126 cm
    EXPECT_EQ(DisplayNumber(result.StabilityRatio), "0.9");  // 0.857
    EXPECT_EQ(DisplayNumber(result.DragCoefficient), "0.7"); // 0.672989
    EXPECT_EQ(result.Altitude, 366);
    EXPECT_EQ(DisplayNumber(result.BurnoutSpeed), "119.5");  // 119.457 m/s
    EXPECT_EQ(result.Advice, MatchedAndIdeal);               // r = 370 / 24.8 = 14.92, S = 0.857
}

// One figure of the run's details, by its name in the details list, as printed for a design.
struct PrintedFigure {
    const char *figure;
    const char *printed;
};

// Looks the name up in DetailFields one by one and reads that field from the details; an unknown
// name records a non-fatal failure and returns 0 so that the loop over the other figures goes on.
DetailValue DetailNamed(const AnalysisDetails &details, std::string_view name)
{
    for (const DetailField &field : DetailFields()) {
        if (field.Name == name)
            return field.Of(details);
    }
    ADD_FAILURE() << "no detail " << name;
    return 0;
}

// Only the optional expectations a row sets are checked, so most rows leave the Reynolds number,
// the altitude and the advice alone.
struct DesignCase {
    const char *name;
    std::function<void(RocketDesign &)> change;
    std::vector<PrintedFigure> figures;
    std::optional<std::int32_t> reynoldsNumber;
    std::optional<std::int32_t> altitude;
    std::optional<std::string> adviceEnd;
};

class PrintedFiguresTest : public testing::TestWithParam<DesignCase> {};

TEST_P(PrintedFiguresTest, ComeOutAsPrinted)
{
    RocketDesign design = ReferenceDesign();
    GetParam().change(design);
    const auto run = RunAnalysis(design, ReferenceMotor());
    ASSERT_TRUE(run);
    const AnalysisDetails &details = run->Details;
    for (const PrintedFigure &figure : GetParam().figures)
        EXPECT_TRUE(ReadsAs(std::get<float>(DetailNamed(details, figure.figure)), figure.printed)) << figure.figure;
    if (GetParam().reynoldsNumber) {
        EXPECT_EQ(details.Drag.ReynoldsNumber, *GetParam().reynoldsNumber);
    }
    if (GetParam().altitude) {
        EXPECT_EQ(details.Flight.Altitude, *GetParam().altitude);
    }
    if (GetParam().adviceEnd) {
        // Only the end is matched, because the advice starts with a length sentence the row does
        // not fix.
        EXPECT_TRUE(run->Result.Advice.ends_with(*GetParam().adviceEnd)) << run->Result.Advice;
    }
}

// The reference row pins the whole chain of details; each other row changes one part of the design
// and checks only the figures that part moves. The two fin-count rows show a typed count with a
// fraction is accepted, surrounding spaces ignored, and a half goes to the even neighbour: 6.5 to
// six, 4.5 to four.
INSTANTIATE_TEST_SUITE_P(Designs, PrintedFiguresTest, testing::Values(
    DesignCase{"reference_design", [](RocketDesign &) {},
               {{"BaseMass", "0.04"},
                {"AverageMass", "0.05956"},   // 0.04 + 0.0258 - 0.01248 / 2
                {"BurnoutMass", "0.05332"},   // 0.04 + 0.0258 - 0.01248
                {"InterferenceFactor", "1.19872"}, // 1 + 1.24 / (1.24 + 5): three fins, d / 2 = 1.24 cm
                {"FinNormalForce", "23.4753"},
                {"FinCpPosition", "33.5"},
                {"CpPosition", "31.126"},
                {"StabilityRatio", "0.857"},
                {"TotalLength", "37.0"},      // fin end and body end coincide
                {"SkinFriction", "0.0024713"},
                {"BodyFrictionDrag", "0.125145"},
                {"BodyLengthDrag", "0.026371"},
                {"FinAreaDrag", "0.284793"},
                {"FinTipDrag", "0.186410"},
                {"LugDrag", "0.050270"},
                {"DragCoefficient", "0.672989"},
                {"DragArea", "3.24923e-4"},
                {"BoostHeight", "113.99"},
                {"BurnoutSpeed", "119.457"},
                {"CoastHeight", "252.26"}},
               759910, 366, MatchedAndIdeal},
    DesignCase{"four_fins", [](RocketDesign &d) { d.FinCount = "4"; },
               {{"FinNormalForce", "31.3004"},
                {"CpPosition", "31.684"},
                {"StabilityRatio", "1.082"}},
               std::nullopt, std::nullopt, std::nullopt},
    // Six fins halve the interference increment.
    DesignCase{"six_fins", [](RocketDesign &d) { d.FinCount = "6"; },
               {{"InterferenceFactor", "1.09936"},
                {"FinNormalForce", "43.0590"},
                {"CpPosition", "32.158"},
                {"StabilityRatio", "1.273"}},
               std::nullopt, std::nullopt, std::nullopt},
    DesignCase{"hung_at_210", [](RocketDesign &d) { d.HangCgDistance = "210"; },
               {{"BaseMass", "0.04"},
                {"CgPosition", "21.0"},
                {"StabilityRatio", "4.083"}},
               std::nullopt, std::nullopt,
               "重心が前過ぎるため、静安定は強いのですが、横風などによって姿勢や方向が変化しやすくなってしまいます。"},
    // Re = 20.0 × 0.3 / 1.4607e-5 = 410761.96 rounds up; laminar friction.
    DesignCase{"shortened_body", [](RocketDesign &d) { d.BodyLength = "130"; d.FinPosition = "140"; },
               {{"TotalLength", "20.0"},
                {"SkinFriction", "0.0020721"},
                {"BodyFrictionDrag", "0.047218"},
                {"DragCoefficient", "0.580119"}},
               410762, std::nullopt, std::nullopt},
    // Method 2 with nose 10 g at 40 mm, body 20 g at 200, fins 10 g at 340, engine 25.8 g and
    // mount 5 g at 330: 0.0708 kg and (400 + 4000 + 3400 + 8514 + 1650) / 70.8 × 0.1 = 25.37 cm.
    // Ticked together with method 1, method 2 comes second and stands.
    DesignCase{"components_with_both_methods_ticked",
               [](RocketDesign &d) {
                   d.Method2Ticked = true;
                   // BaseMass sums every mass box, the engine box included: 10 + 0 + 20 + 10 +
                   // 25.8 + 5 = 70.8 g, whereas under method 1 it is the 40 g without the motor.
                   d.ComponentMass = {"10", "0", "20", "10", "25.8", "5", "0", "0"};
                   d.ComponentCg = {"40", "0", "200", "340", "330", "330", "0", "0"};
               },
               {{"BaseMass", "0.0708"}, {"CgPosition", "25.37"}},
               std::nullopt, std::nullopt, std::nullopt},
    // Fins reaching 10 mm behind the body: L = 32 + 3 + 3 = 38 cm.
    DesignCase{"fins_behind_the_body", [](RocketDesign &d) { d.FinPosition = "320"; },
               {{"TotalLength", "38.0"}}, std::nullopt, std::nullopt, std::nullopt},
    DesignCase{"fin_count_typed_6_5_is_six", [](RocketDesign &d) { d.FinCount = "6.5"; },
               {{"InterferenceFactor", "1.09936"}}, std::nullopt, std::nullopt, std::nullopt},
    DesignCase{"fin_count_typed_4_5_is_four", [](RocketDesign &d) { d.FinCount = " 4.5 "; },
               {{"FinNormalForce", "31.3004"}}, std::nullopt, std::nullopt, std::nullopt}),
    [](const auto &info) { return info.param.name; });

// Thrust exactly equal to the weight is not a failure: the run succeeds with zero heights, speed
// and altitude, whereas thrust_below_the_weight, with Q below zero, ends in InputError.
TEST(RunAnalysis, ThrustEqualToTheWeightReachesNoHeight)
{
    // 1000 g without motor, a motor of no mass with 9.8 N·s over 1 s: 1 kgf against 1 kg, Q = 0.
    RocketDesign design = ReferenceDesign();
    design.MassWithoutEngine = "1000";
    const auto run = RunAnalysis(design, {"0", "0", "9.8", "1", "0"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Details.Flight.BoostHeight, 0);
    EXPECT_EQ(run->Details.Flight.BurnoutSpeed, 0);
    EXPECT_EQ(run->Details.Flight.CoastHeight, 0);
    EXPECT_EQ(run->Result.Altitude, 0);
}

// Fetches a motor's figure texts from the catalogue by designation; value() assumes the
// designation is listed.
EngineFigureTexts CatalogueMotor(std::string_view designation)
{
    return EngineFigureTextsFor(designation).value();
}

struct FailureCase {
    const char *name;
    std::function<void(RocketDesign &, EngineFigureTexts &)> change;
    Failure expected;
};

class RunFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(RunFailureTest, PublishesNothing)
{
    RocketDesign design = ReferenceDesign();
    EngineFigureTexts engine = ReferenceMotor();
    GetParam().change(design, engine);
    // A failed run carries an error whose Kind is compared; nothing is published.
    const auto run = RunAnalysis(design, engine);
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().Kind(), GetParam().expected);
}

// Each case starts from the reference design and motor. A fin count of 1e10 is refused as input
// because it does not fit 32 bits, unlike the fractional counts accepted in the design rows.
INSTANTIATE_TEST_SUITE_P(Failures, RunFailureTest, testing::Values(
    FailureCase{"no_method_ticked",
                [](RocketDesign &d, EngineFigureTexts &) { d.Method1Ticked = false; },
                Failure::MethodNotChosen},
    // The method is checked before any field is read.
    FailureCase{"no_method_ticked_on_an_empty_design",
                [](RocketDesign &d, EngineFigureTexts &e) { d = RocketDesign(); e = {}; },
                Failure::MethodNotChosen},
    FailureCase{"no_motor_confirmed", [](RocketDesign &, EngineFigureTexts &e) { e = {}; }, Failure::InputError},
    FailureCase{"components_without_mass",
                [](RocketDesign &d, EngineFigureTexts &) { d.Method1Ticked = false; d.Method2Ticked = true; },
                Failure::InputError},
    FailureCase{"lug_length_zero", [](RocketDesign &d, EngineFigureTexts &) { d.LugLength = "0"; }, Failure::InputError},
    FailureCase{"body_diameter_zero", [](RocketDesign &d, EngineFigureTexts &) { d.BodyDiameter = "0"; },
                Failure::InputError},
    FailureCase{"fin_count_beyond_32_bits", [](RocketDesign &d, EngineFigureTexts &) { d.FinCount = "1e10"; },
                Failure::InputError},
    // A 400 g rocket on A3-4: 2.5 N·s over 0.86 s is 0.30 kgf against about 0.406 kg, Q < 0.
    FailureCase{"thrust_below_the_weight",
                [](RocketDesign &d, EngineFigureTexts &e) { d.MassWithoutEngine = "400"; e = CatalogueMotor("A3-4"); },
                Failure::InputError}),
    [](const auto &info) { return info.param.name; });

// Every numeric field a run reads ends it when it holds no half-width number.
TEST(RunAnalysis, EveryFieldItReadsCanEndIt)
{
    // The sixteen fields method 1 reads; the component boxes are not among them and are tried
    // separately under method 2.
    const std::vector<DesignField> method1Fields = {
        DesignField::NoseLength, DesignField::BodyLength, DesignField::BodyDiameter, DesignField::LugLength,
        DesignField::LugOuterDiameter, DesignField::LugInnerDiameter, DesignField::FinPosition,
        DesignField::FinMidChord, DesignField::FinRootChord, DesignField::FinTipChord, DesignField::FinSweep,
        DesignField::FinSpan, DesignField::FinThickness, DesignField::HangCgDistance,
        DesignField::MassWithoutEngine, DesignField::FinCount};
    // An empty text, full-width digits and a number with a unit attached each count as holding no
    // half-width number.
    for (const char *bad : {"", "１２", "12mm"}) {
        for (const DesignField field : method1Fields) {
            RocketDesign design = ReferenceDesign();
            design.Text(field) = bad;
            EXPECT_EQ(RunAnalysis(design, ReferenceMotor()).error().Kind(), Failure::InputError)
                << "field " << int(field) << " holding \"" << bad << "\"";
        }
        // The loop reaches the boxes as DesignField values counted on from ComponentMass0, 2 ×
        // ComponentCount of them, mass boxes first; the first mass is set to 40 g so that the bad
        // box is the only reason to fail.
        for (int i = 0; i < 2 * ComponentCount; ++i) {
            RocketDesign design = ReferenceDesign();
            design.Method1Ticked = false;
            design.Method2Ticked = true;
            design.ComponentMass[0] = "40";
            design.Text(DesignField(int(DesignField::ComponentMass0) + i)) = bad;
            EXPECT_EQ(RunAnalysis(design, ReferenceMotor()).error().Kind(), Failure::InputError) << "component box " << i;
        }
        // DelayTime is left out of the engine figures, since the next test shows a run does not
        // read it.
        for (std::string EngineFigureTexts::*figure : {&EngineFigureTexts::EngineMass, &EngineFigureTexts::PropellantMass,
                                                       &EngineFigureTexts::TotalImpulse,
                                                       &EngineFigureTexts::ThrustDuration}) {
            EngineFigureTexts engine = ReferenceMotor();
            engine.*figure = bad;
            EXPECT_EQ(RunAnalysis(ReferenceDesign(), engine).error().Kind(), Failure::InputError);
        }
    }
}

// Fields a run does not read may hold anything.
TEST(RunAnalysis, FieldsItDoesNotReadLeaveItAlone)
{
    // Both runs below must reproduce this result exactly, compared as a whole with ==.
    const SimulationResult reference = RunAnalysis(ReferenceDesign(), ReferenceMotor()).value().Result;

    // Under method 1 the component boxes, the design date and the motor's delay do not enter the
    // run.
    RocketDesign method1 = ReferenceDesign();
    method1.ComponentMass.fill("abc");
    method1.ComponentCg.fill("");
    method1.DesignDate = "";
    EngineFigureTexts noDelay = ReferenceMotor();
    noDelay.DelayTime = "";
    const auto run1 = RunAnalysis(method1, noDelay);
    ASSERT_TRUE(run1);
    EXPECT_EQ(run1->Result, reference);

    // Under method 2 the hung distance and the mass without engine are not read; one component of
    // 40 g at 290 mm gives the same base mass and centre of gravity as the hung reference.
    RocketDesign method2 = ReferenceDesign();
    method2.Method1Ticked = false;
    method2.Method2Ticked = true;
    method2.ComponentMass[0] = "40";
    method2.ComponentCg[0] = "290";
    method2.HangCgDistance = "abc";
    method2.MassWithoutEngine = "";
    const auto run2 = RunAnalysis(method2, ReferenceMotor());
    ASSERT_TRUE(run2);
    EXPECT_EQ(run2->Result, reference); // 40 g at 290 mm is the hung rocket again
}

TEST(RunAnalysis, ARocketWithoutMassOfItsOwnStillFlies)
{
    // Method 1 with 0 g: the motor alone, 0.0258 - 0.00624 kg on average.
    RocketDesign design = ReferenceDesign();
    // A mass of zero is accepted, unlike a zero body diameter or lug length in the failure cases;
    // 0.00624 kg is half the 0.01248 kg of propellant.
    design.MassWithoutEngine = "0";
    const auto run = RunAnalysis(design, ReferenceMotor());
    ASSERT_TRUE(run);
    EXPECT_TRUE(ReadsAs(run->Details.Motor.AverageMass, "0.01956"));
}

} // namespace
} // namespace altivane
