#include "tools/flightplan.h"

#include "../fixtures/designs.h"
#include "design/enginecatalogue.h"
#include "tools/motorguide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace altivane {
namespace {

using testing_designs::ExampleDesign;
using testing_designs::ReferenceDesign;
using testing_designs::ReferenceMotor;

// ---- The flight over time ----

// Every flying row of the motor guide on a design, planned with the default inputs.
struct PlannedRow {
    MotorGuideRow Row;
    FlightPlan Plan;
};

std::vector<PlannedRow> PlannedRows(const RocketDesign &design)
{
    std::vector<PlannedRow> planned;
    for (const MotorGuideRow &row : MotorGuide(design)) {
        if (!row.Run || !row.Timing)
            continue;
        MotorFacts motor{std::string(row.Engine.Designation), row.Engine.TotalImpulse, row.Engine.PropellantMass};
        const std::optional<FlightPlan> plan =
            PlanOf(row.Run->Details, motor, float(row.Engine.ThrustDuration), row.Engine.DelayTime, PlanInputs{});
        if (!plan)
            throw std::runtime_error("no plan for " + motor.Designation);
        planned.push_back({row, *plan});
    }
    return planned;
}

RocketDesign Varied(RocketDesign design, std::string mass, std::string diameter)
{
    design.MassWithoutEngine = std::move(mass);
    design.BodyDiameter = std::move(diameter);
    return design;
}

struct DesignCase {
    const char *Name;
    RocketDesign Design;
};

class CurveOnDesign : public testing::TestWithParam<DesignCase> {};

// The top of the curve is the run's own peak (BoostHeight + CoastHeight, before rounding), reached
// at burnout + the motor guide's apogee time and nowhere higher; the curve is continuous where
// its pieces meet and ends on the ground.
TEST_P(CurveOnDesign, TopIsTheRunsPeakAtTheGuidesApogeeTimeAndThePiecesMeet)
{
    const std::vector<PlannedRow> rows = PlannedRows(GetParam().Design);
    ASSERT_GE(rows.size(), 10u);
    for (const auto &[row, plan] : rows) {
        SCOPED_TRACE(std::string(row.Engine.Designation));
        const FlightCurve &c = plan.Curve;
        const AnalysisDetails &d = row.Run->Details;
        const double peak = double(d.Flight.BoostHeight) + double(d.Flight.CoastHeight);
        const double topAt = double(float(row.Engine.ThrustDuration)) + row.Timing->ApogeeTime;
        EXPECT_NEAR(PredictedAltitude(c, topAt), peak, 1e-4);
        EXPECT_LE(PredictedAltitude(c, topAt - 0.01), peak);
        EXPECT_LE(PredictedAltitude(c, topAt + 0.01), peak);
        EXPECT_NEAR(FlightAt(c, topAt).Speed, 0, 1e-9);

        const double eps = 1e-7;
        EXPECT_NEAR(PredictedAltitude(c, c.BurnoutTime - eps), d.Flight.BoostHeight, 1e-3);
        EXPECT_NEAR(PredictedAltitude(c, c.BurnoutTime + eps), d.Flight.BoostHeight, 1e-3);
        EXPECT_NEAR(FlightAt(c, c.BurnoutTime + eps).Speed, d.Flight.BurnoutSpeed, 1e-3);
        EXPECT_NEAR(PredictedAltitude(c, c.EjectionTime - eps), PredictedAltitude(c, c.EjectionTime + eps), 1e-3);
        EXPECT_NEAR(PredictedAltitude(c, c.LandingTime - eps), 0, 1e-3);
        EXPECT_EQ(PredictedAltitude(c, c.LandingTime), 0);
        EXPECT_EQ(plan.Events.back().Kind, PlanEventKind::Landing);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, CurveOnDesign,
                         testing::Values(DesignCase{"reference", ReferenceDesign()},
                                         DesignCase{"example", ExampleDesign()},
                                         DesignCase{"light_slim", Varied(ReferenceDesign(), "15", "18")},
                                         DesignCase{"heavy_wide", Varied(ReferenceDesign(), "90", "41.6")}),
                         [](const auto &info) { return std::string(info.param.Name); });

// Ejection after the top: the rocket has been falling with the same drag. With a delay long enough
// it is already down: it lands ballistically and there is no ejection event.
TEST(FlightCurve, EjectionAfterTheTopIsOnTheFallAndALateOneNeverComes)
{
    const std::vector<PlannedRow> rows = PlannedRows(ReferenceDesign());
    const auto c67 = std::find_if(rows.begin(), rows.end(), [](const PlannedRow &r) { return r.Row.Engine.Designation == "C6-7"; });
    ASSERT_NE(c67, rows.end());
    const FlightCurve &c = c67->Plan.Curve;
    ASSERT_GT(c.EjectionTime, c.BurnoutTime + c.ApogeeTime);
    EXPECT_LT(c.EjectionHeight, c.Top);
    EXPECT_LT(FlightAt(c, c.EjectionTime).Speed, 0);

    std::optional<FlightCurve> late = CurveOf(c67->Row.Run->Details, c.BurnoutTime, 60, 4);
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->EjectedInAir);
    EXPECT_LT(late->LandingTime, late->EjectionTime);
    EXPECT_NEAR(PredictedAltitude(*late, late->LandingTime - 1e-7), 0, 1e-3);
}

// ---- Recovery ----

struct RateCase {
    const char *Name;
    PlanInputs Inputs;
    double Rate; // [m/s], derived by hand
};

PlanInputs Chute(CanopyShape shape, double diameter, double spill)
{
    PlanInputs in;
    in.Shape = shape;
    in.CanopyDiameter = diameter;
    in.SpillHole = spill;
    return in;
}

PlanInputs Streamer(double width, double length)
{
    PlanInputs in;
    in.Recovery = RecoveryKind::Streamer;
    in.StreamerWidth = width;
    in.StreamerLength = length;
    return in;
}

class DescentRateCase : public testing::TestWithParam<RateCase> {};

// 60 g after burnout, g 9.8, ρ 1.225: 2 m g = 1.176 N. v = √(1.176 / (1.225 Cd A)).
// The size found for the target rate gives the target back.
TEST_P(DescentRateCase, RateAndSizeForTheTargetRoundTrip)
{
    const RateCase &row = GetParam();
    const RecoveryFigures r = RecoveryOf(row.Inputs, 0.060);
    EXPECT_NEAR(r.DescentRate, row.Rate, 5e-4);

    PlanInputs sized = row.Inputs;
    (row.Inputs.Recovery == RecoveryKind::Parachute ? sized.CanopyDiameter : sized.StreamerLength) = r.SizeForTarget;
    EXPECT_NEAR(RecoveryOf(sized, 0.060).DescentRate, row.Inputs.TargetRate, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Recovery, DescentRateCase,
    testing::Values(
        // A = π/4 × 0.3² = 0.0706858 m²; v = √(1.176 / 0.0649426) = √18.1083 = 4.2554
        RateCase{"round_300", Chute(CanopyShape::Round, 300, 0), 4.2554},
        // A = 3√3/8 × 0.09 = 0.0584567; v = √(1.176 / 0.0537121) = 4.6794
        RateCase{"hexagon_300", Chute(CanopyShape::Hexagon, 300, 0), 4.6794},
        // A = √2/2 × 0.09 = 0.0636396; v = √(1.176 / 0.0584689) = 4.4848
        RateCase{"octagon_300", Chute(CanopyShape::Octagon, 300, 0), 4.4848},
        // hole 20 % of 300 = 60 mm: A = 0.0706858 − π/4 × 0.06² = 0.0678584; v = 4.3431
        RateCase{"round_300_spill_20", Chute(CanopyShape::Round, 300, 20), 4.3431},
        // 50 × 600 mm = 0.03 m², Cd 0.2: v = √(1.176 / 0.00735) = √160 = 12.6491
        RateCase{"streamer_50x600", Streamer(50, 600), 12.6491}),
    [](const auto &info) { return std::string(info.param.Name); });

// For 4 m/s: A = 1.176 / (1.225 × 0.75 × 16) = 0.08 m², D = √(0.08 / (π/4)) = 0.31915 m.
TEST(Recovery, SizeForTheTargetAndVerdicts)
{
    PlanInputs in = Chute(CanopyShape::Round, 300, 0);
    RecoveryFigures r = RecoveryOf(in, 0.060);
    EXPECT_NEAR(r.SizeForTarget, 319.15, 0.01);
    EXPECT_EQ(r.Verdict, RecoveryVerdict::Ok);
    in.CanopyDiameter = 200; // 6.38 m/s, more than 1 m/s above 4
    EXPECT_EQ(RecoveryOf(in, 0.060).Verdict, RecoveryVerdict::TooFast);
    in.CanopyDiameter = 600; // 2.13 m/s
    EXPECT_EQ(RecoveryOf(in, 0.060).Verdict, RecoveryVerdict::TooSlow);
}

// Standard atmosphere: ρ = p / (287.05 T). 15 °C at sea level: 101325 / (287.05 × 288.15) = 1.22501;
// 30 °C: 101325 / (287.05 × 303.15) = 1.16440; 1000 m, standard 8.5 °C: p = 101325 × (281.65 /
// 288.15)^5.25588 = 89875 Pa, ρ = 1.11165. Neither given: 1.225 exactly.
TEST(Recovery, AirDensityFromTemperatureAndElevation)
{
    EXPECT_EQ(AirDensity(std::nullopt, std::nullopt), 1.225);
    EXPECT_NEAR(AirDensity(15.0, std::nullopt), 1.22501, 1e-5);
    EXPECT_NEAR(AirDensity(30.0, 0.0), 1.16440, 1e-5);
    EXPECT_NEAR(AirDensity(std::nullopt, 1000.0), 1.11165, 1e-5);
}

// ---- Rod exit ----

// Reference design on C6-5: P = 183.305, Q = 9.07791. The powered phase of the flight calculation,
// h = P × 1.67 × ln cosh y and v = v∞ tanh y with v∞ = √Q √P × 4.041 = 164.842 m/s, gives at height L
// v = v∞ √(1 − 1/cosh² y) = v∞ √(1 − e^(−2L / (1.67 P))).
// L = 0.9 m: 164.842 × √(1 − e^(−0.0058800)) = 164.842 × 0.076569 = 12.622 m/s.
// Required: max(4 × wind, 10): calm 10, 3 m/s 12, 6 m/s 24.
TEST(RodExit, LowerBoundAsDerivedByHandAndTheVerdictAgainstTheWind)
{
    const Result<FlightPlan, PlanFailure> plan = PlanFlight(ReferenceDesign(), ReferenceMotor(), PlanInputs{});
    ASSERT_TRUE(plan);
    const FlightCurve &c = plan->Curve;
    struct Row {
        double Wind, Required;
        bool Enough;
    };
    for (const Row row : {Row{0, 10, true}, Row{3, 12, true}, Row{6, 24, false}}) {
        const RodExitFigures rod = RodExitOf(c, 0.9, row.Wind);
        EXPECT_NEAR(rod.SpeedLowerBound, 12.622, 1e-3);
        EXPECT_NEAR(PredictedAltitude(c, rod.Time), 0.9, 1e-9);
        EXPECT_EQ(rod.Required, row.Required);
        EXPECT_EQ(rod.Enough, row.Enough) << row.Wind;
    }
    // A rod above the top is never left.
    EXPECT_EQ(RodExitOf(c, c.Top + 1, 0).SpeedLowerBound, 0);
}

// ---- Drift ----

// Drift = wind × (landing − ejection). C6-5 ejects 1.14 s before the top, so the steady descent
// starts at the top: landing = tb + apogee time + top / rate. Fits within half the field.
TEST(Drift, WindTimesTheDescentAgainstHalfTheField)
{
    PlanInputs in;
    in.Wind = 3;
    in.FieldSize = 100;
    const Result<FlightPlan, PlanFailure> plan = PlanFlight(ReferenceDesign(), ReferenceMotor(), in);
    ASSERT_TRUE(plan);
    const FlightCurve &c = plan->Curve;
    EXPECT_NEAR(plan->Drift.Distance, 3 * (c.BurnoutTime + c.ApogeeTime + c.Top / c.DescentRate - c.EjectionTime), 1e-9);
    EXPECT_EQ(plan->Drift.Fits, plan->Drift.Distance <= 50);
    in.FieldSize.reset();
    EXPECT_FALSE(DriftOf(c, in).Fits);
}

// ---- Before launching ----

struct CheckCase {
    const char *Name;
    MotorFacts Motor;
    double Peak;
    LicenceGrade Held;
    CheckVerdict Licence, Permit, Airspace;
    const char *Distance;
};

class ChecklistCase : public testing::TestWithParam<CheckCase> {};

TEST_P(ChecklistCase, RowsForTheMotorAndTheAltitude)
{
    const CheckCase &row = GetParam();
    PlanInputs in;
    in.Licence = row.Held;
    const std::vector<CheckRow> rows = Checklist(row.Motor, row.Peak, in);
    ASSERT_EQ(rows.size(), 6u);
    const CheckId ids[] = {CheckId::Licence, CheckId::Permit, CheckId::Airspace, CheckId::Spectators, CheckId::Wind, CheckId::Angle};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Id, ids[i]);
    EXPECT_EQ(rows[0].Verdict, row.Licence);
    EXPECT_EQ(rows[1].Verdict, row.Permit);
    EXPECT_EQ(rows[2].Verdict, row.Airspace);
    EXPECT_NE(rows[3].Text.find(std::string(row.Distance) + " m"), std::string::npos) << rows[3].Text;
    EXPECT_EQ(rows[4].Verdict, CheckVerdict::Ok);
}

using V = CheckVerdict;
INSTANTIATE_TEST_SUITE_P(
    Motors, ChecklistCase,
    testing::Values(
        CheckCase{"half_a_no_licence", {"1/2A3-4", 1.25, 1.75}, 60, LicenceGrade::None, V::Needed, V::Ok, V::Ok, "20"},
        CheckCase{"a_grade4", {"A8-3", 2.5, 3.12}, 120, LicenceGrade::Grade4, V::Ok, V::Ok, V::Ok, "20"},
        CheckCase{"b_at_149", {"B6-4", 5, 6.24}, 149.9, LicenceGrade::Grade4, V::Ok, V::Ok, V::Ok, "30"},
        CheckCase{"b_at_151", {"B6-4", 5, 6.24}, 150.1, LicenceGrade::Grade4, V::Ok, V::Ok, V::Check, "30"},
        CheckCase{"c_at_249", {"C6-5", 10, 12.48}, 249.9, LicenceGrade::Grade4, V::Ok, V::Ok, V::Check, "30"},
        CheckCase{"c_at_251", {"C6-5", 10, 12.48}, 250.1, LicenceGrade::Grade4, V::Ok, V::Ok, V::Needed, "30"},
        CheckCase{"d_grade4_too_low", {"D12-5", 20, 24.93}, 300, LicenceGrade::Grade4, V::Needed, V::Needed, V::Needed, "30"},
        CheckCase{"d_grade3", {"D12-5", 20, 24.93}, 300, LicenceGrade::Grade3, V::Ok, V::Needed, V::Needed, "30"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(Checklist, WindOfEightOrMoreStops)
{
    PlanInputs in;
    in.Wind = 7.9;
    EXPECT_EQ(Checklist({"C6-5", 10, 12.48}, 100, in)[4].Verdict, CheckVerdict::Ok);
    in.Wind = 8;
    EXPECT_EQ(Checklist({"C6-5", 10, 12.48}, 100, in)[4].Verdict, CheckVerdict::Stop);
}

// ---- Reading the inputs ----

struct InputCase {
    const char *Name;
    PlanField Field;
    const char *Text;
    std::optional<PlanFault> Fault; // nothing: read
};

class PlanInputCase : public testing::TestWithParam<InputCase> {};

TEST_P(PlanInputCase, EachFieldSaysWhatIsWrong)
{
    const InputCase &row = GetParam();
    PlanTexts texts;
    texts.Text(row.Field) = row.Text;
    const auto read = ReadPlanInputs(texts);
    if (!row.Fault) {
        EXPECT_TRUE(read);
        return;
    }
    ASSERT_FALSE(read);
    ASSERT_EQ(read.error().size(), 1u);
    EXPECT_EQ(read.error()[0], (PlanFieldError{row.Field, *row.Fault}));
    EXPECT_FALSE(PlanFaultText(read.error()[0]).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PlanInputCase,
    testing::Values(InputCase{"rod_blank", PlanField::RodLength, "", PlanFault::Blank},
                    InputCase{"rod_full_width", PlanField::RodLength, "０.９", PlanFault::NotANumber},
                    InputCase{"rod_letters", PlanField::RodLength, "0.9m", PlanFault::NotANumber},
                    InputCase{"rod_zero", PlanField::RodLength, "0", PlanFault::NotPositive},
                    InputCase{"wind_negative", PlanField::Wind, "-1", PlanFault::Negative},
                    InputCase{"wind_inf", PlanField::Wind, "inf", PlanFault::NotANumber},
                    InputCase{"canopy_negative", PlanField::CanopyDiameter, "-300", PlanFault::NotPositive},
                    InputCase{"spill_100", PlanField::SpillHole, "100", PlanFault::OutOfRange},
                    InputCase{"cd_blank_is_default", PlanField::DragCoefficient, "", std::nullopt},
                    InputCase{"field_blank_is_not_given", PlanField::FieldSize, " ", std::nullopt},
                    InputCase{"temperature_below_absolute_zero", PlanField::Temperature, "-300", PlanFault::OutOfRange},
                    InputCase{"elevation_too_high", PlanField::Elevation, "20000", PlanFault::OutOfRange},
                    InputCase{"elevation_read", PlanField::Elevation, " 1e3 ", std::nullopt}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(PlanInputs, OnlyTheChosenDevicesSizesAreReadAndEveryBadFieldIsListed)
{
    PlanTexts texts;
    texts.StreamerWidth = "x";
    EXPECT_TRUE(ReadPlanInputs(texts)); // a parachute is chosen
    texts.Recovery = RecoveryKind::Streamer;
    texts.Wind = "";
    const auto read = ReadPlanInputs(texts);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), (std::vector<PlanFieldError>{{PlanField::Wind, PlanFault::Blank},
                                                         {PlanField::StreamerWidth, PlanFault::NotANumber}}));
}

// A design the analysis refuses has no plan, and says why.
TEST(PlanFlight, ARefusedRunIsTheAnalysisFailure)
{
    RocketDesign design = ReferenceDesign();
    design.BodyDiameter = "abc";
    const Result<FlightPlan, PlanFailure> plan = PlanFlight(design, ReferenceMotor(), PlanInputs{});
    ASSERT_FALSE(plan);
    ASSERT_TRUE(plan.error().Run);
    EXPECT_EQ(plan.error().Run->Field, DesignField::BodyDiameter);
}

} // namespace
} // namespace altivane
