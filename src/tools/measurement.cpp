#include "tools/measurement.h"

#include "design/numbers.h"
#include "design/numerictext.h"

#include <cmath>

namespace altivane {

namespace {

// The tool's value of π, written to fifteen digits: about 3.1e-15 below π, which is why 90°
// lands just beyond a right angle in single precision and gives a large negative tangent.
constexpr double Pi = 3.14159265358979;
constexpr double HalfTurnDegrees = 180;

} // namespace

Result<float, ToolFailure> MeasureAltitude(std::string_view distance, std::string_view eyeHeight, std::string_view angle)
{
    const auto degrees = NumericText(angle);
    if (!degrees)
        return RejectedText(ToolField::Angle, angle);
    const auto radians = StoreSingle(degrees.value() / HalfTurnDegrees * Pi);
    if (!radians)
        return ToolFailure{ToolCause::Overflow, ToolField::Angle, ToolStep::AngleRadians, {}};
    const auto tangent = StoreSingle(std::tan(static_cast<double>(radians.value())));
    if (!tangent)
        return ToolFailure{ToolCause::Overflow, ToolField::Angle, ToolStep::Tangent, {}};

    const auto l = NumericText(distance);
    if (!l)
        return RejectedText(ToolField::Distance, distance);
    const auto t = NumericText(eyeHeight);
    if (!t)
        return RejectedText(ToolField::EyeHeight, eyeHeight);
    const auto height = StoreSingle(l.value() * static_cast<double>(tangent.value()) + t.value());
    if (!height)
        return ToolFailure{ToolCause::Overflow, ToolField::Distance, ToolStep::Height, {}};
    return height.value();
}

std::string AltitudeText(float altitude)
{
    // "####.0" and the reading back: the displayed tenths as a single-precision number.
    const auto shown = StoreSingle(RoundOneDecimal(altitude));
    return DisplayNumberWithExponent(shown ? shown.value() : altitude);
}

} // namespace altivane
