#include "cli/analysefile.h"

#include "analysis/analysis.h"
#include "analysis/failurereason.h"
#include "cli/jsonline.h"
#include "design/designfile.h"
#include "design/enginecatalogue.h"
#include "design/failuremessages.h"
#include "io/designfileio.h"
#include "io/pathbytes.h"

#include <cerrno>

namespace altivane {

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A run that ended with InputError: the item and caption of the field to blame, if one is, and
// the program's message followed by the reason. A motor the catalogue does not know is said so
// in its own words: the numbers are not what is wrong there.
FileReport InputFailed(const QString &path, const RunFailure &failure, const LoadedDesign &loaded)
{
    const RocketDesign &design = loaded.Design;
    JsonLine line = FileMembers(path);
    line.Bool("ok", false).String("error", QStringLiteral("input"));
    if (const std::optional<int> item = BlamedItem(failure)) {
        const std::string_view caption = DesignItemCaption(*item);
        line.Integer("item", *item).Utf8String("field", caption);
    }
    QString message;
    if (failure.Cause == FailureCause::NoEngine) {
        message = design.EngineType.empty()
            ? QStringLiteral("エンジンの種類が指定されていません。")
            : QStringLiteral("エンジン「%1」はエンジンの一覧にありません。").arg(Utf8(design.EngineType));
    } else {
        message = QStringLiteral("%1。%2。").arg(Utf8(InputErrorMessage), Utf8(FailureReason(failure, design)));
    }
    line.String("message", message);
    if (!loaded.Warnings.isEmpty())
        line.Strings("warnings", loaded.Warnings);
    return {false, line.Text()};
}

// Every detail of the run, by the analysis's own list: floats as their shortest exact text.
JsonLine DetailMembers(const AnalysisDetails &details)
{
    JsonLine line;
    for (const DetailField &field : DetailFields()) {
        const DetailValue value = field.Of(details);
        if (const float *number = std::get_if<float>(&value))
            line.ExactFloat(field.Name, *number);
        else
            line.Integer(field.Name, std::get<std::int32_t>(value));
    }
    return line;
}

} // namespace

// The file as given, readable; a name whose bytes are not UTF-8 also goes as hexadecimal bytes,
// so that a batch can match the line back to its file.
JsonLine FileMembers(const QString &path)
{
    JsonLine line;
    line.String("file", ReadablePath(path));
    if (HoldsRawBytes(path))
        line.String("fileBytes", QString::fromLatin1(PathBytes(path).toHex()));
    return line;
}

FileReport FileFailed(const QString &path, const char *error, const QString &message, const QStringList &warnings)
{
    JsonLine line = FileMembers(path);
    line.Bool("ok", false).String("error", QString::fromLatin1(error)).String("message", message);
    if (!warnings.isEmpty())
        line.Strings("warnings", warnings);
    return {false, line.Text()};
}

namespace {

// What kept a file from being read, as a key a batch can sort by.
QString ReasonKey(const DesignFileError &error)
{
    switch (error.Problem) {
    case DesignFileProblem::NoName:
        return QStringLiteral("no-name");
    case DesignFileProblem::Missing:
        return QStringLiteral("missing");
    case DesignFileProblem::Folder:
        return QStringLiteral("folder");
    case DesignFileProblem::NotRegular:
        return QStringLiteral("not-a-file");
    case DesignFileProblem::System:
        return error.Errno == EACCES || error.Errno == EPERM ? QStringLiteral("permission") : QStringLiteral("system");
    case DesignFileProblem::ReadFailed:
        return QStringLiteral("read-error");
    case DesignFileProblem::TooLarge:
        return QStringLiteral("too-large");
    case DesignFileProblem::NotDesignFile:
    case DesignFileProblem::BadItem:
        return QStringLiteral("malformed");
    case DesignFileProblem::NotCodePage932:
        return QStringLiteral("encoding");
    case DesignFileProblem::ItemTooLong:
        return QStringLiteral("item-too-long");
    case DesignFileProblem::Unstorable:
    case DesignFileProblem::WriteFailed:
        break;
    }
    return QStringLiteral("system");
}

} // namespace

FileReport FileFailed(const QString &path, const DesignFileError &error)
{
    JsonLine line = FileMembers(path);
    line.Bool("ok", false)
        .String("error", QStringLiteral("file"))
        .String("reason", ReasonKey(error))
        .String("message", DesignFileMessage(error));
    return {false, line.Text()};
}

JsonLine ResultMembers(const SimulationResult &result)
{
    JsonLine line;
    line.Utf8String("RocketName", result.RocketName)
        .Utf8String("DesignerName", result.DesignerName)
        .Utf8String("EngineType", result.EngineType)
        .DisplayedFigure("TotalLength", result.TotalLength)
        .DisplayedFigure("BodyDiameter", result.BodyDiameter)
        .DisplayedFigure("AverageMass", result.AverageMass)
        .DisplayedFigure("CgPosition", result.CgPosition)
        .DisplayedFigure("CpPosition", result.CpPosition)
        .DisplayedFigure("StabilityRatio", result.StabilityRatio)
        .DisplayedFigure("DragCoefficient", result.DragCoefficient)
        .Integer("Altitude", result.Altitude)
        .DisplayedFigure("BurnoutSpeed", result.BurnoutSpeed)
        .Utf8String("Advice", result.Advice);
    return line;
}

JsonLine &AddRunFailure(JsonLine &line, Failure failure)
{
    const QString error = failure == Failure::MethodNotChosen ? QStringLiteral("method") : QStringLiteral("input");
    const std::string_view message = FailureMessage(failure);
    return line.String("error", error).Utf8String("message", message);
}

FileReport AnalyseFile(const QString &path, bool details)
{
    const auto loaded = LoadDesignFile(path);
    if (!loaded)
        return FileFailed(path, loaded.error());
    const RocketDesign &design = loaded->Design;

    // Just after starting the engine fields are empty; the confirm fills them when the row exists.
    const auto run = RunAnalysis(design, EngineFigureTextsFor(design.EngineType).value_or(EngineFigureTexts{}));
    if (!run) {
        if (run.error().Kind() == Failure::MethodNotChosen)
            return FileFailed(path, "method", Utf8(FailureMessage(Failure::MethodNotChosen)), loaded->Warnings);
        return InputFailed(path, run.error(), loaded.value());
    }

    JsonLine line = FileMembers(path);
    line.Bool("ok", true).Object("result", ResultMembers(run->Result));
    if (details)
        line.Object("details", DetailMembers(run->Details));
    if (!loaded->Warnings.isEmpty())
        line.Strings("warnings", loaded->Warnings);
    return {true, line.Text()};
}

} // namespace altivane
