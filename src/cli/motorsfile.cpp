/*
 * Turns one design file into the motor guide's JSON lines. It loads the file, takes the rows
 * MotorGuide produces, and writes one line per row with the engine designation and either the
 * run's result and ejection timing or the run's failure. A file that fails to load gives a single
 * failure line and leaves the report not ok.
 */
#include "cli/motorsfile.h"

#include "cli/analysefile.h"
#include "cli/jsonline.h"
#include "io/designfileio.h"
#include "tools/motorguide.h"

namespace altivane {

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString EjectionKey(EjectionVerdict verdict)
{
    switch (verdict) {
    case EjectionVerdict::Early:
        return QStringLiteral("early");
    case EjectionVerdict::Ok:
        return QStringLiteral("ok");
    case EjectionVerdict::Late:
        break;
    }
    return QStringLiteral("late");
}

QByteArray RowLine(const QString &path, const MotorGuideRow &row)
{
    JsonLine line = FileMembers(path);
    line.String("engine", Latin1(row.Engine.Designation));
    if (!row.Run) {
        line.Bool("ok", false);
        // A row with neither a run nor a recorded failure is reported as an input error.
        return AddRunFailure(line, row.Failure ? row.Failure->Kind() : Failure::InputError).Text();
    }
    line.Bool("ok", true).Object("result", ResultMembers(row.Run->Result));
    if (!row.Timing)
        return line.Null("apogeeTime").Null("ejectionMargin").Null("ejection").Text();
    return line.String("apogeeTime", QString::fromStdString(GuideFigure(row.Timing->ApogeeTimeShown)))
        .String("ejectionMargin", QString::fromStdString(GuideFigure(row.Timing->MarginShown)))
        .String("ejection", EjectionKey(row.Timing->Verdict))
        .Text();
}

} // namespace

MotorsReport MotorGuideOfFile(const QString &path)
{
    MotorsReport report;
    const auto design = LoadDesignFile(path);
    if (!design) {
        report.Lines.append(FileFailed(path, design.error()).Line);
        return report;
    }
    for (const MotorGuideRow &row : MotorGuide(design->Design)) {
        report.Lines.append(RowLine(path, row));
        // Ok turns true once any row has a run. A read file whose rows all failed, or which yields
        // no rows, leaves it false.
        report.Ok = report.Ok || row.Run.has_value();
    }
    return report;
}

} // namespace altivane
