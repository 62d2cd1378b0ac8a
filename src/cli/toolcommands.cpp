/*
 * Builds the JSON lines for the two tool commands. One is the rough estimate, fed with an engine's
 * five figure texts and a mass; the other is the altitude measurement from distance, eye height
 * and angle texts. Both report refused input through InputFailure, which names the blamed field
 * when there is one and joins the common input message with the specific reason.
 */
#include "cli/toolcommands.h"

#include "cli/jsonline.h"
#include "design/enginecatalogue.h"
#include "design/failuremessages.h"
#include "tools/measurement.h"
#include "tools/roughestimate.h"

#include <array>
#include <string>

namespace altivane {

namespace {

// Keys for the estimate's figures by position, in the order the window lists its results.
constexpr std::array ResultKeys = {"AverageMass", "BurnoutSpeed", "CoastTime", "Altitude"};

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// As analyse words an input failure: the field to blame by its caption, and the message with its reason.
JsonLine InputFailure(const ToolFailure &why)
{
    JsonLine line;
    line.Bool("ok", false).String("error", QStringLiteral("input"));
    if (why.Field != ToolField::None)
        line.String("field", Utf8(std::string(ToolFieldCaption(why.Field))));
    // The common input message and the reason are joined, each closed by an ideographic full stop.
    line.String("message", QStringLiteral("%1。%2。").arg(Utf8(std::string(InputErrorMessage)), Utf8(ToolFailureReason(why))));
    return line;
}

// The results in window order, as many as there are.
JsonLine ResultMembers(const std::vector<std::int32_t> &figures)
{
    JsonLine line;
    // Stops at the shorter of figures and keys. For example, a failure that obtained two figures
    // writes only AverageMass and BurnoutSpeed, and any figures beyond four are dropped.
    for (std::size_t i = 0; i < figures.size() && i < ResultKeys.size(); ++i)
        line.Integer(ResultKeys[i], figures[i]);
    return line;
}

} // namespace

FileReport EstimateReport(const std::optional<QString> &engine, const QString &mass)
{
    // The fresh window's labels; a confirmed designation replaces all five.
    EngineFigureTexts figures{"0", "0", "0", "0", "0"};
    // An absent or unknown designation keeps the five "0" texts through value_or, so the estimate
    // then runs on zero figures.
    if (engine)
        figures = EngineFigureTextsFor(engine->toStdString()).value_or(figures);

    const std::string massText = mass.toStdString();
    const auto outcome = ComputeRoughEstimate(RoughEstimateTexts{
        figures.EngineMass, figures.PropellantMass, figures.TotalImpulse, figures.ThrustDuration, massText});
    if (!outcome) {
        JsonLine line = InputFailure(outcome.error().Why);
        // The failure line also carries, under "written", the figures obtained before the failure.
        line.Object("written", ResultMembers(outcome.error().Obtained));
        return {false, line.Text()};
    }

    JsonLine engineMembers;
    // All five texts are echoed, including DelayTime, which is not passed to the estimate.
    engineMembers.String("EngineMass", Utf8(figures.EngineMass))
        .String("PropellantMass", Utf8(figures.PropellantMass))
        .String("TotalImpulse", Utf8(figures.TotalImpulse))
        .String("ThrustDuration", Utf8(figures.ThrustDuration))
        .String("DelayTime", Utf8(figures.DelayTime));
    JsonLine line;
    line.Bool("ok", true).Object("engine", engineMembers).Object("result", ResultMembers(Figures(outcome.value())));
    return {true, line.Text()};
}

FileReport MeasureReport(const QString &distance, const QString &eyeHeight, const QString &angle)
{
    const auto altitude = MeasureAltitude(distance.toStdString(), eyeHeight.toStdString(), angle.toStdString());
    if (!altitude)
        return {false, InputFailure(altitude.error()).Text()};
    JsonLine result;
    result.String("Altitude", Utf8(AltitudeText(altitude.value())));
    JsonLine line;
    line.Bool("ok", true).Object("result", result);
    return {true, line.Text()};
}

} // namespace altivane
