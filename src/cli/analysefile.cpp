#include "cli/analysefile.h"

#include "analysis/analysis.h"
#include "cli/jsonline.h"
#include "design/enginecatalogue.h"
#include "design/failuremessages.h"
#include "io/designfileio.h"

namespace altivane {

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

FileReport Failed(const QString &path, const char *error, const QString &message)
{
    JsonLine line;
    line.String("file", path).Bool("ok", false).String("error", QString::fromLatin1(error)).String("message", message);
    return {false, line.Text()};
}

JsonLine DetailMembers(const AnalysisDetails &details)
{
    JsonLine line;
    line.ExactFloat("BaseMass", details.BaseMass)
        .ExactFloat("CgPosition", details.CgPosition)
        .ExactFloat("AverageMass", details.AverageMass)
        .ExactFloat("BurnoutMass", details.BurnoutMass)
        .ExactFloat("NoseCpFactor", details.NoseCpFactor)
        .ExactFloat("InterferenceFactor", details.InterferenceFactor)
        .ExactFloat("FinNormalForce", details.FinNormalForce)
        .ExactFloat("FinCpPosition", details.FinCpPosition)
        .ExactFloat("CpPosition", details.CpPosition)
        .ExactFloat("StabilityRatio", details.StabilityRatio)
        .ExactFloat("TotalLength", details.TotalLength)
        .Integer("ReynoldsNumber", details.ReynoldsNumber)
        .ExactFloat("SkinFriction", details.SkinFriction)
        .ExactFloat("BodyFrictionDrag", details.BodyFrictionDrag)
        .ExactFloat("BodyLengthDrag", details.BodyLengthDrag)
        .ExactFloat("FinAreaDrag", details.FinAreaDrag)
        .ExactFloat("FinTipDrag", details.FinTipDrag)
        .ExactFloat("LugDrag", details.LugDrag)
        .ExactFloat("DragCoefficient", details.DragCoefficient)
        .ExactFloat("DragArea", details.DragArea)
        .ExactFloat("BoostHeight", details.BoostHeight)
        .ExactFloat("BurnoutSpeed", details.BurnoutSpeed)
        .ExactFloat("CoastHeight", details.CoastHeight)
        .Integer("Altitude", details.Altitude);
    return line;
}

} // namespace

JsonLine ResultMembers(const SimulationResult &result)
{
    JsonLine line;
    line.String("RocketName", Utf8(result.RocketName))
        .String("DesignerName", Utf8(result.DesignerName))
        .String("EngineType", Utf8(result.EngineType))
        .DisplayedFigure("TotalLength", result.TotalLength)
        .DisplayedFigure("BodyDiameter", result.BodyDiameter)
        .DisplayedFigure("AverageMass", result.AverageMass)
        .DisplayedFigure("CgPosition", result.CgPosition)
        .DisplayedFigure("CpPosition", result.CpPosition)
        .DisplayedFigure("StabilityRatio", result.StabilityRatio)
        .DisplayedFigure("DragCoefficient", result.DragCoefficient)
        .Integer("Altitude", result.Altitude)
        .DisplayedFigure("BurnoutSpeed", result.BurnoutSpeed)
        .String("Advice", Utf8(result.Advice));
    return line;
}

JsonLine &AddRunFailure(JsonLine &line, Failure failure)
{
    const QString error = failure == Failure::MethodNotChosen ? QStringLiteral("method") : QStringLiteral("input");
    const std::string_view message = FailureMessage(failure);
    return line.String("error", error)
        .String("message", QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

FileReport AnalyseFile(const QString &path, bool details)
{
    const auto design = LoadDesignFile(path);
    if (!design)
        return Failed(path, "file", design.error());

    // Just after starting the engine fields are empty; the confirm fills them when the row exists.
    const auto run = RunAnalysis(design.value(), EngineFigureTextsFor(design->EngineType).value_or(EngineFigureTexts{}));
    JsonLine line;
    line.String("file", path);
    if (!run) {
        line.Bool("ok", false);
        return {false, AddRunFailure(line, run.error()).Text()};
    }

    line.Bool("ok", true).Object("result", ResultMembers(run->Result));
    if (details)
        line.Object("details", DetailMembers(run->Details));
    return {true, line.Text()};
}

} // namespace altivane
