#include "app/help.h"

#include "widgets/errormessage.h"
#include "windows/helpwindow.h"
#include "io/datafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace altivane {

namespace {

constexpr auto Opener = "xdg-open"; // the freedesktop opener, which starts the default browser

// Runs the opener on the page and reports its exit status. A browser the opener starts in the
// foreground may run for hours: the process is left to itself (no parent, so closing the program
// never ends the browser) and only reports once it ends.
void RunOpener(const QUrl &url, std::function<void(const HelpOpening &)> done)
{
    auto *process = new QProcess;
    process->setProgram(QString::fromLatin1(Opener));
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        done({false, QStringLiteral("%1 を起動できません").arg(QString::fromLatin1(Opener))});
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [process, done](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit)
            done({false, QStringLiteral("%1 が異常終了しました").arg(QString::fromLatin1(Opener))});
        else if (code != 0)
            done({false, QStringLiteral("%1 の終了コード %2").arg(QString::fromLatin1(Opener)).arg(code)});
        else
            done({true, {}});
        process->deleteLater();
    });
    process->start();
}

} // namespace

HelpContents DefaultHelpContents()
{
    return {DataFile(QStringLiteral("Data/index.htm")), RunOpener};
}

void ShowHelpContents(QWidget *parent, const HelpContents &help)
{
    const QString shown = QDir::toNativeSeparators(help.IndexPath);
    if (!QFileInfo(help.IndexPath).isFile()) {
        ShowErrorMessage(parent, QStringLiteral("ヘルプのページ「%1」が見つかりません。"
                                                "Altivane と一緒にインストールされているか確かめて下さい。")
                                     .arg(shown));
        return;
    }
    const QString page = QFileInfo(help.IndexPath).absoluteFilePath();
    help.Open(QUrl::fromLocalFile(page), [owner = QPointer<QWidget>(parent), page](const HelpOpening &opening) {
        if (opening.Opened || !owner)
            return;
        auto *window = new HelpWindow(page, opening.Reason, owner);
        window->show();
        window->raise();
        window->activateWindow();
    });
}

} // namespace altivane
