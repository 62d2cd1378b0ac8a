/*
 * Works out a peak altitude by triangulating from the two ends of a baseline. The text overload
 * reads six fields in a fixed order and stops at the first one it cannot read. The numeric
 * overload then checks the ranges, and each fault names the field to blame. It gets each station's
 * horizontal distance by the law of sines, each station's height from its elevation and the eye
 * height, and the mean of the two heights. It then measures how far the two heights disagree,
 * against ClosureLimit.
 */
#include "tools/twostation.h"

#include "design/numerictext.h"

#include <cmath>
#include <numbers>

namespace altivane {

namespace {

constexpr double RightAngle = 90;
constexpr double StraightAngle = 180;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / StraightAngle;
}

bool ElevationUsable(double degrees)
{
    // 90° is excluded because its tangent is unbounded. NaN fails both comparisons.
    return degrees >= 0 && degrees < RightAngle;
}

} // namespace

Result<TwoStationAltitude, TwoStationFault> MeasureTwoStations(const TwoStationReadings &in)
{
    using F = TwoStationField;
    using R = TwoStationReason;
    // The negated comparison also rejects NaN.
    if (!(in.Baseline > 0) || !std::isfinite(in.Baseline))
        return TwoStationFault{F::Baseline, R::BaselineNotPositive};
    // Both sight lines leave the baseline on the same side and cross only if the angles they
    // make with it are positive and add up to less than a straight angle.
    if (!(in.Azimuth1 > 0) || in.Azimuth1 >= StraightAngle)
        return TwoStationFault{F::Azimuth1, R::AzimuthsDoNotMeet};
    // The sum is checked here, so Azimuth2 is blamed when the pair reaches 180°, as with 100° and
    // 80°.
    if (!(in.Azimuth2 > 0) || in.Azimuth1 + in.Azimuth2 >= StraightAngle)
        return TwoStationFault{F::Azimuth2, R::AzimuthsDoNotMeet};
    if (!ElevationUsable(in.Elevation1))
        return TwoStationFault{F::Elevation1, R::ElevationOutOfRange};
    if (!ElevationUsable(in.Elevation2))
        return TwoStationFault{F::Elevation2, R::ElevationOutOfRange};
    // Any finite eye height is allowed, including zero or a negative one.
    if (!std::isfinite(in.EyeHeight))
        return TwoStationFault{F::EyeHeight, R::NotANumber};

    const double a1 = Radians(in.Azimuth1);
    const double a2 = Radians(in.Azimuth2);
    // The angle at the peak is 180° − A1 − A2, and its sine equals sin(A1 + A2).
    const double apex = std::sin(a1 + a2);
    if (!(apex > 0))
        return TwoStationFault{F::Azimuth2, R::AzimuthsDoNotMeet};

    TwoStationAltitude out;
    // Each distance uses the angle at the other station. For example, L = 100 and A1 = A2 = 45°
    // give a divisor of 1 and d1 = d2 ≈ 70.7.
    out.Distance1 = in.Baseline * std::sin(a2) / apex;
    out.Distance2 = in.Baseline * std::sin(a1) / apex;
    out.Altitude1 = out.Distance1 * std::tan(Radians(in.Elevation1)) + in.EyeHeight;
    out.Altitude2 = out.Distance2 * std::tan(Radians(in.Elevation2)) + in.EyeHeight;
    out.Altitude = (out.Altitude1 + out.Altitude2) / 2;
    // A mean at or below zero, which a low enough eye height can produce, is blamed on EyeHeight.
    if (!(out.Altitude > 0) || !std::isfinite(out.Altitude))
        return TwoStationFault{F::EyeHeight, R::NoAltitude};
    // With h1 = 100 and h2 = 90, the closure is 10 / 95 ≈ 0.105.
    out.Closure = std::abs(out.Altitude1 - out.Altitude2) / out.Altitude;
    out.Closed = out.Closure <= ClosureLimit;
    return out;
}

Result<TwoStationAltitude, TwoStationFault> MeasureTwoStations(const TwoStationTexts &texts)
{
    TwoStationReadings readings;
    const struct {
        std::string_view Text;
        double *Value;
        TwoStationField Field;
    } fields[] = {
        {texts.Baseline, &readings.Baseline, TwoStationField::Baseline},
        {texts.Azimuth1, &readings.Azimuth1, TwoStationField::Azimuth1},
        {texts.Elevation1, &readings.Elevation1, TwoStationField::Elevation1},
        {texts.Azimuth2, &readings.Azimuth2, TwoStationField::Azimuth2},
        {texts.Elevation2, &readings.Elevation2, TwoStationField::Elevation2},
        {texts.EyeHeight, &readings.EyeHeight, TwoStationField::EyeHeight},
    };
    for (const auto &field : fields) {
        // A blank or whitespace-only eye height is skipped, and the readings keep their default.
        if (field.Field == TwoStationField::EyeHeight && field.Text.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        const Result<double> number = NumericText(field.Text);
        // Infinite numbers are refused like unreadable text.
        if (!number || !std::isfinite(number.value()))
            return TwoStationFault{field.Field, TwoStationReason::NotANumber};
        *field.Value = number.value();
    }
    return MeasureTwoStations(readings);
}

} // namespace altivane
