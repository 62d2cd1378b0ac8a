#include "io/lastdesign.h"

#include "design/designfile.h"
#include "io/designfileio.h"
#include "io/pathbytes.h"
#include "io/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace altivane {

namespace {

constexpr int FormatVersion = 1;
constexpr qint64 MaxBytes = qint64(8) * 1024 * 1024;

QString CannotRead(const QString &reason)
{
    return QStringLiteral("前回終了時の設計を開けませんでした。%1").arg(reason);
}

} // namespace

QString LastDesignPath()
{
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty() || !QDir::isAbsolutePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/altivane/last-design.json");
}

std::optional<QString> WriteLastDesign(const QString &path, const RocketDesign &design)
{
    QJsonArray items;
    for (const std::string &item : DesignItems(design))
        items.append(QString::fromStdString(item));
    const QJsonObject object{{QStringLiteral("version"), FormatVersion}, {QStringLiteral("items"), items}};
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const auto error = ReplaceFileAtomically(PathBytes(path), QJsonDocument(object).toJson(QJsonDocument::Compact)))
        return QStringLiteral("前回終了時の設計を残せませんでした。%1").arg(SystemReason(*error));
    return std::nullopt;
}

Result<RocketDesign, QString> ReadLastDesign(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CannotRead(QStringLiteral("残された設計がありません。"));
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxBytes));
    const QJsonArray items = document.object().value(QStringLiteral("items")).toArray();
    if (document.object().value(QStringLiteral("version")).toInt() != FormatVersion || items.size() != DesignItemCount)
        return CannotRead(QStringLiteral("残された設計の形式が正しくありません。"));
    DesignItemList list;
    for (int i = 0; i < DesignItemCount; ++i) {
        if (!items[i].isString() || items[i].toString().size() > MaxItemCharacters)
            return CannotRead(QStringLiteral("残された設計の形式が正しくありません。"));
        list[std::size_t(i)] = items[i].toString().toStdString();
    }
    auto design = ApplyDesignItems(list);
    if (!design)
        return CannotRead(QStringLiteral("残された設計の形式が正しくありません。"));
    return std::move(design).value();
}

} // namespace altivane
