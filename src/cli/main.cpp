// altivane-cli: the analysis of design files without a window.
//   altivane-cli analyse [--details] FILE...
// One JSON line per file on standard output, in the order given. Exit status 0 when every file
// was analysed, 1 when any failed, 2 for a usage error.
#include "cli/analysefile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int AllAnalysed = 0;
constexpr int SomeFailed = 1;
constexpr int UsageError = 2;

int Usage(const QCommandLineParser &parser, const QString &problem)
{
    std::fprintf(stderr, "%s\n\n%s", problem.toUtf8().constData(), parser.helpText().toUtf8().constData());
    return UsageError;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("altivane-cli"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "設計ファイルを開いてシミュレーションを実行し、ファイルごとに結果を 1 行の JSON で出力します。"));
    // Our own help option: Qt's also brings --help-all, which only process() would answer.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("この説明を表示します。"));
    parser.addOption(helpOption);
    const QCommandLineOption detailsOption(QStringLiteral("details"),
                                           QStringLiteral("丸める前の計算値もすべて出力します。"));
    parser.addOption(detailsOption);
    parser.addPositionalArgument(QStringLiteral("analyse"), QStringLiteral("設計ファイルを解析します。"),
                                 QStringLiteral("analyse"));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("設計ファイル (.avn)"), QStringLiteral("FILE..."));

    if (!parser.parse(QCoreApplication::arguments()))
        return Usage(parser, parser.errorText());
    if (parser.isSet(helpOption)) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return AllAnalysed;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return Usage(parser, QStringLiteral("コマンドがありません。"));
    if (arguments.first() != QStringLiteral("analyse"))
        return Usage(parser, QStringLiteral("不明なコマンドです: %1").arg(arguments.first()));
    if (arguments.size() < 2)
        return Usage(parser, QStringLiteral("設計ファイルが指定されていません。"));

    const bool details = parser.isSet(detailsOption);
    int status = AllAnalysed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const altivane::FileReport report = altivane::AnalyseFile(arguments[i], details);
        std::fwrite(report.Line.constData(), 1, static_cast<std::size_t>(report.Line.size()), stdout);
        std::fputc('\n', stdout);
        if (!report.Ok)
            status = SomeFailed;
    }
    if (std::fflush(stdout) != 0)
        return SomeFailed;
    return status;
}
