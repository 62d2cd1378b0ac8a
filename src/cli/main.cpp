// altivane-cli: the program's computations without a window.
//   altivane-cli analyse [--details] FILE...
//   altivane-cli motors FILE...
//   altivane-cli estimate [--engine TEXT] --mass TEXT
//   altivane-cli measure --distance TEXT --height TEXT --angle TEXT
//   altivane-cli plan FILE... [--rod M] [--wind M/S] [--chute MM [--spill PERCENT] [--shape round|hex|oct]
//                | --streamer WxL] [--cd X] [--target-rate M/S] [--field M] [--temperature C] [--elevation M]
//   altivane-cli measure --baseline L --azimuth1 A1 --elevation1 E1 --azimuth2 A2 --elevation2 E2 [--height T]
//   altivane-cli log add|list|export|import|calibrate [--db PATH] ...
// One JSON line per file or calculation on standard output. Exit status 0 when everything was
// computed, 1 when any file or calculation failed, 2 for a usage error. motors writes one line
// per catalogue motor for each file (the motor guide); a motor the analysis rejects is an answer,
// not a failure, so its status is 1 only for a file that cannot be read or flies on no motor.
#include "cli/analysefile.h"
#include "cli/logcommands.h"
#include "cli/motorsfile.h"
#include "cli/planfile.h"
#include "cli/toolcommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "flightlog/flightlog.h"
#include "io/pathbytes.h"
#include "io/systemreason.h"


#include <algorithm>
#include <iterator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int AllComputed = 0;
constexpr int SomeFailed = 1;
constexpr int UsageError = 2;

int Usage(const QCommandLineParser &parser, const QString &problem)
{
    std::fprintf(stderr, "%s\n\n%s", problem.toUtf8().constData(), parser.helpText().toUtf8().constData());
    return UsageError;
}

int Print(const QList<QByteArray> &lines, bool ok)
{
    for (const QByteArray &line : lines) {
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
        std::fputc('\n', stdout);
    }
    return ok ? AllComputed : SomeFailed;
}

int Print(const altivane::FileReport &report)
{
    return Print({report.Line}, report.Ok);
}

int Print(const altivane::MotorsReport &report)
{
    return Print(report.Lines, report.Ok);
}

QCommandLineOption ValueOption(const char *name, const char *description)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description), QStringLiteral("TEXT"));
}

// One argument as given: its bytes kept whole, also in a file name that is not UTF-8.
QString RawArgument(const char *argument)
{
    return altivane::PathFromBytes(QByteArray::fromRawData(argument, qsizetype(std::strlen(argument))));
}

// The arguments split the way the option parser reads them, without a copy of every file name: a
// call over a hundred thousand files keeps only their places. The parser is given the program's
// name, the options with the values they take, "--" and the command's name; the command's own
// arguments are made one at a time from argv when they are used.
struct SplitArguments {
    QStringList ForParser;
    std::vector<int> Places; // argv indices of the command's arguments, in order
};

// An argument that begins with "-" but is no option of ours and names an existing file is that
// file: the parser sees it as "./-name" and the command gets it under its own name again.
SplitArguments SplitArgumentList(int argc, char *argv[], const QList<QCommandLineOption> &options)
{
    const auto optionNamed = [&](const QString &name) -> const QCommandLineOption * {
        for (const QCommandLineOption &option : options) {
            if (option.names().contains(name))
                return &option;
        }
        return nullptr;
    };
    const auto isOption = [&](const QString &argument) {
        return optionNamed(argument.section(u'=', 0, 0).mid(argument.startsWith(u"--") ? 2 : 1)) != nullptr;
    };
    const auto takesValue = [&](const QString &argument) {
        const QCommandLineOption *option = optionNamed(argument.mid(argument.startsWith(u"--") ? 2 : 1));
        return option && !option->valueName().isEmpty();
    };

    SplitArguments split;
    split.ForParser << RawArgument(argv[0]);
    bool optionsEnded = false; // as the check for files beginning with "-" sees it
    bool onlyPositional = false; // as the parser sees it: after "--"
    bool valueNext = false;      // the parser takes the next argument as an option's value
    bool named = false;          // the command's name has been seen
    QString previous = split.ForParser.front();
    for (int i = 1; i < argc; ++i) {
        const QString argument = RawArgument(argv[i]);
        QString given = argument;
        struct stat info {};
        const bool candidate = !optionsEnded && argument.size() > 1 && argument.startsWith(u'-')
            && !isOption(argument) && !takesValue(previous);
        const bool dashFile = candidate && ::stat(argv[i], &info) == 0;
        if (dashFile)
            given = QStringLiteral("./") + argument;
        else
            optionsEnded = optionsEnded || argument == QStringLiteral("--");
        previous = argument;

        // The parser's own reading: a long option without "=" whose option takes a value takes
        // the next argument; "--" ends the options; a lone "-" and anything else is positional.
        bool positional = false;
        if (valueNext) {
            valueNext = false;
        } else if (onlyPositional) {
            positional = true;
        } else if (given == QStringLiteral("--")) {
            onlyPositional = true;
        } else if (given.startsWith(u"--")) {
            valueNext = !given.contains(u'=') && takesValue(given);
        } else if (!given.startsWith(u'-') || given.size() == 1) {
            positional = true;
        }
        if (!positional) {
            split.ForParser << given;
        } else if (!named) {
            split.ForParser << given;
            named = true;
        } else {
            split.Places.push_back(i);
        }
    }
    return split;
}

// The plan's inputs from its options, read as the window reads its fields; the first bad one is
// the usage error, in the window's words. Options in the order of planOptions: rod, wind, chute,
// spill, shape, streamer, cd, target rate, field, temperature, elevation.
altivane::Result<altivane::PlanInputs, QString> PlanInputsOf(const QCommandLineParser &parser,
                                                             const QList<QCommandLineOption> &options)
{
    using altivane::PlanField;
    const auto value = [&](int i) { return parser.value(options[i]).toStdString(); };
    const auto given = [&](int i) { return parser.isSet(options[i]); };
    enum { Rod, Wind, Chute, Spill, Shape, Streamer, Cd, TargetRate, Field, Temperature, Elevation };
    altivane::PlanTexts texts;
    if (given(Streamer) && (given(Chute) || given(Spill) || given(Shape)))
        return QStringLiteral("--streamer と --chute、--spill、--shape は一緒に指定できません。");
    const std::pair<int, PlanField> plain[] = {
        {Rod, PlanField::RodLength}, {Wind, PlanField::Wind}, {Chute, PlanField::CanopyDiameter},
        {Spill, PlanField::SpillHole}, {Cd, PlanField::DragCoefficient}, {TargetRate, PlanField::TargetRate},
        {Field, PlanField::FieldSize}, {Temperature, PlanField::Temperature}, {Elevation, PlanField::Elevation}};
    for (const auto &[option, field] : plain) {
        if (given(option))
            texts.Text(field) = value(option);
    }
    if (given(Shape)) {
        const QString shape = parser.value(options[Shape]);
        if (shape == QStringLiteral("round"))
            texts.Shape = altivane::CanopyShape::Round;
        else if (shape == QStringLiteral("hex"))
            texts.Shape = altivane::CanopyShape::Hexagon;
        else if (shape == QStringLiteral("oct"))
            texts.Shape = altivane::CanopyShape::Octagon;
        else
            return QStringLiteral("--shape には round、hex または oct を指定して下さい。");
    }
    if (given(Streamer)) {
        const QStringList size = parser.value(options[Streamer]).split(u'x');
        if (size.size() != 2)
            return QStringLiteral("--streamer は幅x長さ (例 50x600) で指定して下さい。");
        texts.Recovery = altivane::RecoveryKind::Streamer;
        texts.StreamerWidth = size[0].toStdString();
        texts.StreamerLength = size[1].toStdString();
    }
    const auto read = altivane::ReadPlanInputs(texts);
    if (!read) {
        const altivane::PlanFieldError error = read.error().front();
        const std::pair<PlanField, const char *> names[] = {
            {PlanField::RodLength, "--rod"}, {PlanField::Wind, "--wind"}, {PlanField::CanopyDiameter, "--chute"},
            {PlanField::SpillHole, "--spill"}, {PlanField::StreamerWidth, "--streamer"},
            {PlanField::StreamerLength, "--streamer"}, {PlanField::DragCoefficient, "--cd"},
            {PlanField::TargetRate, "--target-rate"}, {PlanField::FieldSize, "--field"},
            {PlanField::Temperature, "--temperature"}, {PlanField::Elevation, "--elevation"}};
        QString name;
        for (const auto &[field, option] : names) {
            if (field == error.Field)
                name = QString::fromLatin1(option);
        }
        const std::string_view reason = altivane::PlanFaultText(error);
        return QStringLiteral("%1: %2。").arg(name, QString::fromUtf8(reason.data(), qsizetype(reason.size())));
    }
    return read.value();
}

// The options of the program; each command accepts only its own.
struct Options {
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("この説明を表示します。")};
    QCommandLineOption Details{QStringLiteral("details"), QStringLiteral("analyse: 丸める前の計算値もすべて出力します。")};
    QCommandLineOption Engine = ValueOption("engine", "estimate: 使用エンジン（例 C6-5）");
    QCommandLineOption Mass = ValueOption("mass", "estimate: 本体重量 [g]（エンジンは除く）");
    QCommandLineOption Distance = ValueOption("distance", "measure: 距離 (L) [m]");
    QCommandLineOption Height = ValueOption("height", "measure: 高さ (T) [m]");
    QCommandLineOption Angle = ValueOption("angle", "measure: 角度 (∠A) [度]");
    QCommandLineOption Rod = ValueOption("rod", "plan: ランチロッドの長さ [m]（既定 0.9）");
    QCommandLineOption Wind = ValueOption("wind", "plan, log add: 風速 [m/s]（plan の既定 0）");
    QCommandLineOption Chute = ValueOption("chute", "plan: パラシュートの直径（角から角）[mm]（既定 300）");
    QCommandLineOption Spill = ValueOption("spill", "plan: スピルホールの直径 [直径の %]");
    QCommandLineOption Shape = ValueOption("shape", "plan: パラシュートの形 round、hex または oct");
    QCommandLineOption Streamer = ValueOption("streamer", "plan: ストリーマーの幅x長さ [mm]（例 50x600）");
    QCommandLineOption Cd = ValueOption("cd", "plan: 回収装置の抗力係数");
    QCommandLineOption TargetRate = ValueOption("target-rate", "plan: 目標の降下速度 [m/s]（既定 4）");
    QCommandLineOption Field = ValueOption("field", "plan: 打ち上げ場の短い辺 [m]");
    QCommandLineOption Temperature = ValueOption("temperature", "plan: 気温 [℃]");
    QCommandLineOption Elevation = ValueOption("elevation", "plan: 標高 [m]");

    // The plan's options in the order PlanInputsOf reads them.
    QList<QCommandLineOption> Plan() const
    {
        return {Rod, Wind, Chute, Spill, Shape, Streamer, Cd, TargetRate, Field, Temperature, Elevation};
    }
    QCommandLineOption Baseline = ValueOption("baseline", "measure: 基線の長さ [m]");
    QCommandLineOption Azimuth1 = ValueOption("azimuth1", "measure: 測点 1 の方位角 [度]（基線から測点 2 の側へ）");
    QCommandLineOption Elevation1 = ValueOption("elevation1", "measure: 測点 1 の仰角 [度]");
    QCommandLineOption Azimuth2 = ValueOption("azimuth2", "measure: 測点 2 の方位角 [度]（基線から測点 1 の側へ）");
    QCommandLineOption Elevation2 = ValueOption("elevation2", "measure: 測点 2 の仰角 [度]");
    QCommandLineOption Db = ValueOption("db", "log: 飛行記録のファイル（既定は $XDG_DATA_HOME/altivane/flights.sqlite）");
    QCommandLineOption Altitude = ValueOption("altitude", "log add: 実測高度 [m]");
    QCommandLineOption Date = ValueOption("date", "log add: 日時（ISO-8601）");
    QCommandLineOption Place = ValueOption("place", "log add: 場所");
    QCommandLineOption Notes = ValueOption("notes", "log add: メモ");
    QCommandLineOption Rocket = ValueOption("rocket", "log list, log calibrate: 機体名");
    QCommandLineOption Csv{QStringLiteral("csv"), QStringLiteral("log export: CSV（UTF-8、BOM 付き）")};
    QCommandLineOption Json{QStringLiteral("json"), QStringLiteral("log export: JSON")};
    QCommandLineOption Output = ValueOption("output", "log export: 書き出すファイル（省くと標準出力）");

    QList<QCommandLineOption> All() const
    {
        return QList<QCommandLineOption>{Help, Details, Engine, Mass, Distance, Height, Angle} + Plan()
               + QList<QCommandLineOption>{Baseline, Azimuth1, Elevation1, Azimuth2, Elevation2, Db, Altitude, Date,
                                           Place, Notes, Rocket, Csv, Json, Output};
    }
};

// A command's arguments after its name, each made from argv when asked for, under the name the
// user gave.
class CommandArguments
{
public:
    CommandArguments(char **argv, const std::vector<int> &places) : m_argv(argv), m_places(places) {}
    qsizetype size() const { return qsizetype(m_places.size()); }
    bool isEmpty() const { return m_places.empty(); }
    QString operator[](qsizetype i) const { return RawArgument(m_argv[m_places[std::size_t(i)]]); }
    QString value(qsizetype i) const { return i < size() ? (*this)[i] : QString(); }

private:
    char **m_argv;
    const std::vector<int> &m_places;
};

// What a command is given: the parsed options and its arguments after the command's name.
struct Invocation {
    const QCommandLineParser &Parser;
    const Options &Option;
    CommandArguments Arguments;
};

// The outcome of a command: an exit status, or the usage problem to print.
struct Outcome {
    int Status = AllComputed;
    QString Problem;
};

struct Command {
    QString Name;
    QList<const QCommandLineOption *> (*OwnOptions)(const Options &);
    QString WrongOption; // said when another command's option is given
    Outcome (*Run)(const Invocation &);
};

// A command over design files, one report a file.
template <typename Report>
Outcome ForEachFile(const Invocation &call, Report (*report)(const QString &path))
{
    if (call.Arguments.isEmpty())
        return {UsageError, QStringLiteral("設計ファイルが指定されていません。")};
    int status = AllComputed;
    for (qsizetype i = 0; i < call.Arguments.size(); ++i) {
        if (Print(report(call.Arguments[i])) != AllComputed)
            status = SomeFailed;
    }
    return {status, {}};
}

altivane::FileReport AnalyseWithDetails(const QString &path)
{
    return altivane::AnalyseFile(path, true);
}

altivane::FileReport AnalyseWithoutDetails(const QString &path)
{
    return altivane::AnalyseFile(path, false);
}

// Whether every option given belongs to the command.
bool OnlyOwnOptions(const QCommandLineParser &parser, const QList<const QCommandLineOption *> &own)
{
    for (const QString &name : parser.optionNames()) {
        bool known = false;
        for (const QCommandLineOption *option : own)
            known = known || option->names().contains(name);
        if (!known)
            return false;
    }
    return true;
}

// The flight log's subcommands, each with its own options; the log file from --db or the default.
Outcome RunLog(const Invocation &call)
{
    const QCommandLineParser &parser = call.Parser;
    const Options &o = call.Option;
    const QString db = parser.isSet(o.Db) ? parser.value(o.Db) : altivane::DefaultFlightLogPath();
    const QString sub = call.Arguments.value(0);
    const auto optional = [&](const QCommandLineOption &option) {
        return parser.isSet(option) ? std::optional(parser.value(option)) : std::nullopt;
    };
    altivane::LogReport report;
    if (sub == QStringLiteral("add")) {
        if (!OnlyOwnOptions(parser, {&o.Db, &o.Altitude, &o.Date, &o.Place, &o.Wind, &o.Notes}) || call.Arguments.size() != 2)
            return {UsageError, QStringLiteral("log add には設計ファイルを 1 つと、--db、--altitude、--date、--place、--wind、--notes を指定します。")};
        report = altivane::LogAdd(db, call.Arguments[1],
                                  {optional(o.Altitude), optional(o.Date), optional(o.Place), optional(o.Wind), optional(o.Notes)});
    } else if (sub == QStringLiteral("list")) {
        if (!OnlyOwnOptions(parser, {&o.Db, &o.Rocket}) || call.Arguments.size() != 1)
            return {UsageError, QStringLiteral("log list には --db と --rocket だけを指定します。")};
        report = altivane::LogList(db, optional(o.Rocket));
    } else if (sub == QStringLiteral("export")) {
        if (!OnlyOwnOptions(parser, {&o.Db, &o.Csv, &o.Json, &o.Output}) || call.Arguments.size() != 1
            || parser.isSet(o.Csv) == parser.isSet(o.Json))
            return {UsageError, QStringLiteral("log export には --csv か --json のどちらかを指定します。")};
        report = altivane::LogExport(db, parser.isSet(o.Json), optional(o.Output));
    } else if (sub == QStringLiteral("import")) {
        if (!OnlyOwnOptions(parser, {&o.Db}) || call.Arguments.size() != 2)
            return {UsageError, QStringLiteral("log import には読み込むファイルを 1 つ指定します。")};
        report = altivane::LogImport(db, call.Arguments[1]);
    } else if (sub == QStringLiteral("calibrate")) {
        if (!OnlyOwnOptions(parser, {&o.Db, &o.Rocket}) || call.Arguments.size() != 1 || !parser.isSet(o.Rocket))
            return {UsageError, QStringLiteral("log calibrate には --rocket NAME を指定します。")};
        report = altivane::LogCalibrate(db, parser.value(o.Rocket));
    } else {
        return {UsageError, QStringLiteral("log のあとに add、list、export、import、calibrate のどれかを指定します。")};
    }
    std::fwrite(report.Raw.constData(), 1, std::size_t(report.Raw.size()), stdout);
    for (const QByteArray &line : report.Lines) {
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fputc('\n', stdout);
    }
    return {report.Ok ? AllComputed : SomeFailed, {}};
}

const Command Commands[] = {
    {QStringLiteral("analyse"), [](const Options &o) { return QList<const QCommandLineOption *>{&o.Details}; },
     QStringLiteral("analyse には使えないオプションです。"),
     [](const Invocation &call) {
         return ForEachFile(call, call.Parser.isSet(call.Option.Details) ? AnalyseWithDetails : AnalyseWithoutDetails);
     }},
    {QStringLiteral("motors"), [](const Options &) { return QList<const QCommandLineOption *>{}; },
     QStringLiteral("motors には使えないオプションです。"),
     [](const Invocation &call) { return ForEachFile(call, altivane::MotorGuideOfFile); }},
    {QStringLiteral("estimate"),
     [](const Options &o) { return QList<const QCommandLineOption *>{&o.Engine, &o.Mass}; },
     QStringLiteral("estimate には --engine と --mass だけを指定します。"),
     [](const Invocation &call) -> Outcome {
         const QCommandLineParser &parser = call.Parser;
         if (!call.Arguments.isEmpty())
             return {UsageError, QStringLiteral("estimate には --engine と --mass だけを指定します。")};
         if (!parser.isSet(call.Option.Mass))
             return {UsageError, QStringLiteral("--mass が指定されていません。")};
         const std::optional<QString> engine =
             parser.isSet(call.Option.Engine) ? std::optional(parser.value(call.Option.Engine)) : std::nullopt;
         return {Print(altivane::EstimateReport(engine, parser.value(call.Option.Mass))), {}};
     }},
    {QStringLiteral("measure"),
     [](const Options &o) {
         return QList<const QCommandLineOption *>{&o.Distance, &o.Height, &o.Angle, &o.Baseline,
                                                  &o.Azimuth1, &o.Elevation1, &o.Azimuth2, &o.Elevation2};
     },
     QStringLiteral("measure には --distance、--height と --angle だけを指定します。"),
     [](const Invocation &call) -> Outcome {
         const QCommandLineParser &parser = call.Parser;
         const Options &o = call.Option;
         if (parser.isSet(o.Baseline)) { // two stations
             if (!OnlyOwnOptions(parser, {&o.Baseline, &o.Azimuth1, &o.Elevation1, &o.Azimuth2, &o.Elevation2, &o.Height})
                 || !call.Arguments.isEmpty())
                 return {UsageError, QStringLiteral("2 点測定には --baseline、--azimuth1、--elevation1、--azimuth2、--elevation2 と --height だけを指定します。")};
             if (!parser.isSet(o.Azimuth1) || !parser.isSet(o.Elevation1) || !parser.isSet(o.Azimuth2)
                 || !parser.isSet(o.Elevation2))
                 return {UsageError, QStringLiteral("--azimuth1、--elevation1、--azimuth2 と --elevation2 をすべて指定して下さい。")};
             return {Print(altivane::TwoStationReport({parser.value(o.Baseline), parser.value(o.Azimuth1),
                                                       parser.value(o.Elevation1), parser.value(o.Azimuth2),
                                                       parser.value(o.Elevation2), parser.value(o.Height)})),
                     {}};
         }
         if (!OnlyOwnOptions(parser, {&o.Distance, &o.Height, &o.Angle}) || !call.Arguments.isEmpty())
             return {UsageError, QStringLiteral("measure には --distance、--height と --angle だけを指定します。")};
         if (!parser.isSet(o.Distance) || !parser.isSet(o.Height) || !parser.isSet(o.Angle))
             return {UsageError, QStringLiteral("--distance、--height と --angle をすべて指定して下さい。")};
         return {Print(altivane::MeasureReport(parser.value(o.Distance), parser.value(o.Height), parser.value(o.Angle))), {}};
     }},
    {QStringLiteral("log"),
     [](const Options &o) {
         return QList<const QCommandLineOption *>{&o.Db, &o.Altitude, &o.Date, &o.Place, &o.Wind,
                                                  &o.Notes, &o.Rocket, &o.Csv, &o.Json, &o.Output};
     },
     QStringLiteral("log には使えないオプションです。"),
     RunLog},
    {QStringLiteral("plan"),
     [](const Options &o) {
         return QList<const QCommandLineOption *>{&o.Rod, &o.Wind, &o.Chute, &o.Spill, &o.Shape, &o.Streamer,
                                                  &o.Cd, &o.TargetRate, &o.Field, &o.Temperature, &o.Elevation};
     },
     QStringLiteral("plan には使えないオプションです。"),
     [](const Invocation &call) -> Outcome {
         if (call.Arguments.isEmpty())
             return {UsageError, QStringLiteral("設計ファイルが指定されていません。")};
         const auto inputs = PlanInputsOf(call.Parser, call.Option.Plan());
         if (!inputs)
             return {UsageError, inputs.error()};
         int status = AllComputed;
         for (qsizetype i = 0; i < call.Arguments.size(); ++i) {
             if (Print(altivane::PlanFile(call.Arguments[i], inputs.value())) != AllComputed)
                 status = SomeFailed;
         }
         return {status, {}};
     }},
};


} // namespace

int main(int argc, char *argv[])
{
    // Beyond a file-size limit a write fails (EFBIG) and the program says so, rather than dying.
    std::signal(SIGXFSZ, SIG_IGN);
    // With standard output closed, the first file opened would take its place and receive the
    // results: say so before anything is opened.
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::fputs("altivane-cli: 標準出力が閉じられているため、結果を出力できません。\n", stderr);
        return SomeFailed;
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("altivane-cli"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "analyse: 設計ファイルを開いてシミュレーションを実行し、ファイルごとに結果を 1 行の JSON で出力します。\n"
        "motors FILE...: エンジン選択ガイド。設計をカタログの全エンジンで解析し、エンジンごとに 1 行の JSON で出力します。\n"
        "estimate [--engine TEXT] --mass TEXT: 到達高度の概算を 1 行の JSON で出力します。\n"
        "measure --distance TEXT --height TEXT --angle TEXT: 到達高度の測定を 1 行の JSON で出力します。\n"
        "plan FILE... [--rod M] [--wind M/S] [--chute MM [--spill PERCENT] [--shape round|hex|oct] | --streamer WxL] "
        "[--cd X] [--target-rate M/S] [--field M] [--temperature C] [--elevation M]: 飛行計画をファイルごとに 1 行の JSON で出力します。\n"
        "measure --baseline L --azimuth1 A1 --elevation1 E1 --azimuth2 A2 --elevation2 E2 [--height T]: 2 点測定。\n"
        "log add FILE.avn [--altitude M] [--date ISO-8601] [--place TEXT] [--wind M/S] [--notes TEXT]: 飛行を記録します。\n"
        "log list [--rocket NAME] | log export --csv|--json [--output FILE] | log import FILE | log calibrate --rocket NAME\n"
        "  飛行記録の一覧・書き出し・読み込み・補正。--db PATH で記録のファイルを指定します。"));
    // Our own help option: Qt's also brings --help-all, which only process() would answer.
    const Options options;
    parser.addOptions(options.All());
    parser.addPositionalArgument(QStringLiteral("analyse"), QStringLiteral("設計ファイルを解析します。"),
                                 QStringLiteral("analyse"));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("設計ファイル (.avn)"), QStringLiteral("FILE..."));

    const SplitArguments split = SplitArgumentList(argc, argv, options.All());
    if (!parser.parse(split.ForParser))
        return Usage(parser, parser.errorText());
    if (parser.isSet(options.Help)) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return AllComputed;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return Usage(parser, QStringLiteral("コマンドがありません。"));
    const QString name = arguments.first();
    const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                      [&](const Command &c) { return c.Name == name; });
    if (command == std::end(Commands))
        return Usage(parser, QStringLiteral("不明なコマンドです: %1").arg(name));
    if (!OnlyOwnOptions(parser, command->OwnOptions(options)))
        return Usage(parser, command->WrongOption);

    const Invocation call{parser, options, CommandArguments(argv, split.Places)};
    const Outcome outcome = command->Run(call);
    if (!outcome.Problem.isEmpty())
        return Usage(parser, outcome.Problem);

    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno != 0 ? errno : EIO;
        const QString message = QStringLiteral("altivane-cli: 標準出力に書き込めません。%1\n").arg(altivane::SystemReason(error));
        std::fputs(message.toUtf8().constData(), stderr);
        return SomeFailed;
    }
    return outcome.Status;
}
