/*
 * Turns the fault values of the two-station calculation, the altimeter CSV reader and the flight
 * log, and the measure method, into the Japanese texts the user sees. Each function switches over
 * its enumeration and returns an empty QString after the switch, which only a value outside the
 * enumeration reaches. LogErrorText takes the log's path as a separate argument because LogError
 * holds only a kind and a detail.
 */
#include "flightlog/flightlogtexts.h"

#include "design/failuremessages.h"

namespace altivane {

QString TwoStationFieldName(TwoStationField field)
{
    switch (field) {
    case TwoStationField::Baseline: return QStringLiteral("基線");
    case TwoStationField::Azimuth1: return QStringLiteral("方位角 1");
    case TwoStationField::Elevation1: return QStringLiteral("仰角 1");
    case TwoStationField::Azimuth2: return QStringLiteral("方位角 2");
    case TwoStationField::Elevation2: return QStringLiteral("仰角 2");
    case TwoStationField::EyeHeight: return QStringLiteral("目の高さ");
    }
    return {};
}

QString TwoStationFaultText(const TwoStationFault &fault)
{
    switch (fault.Reason) {
    case TwoStationReason::NotANumber:
        // The shared input message is read as UTF-8 with its explicit size, so it needs no
        // terminating zero.
        return QString::fromUtf8(InputErrorMessage.data(), qsizetype(InputErrorMessage.size()));
    case TwoStationReason::BaselineNotPositive:
        return QStringLiteral("基線の長さは 0 より大きい数で入力して下さい。");
    case TwoStationReason::AzimuthsDoNotMeet:
        return QStringLiteral("二つの方位角の視線が基線の前方で交わりません。方位角はどちらも 0 度より大きく、和が 180 度未満になるように入力して下さい。");
    case TwoStationReason::ElevationOutOfRange:
        // ElevationOutOfRange is the only reason that reads fault.Field; it names the field
        // through TwoStationFieldName.
        return QStringLiteral("%1 は 0 度以上 90 度未満で入力して下さい。").arg(TwoStationFieldName(fault.Field));
    case TwoStationReason::NoAltitude:
        return QStringLiteral("求めた高度が地面より上になりません。仰角と目の高さを確かめて下さい。");
    }
    return {};
}

QString AltimeterCsvFaultText(const AltimeterCsvFault &fault)
{
    QString reason;
    switch (fault.Reason) {
    case AltimeterCsvReason::NoData: reason = QStringLiteral("時刻と高度の数値が並んだ行がありません。"); break;
    case AltimeterCsvReason::MissingColumn: reason = QStringLiteral("選んだ列がこの行にありません。"); break;
    case AltimeterCsvReason::NotANumber: reason = QStringLiteral("時刻か高度が数値ではありません。"); break;
    case AltimeterCsvReason::TimeGoesBack: reason = QStringLiteral("時刻が前の行より前に戻っています。"); break;
    case AltimeterCsvReason::BadColumnChoice: reason = QStringLiteral("時刻と高度には別々の列を選んで下さい。"); break;
    }
    if (fault.Line > 0)
        return QStringLiteral("%1 行目: %2").arg(fault.Line).arg(reason);
    return reason;
}

QString LogErrorText(const LogError &error, const QString &path)
{
    switch (error.Kind) {
    case LogErrorKind::CannotOpen:
        // Only CannotOpen and Failed add the database's Detail. NotFound names no path at all.
        return QStringLiteral("飛行記録「%1」を開けません。%2").arg(path, error.Detail);
    case LogErrorKind::NotOurs:
        return QStringLiteral("「%1」は Altivane の飛行記録ではありません。ファイルには手を付けていません。").arg(path);
    case LogErrorKind::Damaged:
        return QStringLiteral("飛行記録「%1」が壊れています。ファイルには手を付けていません。バックアップから戻して下さい。").arg(path);
    case LogErrorKind::TooNew:
        return QStringLiteral("飛行記録「%1」は新しい版の Altivane で作られています。この版では開けません。").arg(path);
    case LogErrorKind::Busy:
        return QStringLiteral("飛行記録「%1」をほかのプログラムが使っています。しばらくしてからやり直して下さい。").arg(path);
    case LogErrorKind::Failed:
        return QStringLiteral("飛行記録「%1」に書き込めませんでした。変更は保存されていません。%2").arg(path, error.Detail);
    case LogErrorKind::NotFound:
        return QStringLiteral("その飛行は記録にありません。");
    }
    return {};
}

QString MethodText(MeasureMethod method)
{
    switch (method) {
    // An unmeasured flight gets an empty text, so its method column stays blank.
    case MeasureMethod::None: return QString();
    case MeasureMethod::OneStation: return QStringLiteral("1 点測定");
    case MeasureMethod::TwoStations: return QStringLiteral("2 点測定");
    case MeasureMethod::Altimeter: return QStringLiteral("高度計");
    case MeasureMethod::Other: return QStringLiteral("その他");
    }
    return {};
}

} // namespace altivane
