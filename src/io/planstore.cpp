/*
 * Keeps the flight-plan texts per design in one JSON file: a "version" member and a "plans" object
 * that maps keys from PlanKey to objects holding the eleven named texts and three choice numbers.
 * ReadStore gives an empty object for a file that is missing, unreadable, not JSON or of another
 * version. KeepPlan reads the whole store, replaces one key and rewrites the store through
 * WriteFileSafely. CarryPlan is built from ReadPlan and KeepPlan.
 */
#include "io/planstore.h"

#include "io/designfileio.h"
#include "io/pathbytes.h"
#include "io/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace altivane {

namespace {

// A store of any other version reads as empty, so the next KeepPlan writes a store holding only
// its own key.
constexpr int FormatVersion = 1;
// Only this many bytes are read; a larger file is cut off, fails to parse and reads as empty.
constexpr qint64 MaxBytes = 4 * 1024 * 1024;
// Counted in UTF-16 code units; a longer text makes the whole plan unusable.
constexpr qsizetype MaxTextCharacters = 64;

// ToJson and FromJson both use this one table. Renaming a member here makes plans kept earlier
// fail in FromJson.
constexpr std::array<std::pair<PlanField, const char *>, 11> FieldNames = {{
    {PlanField::RodLength, "rod"}, {PlanField::Wind, "wind"}, {PlanField::CanopyDiameter, "chute"},
    {PlanField::SpillHole, "spill"}, {PlanField::StreamerWidth, "streamerWidth"},
    {PlanField::StreamerLength, "streamerLength"}, {PlanField::DragCoefficient, "cd"},
    {PlanField::TargetRate, "targetRate"}, {PlanField::FieldSize, "field"},
    {PlanField::Temperature, "temperature"}, {PlanField::Elevation, "elevation"},
}};

QJsonObject ReadStore(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject store = QJsonDocument::fromJson(file.read(MaxBytes)).object();
    if (store.value(QStringLiteral("version")).toInt() != FormatVersion)
        return {};
    return store;
}

QJsonObject ToJson(const PlanTexts &texts)
{
    QJsonObject object;
    for (const auto &[field, name] : FieldNames)
        object.insert(QLatin1String(name), QString::fromStdString(texts.Text(field)));
    object.insert(QStringLiteral("recovery"), int(texts.Recovery));
    object.insert(QStringLiteral("shape"), int(texts.Shape));
    object.insert(QStringLiteral("licence"), int(texts.Licence));
    return object;
}

// All or nothing: a kept plan with a member missing or out of range is not used.
std::optional<PlanTexts> FromJson(const QJsonObject &object)
{
    PlanTexts texts;
    for (const auto &[field, name] : FieldNames) {
        const QJsonValue value = object.value(QLatin1String(name));
        if (!value.isString() || value.toString().size() > MaxTextCharacters)
            return std::nullopt;
        texts.Text(field) = value.toString().toStdString();
    }
    // The value must be a JSON number that is a whole number from 0 to last. toInt(-1) gives -1
    // for a fraction, so 1.5 is rejected just like -3.
    const auto choice = [&](const char *name, int last) -> std::optional<int> {
        const QJsonValue value = object.value(QLatin1String(name));
        if (!value.isDouble() || value.toInt(-1) < 0 || value.toInt(-1) > last)
            return std::nullopt;
        return value.toInt();
    };
    const auto recovery = choice("recovery", int(RecoveryKind::Streamer));
    const auto shape = choice("shape", int(CanopyShape::Octagon));
    const auto licence = choice("licence", int(LicenceGrade::Grade2));
    if (!recovery || !shape || !licence)
        return std::nullopt;
    texts.Recovery = RecoveryKind(*recovery);
    texts.Shape = CanopyShape(*shape);
    texts.Licence = LicenceGrade(*licence);
    return texts;
}

} // namespace

// An empty or relative XDG_DATA_HOME is ignored in favour of ~/.local/share.
QString PlanStorePath()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/altivane/flight-plans.json");
}

QString PlanKey(const QString &designPath, const std::string &rocketName)
{
    // The absolute path makes a relative and an absolute spelling of the same file give one key.
    // Designs without a file share a plan whenever their names are equal.
    if (!designPath.isEmpty())
        return QStringLiteral("file:") + QFileInfo(designPath).absoluteFilePath();
    return QStringLiteral("name:") + QString::fromStdString(rocketName);
}

std::optional<PlanTexts> ReadPlan(const QString &storePath, const QString &key)
{
    const QJsonObject plans = ReadStore(storePath).value(QStringLiteral("plans")).toObject();
    if (!plans.contains(key))
        return std::nullopt;
    return FromJson(plans.value(key).toObject());
}

std::optional<QString> KeepPlan(const QString &storePath, const QString &key, const PlanTexts &texts)
{
    QJsonObject store = ReadStore(storePath);
    QJsonObject plans = store.value(QStringLiteral("plans")).toObject();
    // insert replaces any plan already under the key; the other keys are kept as they were read.
    plans.insert(key, ToJson(texts));
    store.insert(QStringLiteral("version"), FormatVersion);
    store.insert(QStringLiteral("plans"), plans);
    // The result is not checked; if the folder cannot be made, the write fails and its reason is
    // returned.
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    const auto written = WriteFileSafely(PathBytes(storePath), QJsonDocument(store).toJson(QJsonDocument::Compact));
    if (!written)
        return QStringLiteral("飛行計画の入力を残せませんでした。%1").arg(WriteFailureReason(written.error()));
    return std::nullopt;
}

void CarryPlan(const QString &storePath, const QString &from, const QString &to)
{
    // A plan already kept under the target key is never overwritten, and a key equal to its source
    // is left alone.
    if (from == to || ReadPlan(storePath, to))
        return;
    // Any failure text from KeepPlan is dropped here.
    if (const std::optional<PlanTexts> texts = ReadPlan(storePath, from))
        KeepPlan(storePath, to, *texts);
}

} // namespace altivane
