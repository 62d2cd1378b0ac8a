#include "app/help.h"

#include "widgets/errormessage.h"
#include "io/datafolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace altivane {

HelpContents DefaultHelpContents()
{
    return {DataFile(QStringLiteral("Data/index.htm")), [](const QUrl &url) { return QDesktopServices::openUrl(url); }};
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
    if (!help.Open(QUrl::fromLocalFile(QFileInfo(help.IndexPath).absoluteFilePath())))
        ShowErrorMessage(parent, QStringLiteral("ヘルプのページ「%1」をウェブブラウザーで開けませんでした。"
                                                "既定のウェブブラウザーが設定されているか確かめて下さい。")
                                     .arg(shown));
}

} // namespace altivane
