/*
 * Runs the flight editor dialog. The constructor fills each field from the given record, lays the
 * fields out and connects three measurement buttons: one station, two stations and an altimeter
 * file. Each button path writes an altitude into Measured, sets Method to its own index in Methods
 * and describes the measurement in TrackInfo. accept() reads every field into a copy of the stored
 * record and replaces m_flight only when all of them pass. m_curve carries the altimeter samples
 * from Altimeter_Click to accept, and ChooseColumns both reads and sets the AltimeterUnit combo.
 */
#include "windows/flighteditor.h"

#include "flightlog/altimeterfile.h"
#include "flightlog/flightlogtexts.h"
#include "tools/measurement.h"
#include "tools/twostation.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace altivane {

namespace {

// The combo's items are added in this order, so a combo index is a position here: 1 is one
// station, 2 is two stations and 3 is the altimeter, as the click handlers assume.
constexpr MeasureMethod Methods[] = {MeasureMethod::None, MeasureMethod::OneStation, MeasureMethod::TwoStations,
                                     MeasureMethod::Altimeter, MeasureMethod::Other};

// Gives an empty text for no value, which ReadNumber reads back as none. Up to 15 significant
// digits keeps a stored figure such as 123.4 exact through an edit that leaves it alone.
QString Figure(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'g', 15) : QString();
}

// A field's number within [low, high]; empty is none. False when the text is no such number.
bool ReadNumber(const QLineEdit *box, double low, double high, std::optional<double> &out)
{
    // Leading and trailing spaces are dropped first, so a field holding only spaces counts as
    // empty rather than bad.
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        out.reset();
        return true;
    }
    bool ok = false;
    // Parses with the C locale so that '.' is always the decimal point, matching QString::number
    // in Figure. A text such as "1,5" fails, and infinities and NaN are refused by the finiteness
    // check.
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Shows the message before focusing the field, so the user lands on the field that was named.
void Refuse(QWidget *parent, QWidget *field, const QString &message)
{
    QMessageBox::warning(parent, QStringLiteral("エラー"), message);
    field->setFocus();
}

} // namespace

// With no files object given, m_files points at the dialog's own m_qtFiles, so it lives exactly as
// long as the dialog.
FlightEditor::FlightEditor(const FlightRecord &flight, QWidget *parent, OpenFileQuestion *files)
    : QDialog(parent), m_flight(flight), m_files(files ? files : &m_qtFiles)
{
    // A record whose Id is zero is treated as not yet saved, so it gets the new-flight title.
    setWindowTitle(flight.Id ? QStringLiteral("飛行の編集") : QStringLiteral("新しい飛行"));
    setObjectName(QStringLiteral("FlightEditor"));
    const auto box = [this](const char *name, const QString &text) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    Date = box("Date", flight.Date);
    Place = box("Place", flight.Place);
    Measured = box("Measured", Figure(flight.Measured));
    Wind = box("Wind", Figure(flight.Wind));
    Angle = box("Angle", Figure(flight.LaunchAngle));
    Method = new QComboBox(this);
    Method->setObjectName(QStringLiteral("Method"));
    for (const MeasureMethod method : Methods)
        Method->addItem(method == MeasureMethod::None ? QStringLiteral("未測定") : MethodText(method));
    // Selects the stored method by its position in Methods.
    Method->setCurrentIndex(int(std::find(std::begin(Methods), std::end(Methods), flight.Method) - std::begin(Methods)));
    Notes = new QPlainTextEdit(flight.Notes, this);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setFixedHeight(60);
    // Starts from the stored curve, so OK without a new file keeps the samples as long as the
    // method stays Altimeter.
    m_curve = flight.Curve;

    Prediction = new QLabel(this);
    // Shows the predicted altitude with one decimal, or a dash when there is no prediction.
    Prediction->setText(QStringLiteral("%1　%2　予測 %3 m").arg(flight.RocketName(),
        QString::fromStdString(flight.Engine.Designation),
        flight.Predicted ? QString::number(*flight.Predicted, 'f', 1) : QStringLiteral("—")));
    TrackInfo = new QLabel(this);
    TrackInfo->setObjectName(QStringLiteral("TrackInfo"));
    TrackInfo->setWordWrap(true);

    auto *twoStations = new QPushButton(QStringLiteral("2 点測定…"), this);
    twoStations->setObjectName(QStringLiteral("TwoStations"));
    auto *altimeter = new QPushButton(QStringLiteral("高度計のファイル…"), this);
    altimeter->setObjectName(QStringLiteral("Altimeter"));
    AltimeterUnit = new QComboBox(this);
    AltimeterUnit->setObjectName(QStringLiteral("AltimeterUnit"));
    AltimeterUnit->addItems({QStringLiteral("m"), QStringLiteral("ft")});
    AltimeterUnit->setToolTip(QStringLiteral("高度計のファイルの高度の単位"));

    // One station, as the measurement window: H = L · tan A + T.
    Distance = box("Distance", QString());
    EyeHeight = box("EyeHeight", QString());
    Elevation = box("Elevation", QString());
    auto *oneStation = new QPushButton(QStringLiteral("高度を求める"), this);
    oneStation->setObjectName(QStringLiteral("OneStation"));
    auto *oneStationRow = new QHBoxLayout;
    // Captions come from ToolFieldCaption, which the measurement tools also use for these fields.
    // The maximum width keeps the three boxes and the button on one row.
    for (const auto &[caption, field] : {std::pair{ToolField::Distance, Distance}, std::pair{ToolField::EyeHeight, EyeHeight},
                                         std::pair{ToolField::Angle, Elevation}}) {
        const std::string_view text = ToolFieldCaption(caption);
        oneStationRow->addWidget(new QLabel(QString::fromUtf8(text.data(), qsizetype(text.size())), this));
        field->setMaximumWidth(70);
        oneStationRow->addWidget(field);
    }
    oneStationRow->addWidget(oneStation);
    oneStationRow->addStretch();
    auto *measureRow = new QHBoxLayout;
    measureRow->addWidget(Measured);
    measureRow->addWidget(twoStations);
    measureRow->addWidget(altimeter);
    measureRow->addWidget(AltimeterUnit);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("機体・エンジン"), Prediction);
    form->addRow(QStringLiteral("日時"), Date);
    form->addRow(QStringLiteral("場所"), Place);
    form->addRow(QStringLiteral("実測高度 [m]"), measureRow);
    form->addRow(QStringLiteral("1 点測定"), oneStationRow);
    form->addRow(QStringLiteral("測定方法"), Method);
    form->addRow(QString(), TrackInfo);
    form->addRow(QStringLiteral("風速 [m/s]"), Wind);
    form->addRow(QStringLiteral("発射角 [度]"), Angle);
    form->addRow(QStringLiteral("メモ"), Notes);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &FlightEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FlightEditor::reject);
    connect(oneStation, &QPushButton::clicked, this, &FlightEditor::OneStation_Click);
    connect(twoStations, &QPushButton::clicked, this, &FlightEditor::TwoStations_Click);
    connect(altimeter, &QPushButton::clicked, this, &FlightEditor::Altimeter_Click);
}

void FlightEditor::accept()
{
    // Works on a copy. Every Refuse path returns before m_flight or QDialog::accept is touched, so
    // the dialog stays open and nothing is changed.
    FlightRecord flight = m_flight;
    flight.Date = Date->text().trimmed();
    // Accepts either a full ISO date-time or an ISO date alone.
    if (!QDateTime::fromString(flight.Date, Qt::ISODate).isValid() && !QDate::fromString(flight.Date, Qt::ISODate).isValid())
        return Refuse(this, Date, QStringLiteral("日時が ISO-8601 の形（例 2026-05-03T10:30）ではありません。"));
    const struct {
        QLineEdit *Box;
        const char *Name;
        double Low, High;
        std::optional<double> *Out;
    } numbers[] = {
        {Measured, "実測高度", 0, 1e6, &flight.Measured},
        {Wind, "風速", 0, 100, &flight.Wind},
        {Angle, "発射角", 0, 89.999, &flight.LaunchAngle},
    };
    // Fields are checked in this order and the first failure is reported. A failed read leaves its
    // Out value untouched.
    for (const auto &number : numbers) {
        if (!ReadNumber(number.Box, number.Low, number.High, *number.Out))
            return Refuse(this, number.Box, QStringLiteral("%1 が数値ではないか、範囲外です。").arg(QString::fromUtf8(number.Name)));
    }
    // Brings the method in line with the altitude. A typed 120 with 未測定 selected becomes Other,
    // and a cleared altitude becomes None whatever was chosen.
    flight.Method = Methods[Method->currentIndex()];
    if (flight.Measured && flight.Method == MeasureMethod::None)
        flight.Method = MeasureMethod::Other;
    if (!flight.Measured)
        flight.Method = MeasureMethod::None;
    // A curve is kept only for an altimeter measurement; any other method stores an empty curve.
    flight.Curve = flight.Method == MeasureMethod::Altimeter ? m_curve : std::vector<AltitudeSample>{};
    flight.Place = Place->text();
    flight.Notes = Notes->toPlainText();
    m_flight = flight;
    QDialog::accept();
}

void FlightEditor::TwoStations_Click()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("2 点測定"));
    QLineEdit *fields[6];
    // The error's Field is used directly as an index into fields, so each TwoStationField value
    // must equal its position in this order.
    const TwoStationField order[] = {TwoStationField::Baseline, TwoStationField::Azimuth1, TwoStationField::Elevation1,
                                     TwoStationField::Azimuth2, TwoStationField::Elevation2, TwoStationField::EyeHeight};
    auto *form = new QFormLayout;
    for (int i = 0; i < 6; ++i) {
        fields[i] = new QLineEdit(&dialog);
        const bool length = order[i] == TwoStationField::Baseline || order[i] == TwoStationField::EyeHeight;
        form->addRow(TwoStationFieldName(order[i]) + (length ? QStringLiteral(" [m]") : QStringLiteral(" [度]")), fields[i]);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Captures by reference, which holds because exec() below runs the dialog to its end inside
    // this function. On a bad entry the dialog stays open with the blamed field focused.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        QByteArray texts[6];
        for (int i = 0; i < 6; ++i)
            texts[i] = fields[i]->text().toUtf8();
        const auto view = [&](int i) { return std::string_view(texts[i].constData(), std::size_t(texts[i].size())); };
        // All six texts are passed to MeasureTwoStations as UTF-8 views into the texts array,
        // which stays alive for the whole call.
        const auto track = MeasureTwoStations(TwoStationTexts{view(0), view(1), view(2), view(3), view(4), view(5)});
        if (!track)
            return Refuse(&dialog, fields[int(track.error().Field)], TwoStationFaultText(track.error()));
        Measured->setText(QString::number(track->Altitude, 'f', 1));
        Method->setCurrentIndex(2);
        // %4 stays empty when the track closes and otherwise adds the warning. Closure is a
        // fraction, so 0.034 is shown as 3.4.
        TrackInfo->setText(QStringLiteral("h1 = %1 m、h2 = %2 m、一致度 %3 %%4")
                               .arg(track->Altitude1, 0, 'f', 1)
                               .arg(track->Altitude2, 0, 'f', 1)
                               .arg(track->Closure * 100, 0, 'f', 1)
                               .arg(track->Closed ? QString() : QStringLiteral("（10 % を超えています。疑わしい測定です）")));
        // Closing the inner dialog only fills Measured, Method and TrackInfo; the record itself
        // waits for the editor's OK.
        dialog.accept();
    });
    dialog.exec();
}

void FlightEditor::OneStation_Click()
{
    const QByteArray distance = Distance->text().toUtf8();
    const QByteArray eyeHeight = EyeHeight->text().toUtf8();
    const QByteArray angle = Elevation->text().toUtf8();
    const auto view = [](const QByteArray &text) { return std::string_view(text.constData(), std::size_t(text.size())); };
    const auto height = MeasureAltitude(view(distance), view(eyeHeight), view(angle));
    if (!height) {
        const ToolField field = height.error().Field;
        // Any field other than distance or eye height is blamed on the angle box.
        QLineEdit *blamed = field == ToolField::Distance ? Distance : field == ToolField::EyeHeight ? EyeHeight : Elevation;
        return Refuse(this, blamed, QString::fromStdString(ToolFailureReason(height.error())) + QStringLiteral("。"));
    }
    // The altitude as the measurement window shows it; only one above the ground can be a peak.
    const QString shown = QString::fromStdString(AltitudeText(height.value()));
    // Parses the shown text back, so the check and the stored figure use the same rounding the
    // user sees. A negative result, such as one from an angle below the horizon, is refused here.
    const double altitude = shown.toDouble();
    // The upper bound matches the 1e6 limit that accept applies to Measured, so a height taken
    // here cannot be refused again on OK.
    if (!(altitude > 0 && altitude < 1e6))
        return Refuse(this, Elevation, QStringLiteral("求めた高度 %1 m は到達高度になりません（0 m より高く 1000000 m 未満）。角度 (∠A) [度] を確かめて下さい。").arg(shown));
    Measured->setText(shown);
    Method->setCurrentIndex(1);
    TrackInfo->setText(QStringLiteral("1 点測定: L = %1 m、T = %2 m、∠A = %3 度").arg(Distance->text(), EyeHeight->text(), Elevation->text()));
}

void FlightEditor::Altimeter_Click()
{
    // m_files may be any OpenFileQuestion, such as a scripted one. An empty answer means the user
    // cancelled, and nothing changes.
    const auto path = m_files->AskOpenFile(this, QStringLiteral("高度計のファイル"), QStringLiteral("CSV (*.csv *.txt);;すべて (*)"));
    if (!path)
        return;
    const auto text = LoadAltimeterText(*path);
    if (!text)
        return (void)QMessageBox::warning(this, QStringLiteral("エラー"), text.error());
    // Nothing is changed if the user cancels the column choice.
    const auto options = ChooseColumns(*path, ProbeAltimeterCsv(text.value()));
    if (!options)
        return;
    const auto track = AltimeterTrackOf(*path, text.value(), *options);
    if (!track)
        return (void)QMessageBox::warning(this, QStringLiteral("エラー"), track.error());
    // The previous curve is replaced only after the file has been read successfully.
    m_curve = track->Samples;
    Measured->setText(QString::number(track->Peak, 'f', 1));
    Method->setCurrentIndex(3);
    // Reports the number of samples, the peak time with two decimals, and the 1-based columns and
    // unit that were used.
    TrackInfo->setText(QStringLiteral("%1 点、最高点 %2 s（時刻は %3 列目、高度は %4 列目 [%5]）")
                           .arg(track->Samples.size())
                           .arg(track->PeakTime, 0, 'f', 2)
                           .arg(options->TimeColumn)
                           .arg(options->AltitudeColumn)
                           .arg(AltimeterUnit->currentText()));
}

std::optional<AltimeterCsvOptions> FlightEditor::ChooseColumns(const QString &path, const AltimeterColumns &columns)
{
    AltimeterCsvOptions options = columns.Suggested;
    // A header that says feet wins; otherwise the unit set beside the button.
    if (options.Unit != AltitudeUnit::Feet && AltimeterUnit->currentIndex() == 1)
        options.Unit = AltitudeUnit::Feet;
    // With two columns or fewer, the suggested columns are used without asking.
    if (columns.Count > 2) {
        QDialog dialog(this);
        dialog.setObjectName(QStringLiteral("AltimeterColumns"));
        dialog.setWindowTitle(QStringLiteral("高度計の列"));
        const auto choice = [&](const char *name, int column) {
            auto *box = new QComboBox(&dialog);
            box->setObjectName(QString::fromLatin1(name));
            // Columns are numbered from 1. A column without a name, or past the end of Names, is
            // shown by its number alone.
            for (int i = 1; i <= columns.Count; ++i) {
                const QString label = i <= int(columns.Names.size()) && !columns.Names[std::size_t(i - 1)].empty()
                                          ? QString::fromStdString(columns.Names[std::size_t(i - 1)])
                                          : QString();
                box->addItem(label.isEmpty() ? QStringLiteral("%1 列目").arg(i) : QStringLiteral("%1 列目: %2").arg(i).arg(label));
            }
            // Suggested column numbers are 1-based, while combo indexes start at 0.
            box->setCurrentIndex(column - 1);
            return box;
        };
        QComboBox *time = choice("TimeColumn", options.TimeColumn);
        QComboBox *altitude = choice("AltitudeColumn", options.AltitudeColumn);
        auto *unit = new QComboBox(&dialog);
        unit->setObjectName(QStringLiteral("Unit"));
        unit->addItems({QStringLiteral("m（メートル）"), QStringLiteral("ft（フィート）")});
        unit->setCurrentIndex(options.Unit == AltitudeUnit::Feet ? 1 : 0);
        auto *intro = new QLabel(QStringLiteral("「%1」には %2 列あります。時刻 [s] と高度の列を選んで下さい。")
                                     .arg(QFileInfo(path).fileName())
                                     .arg(columns.Count),
                                 &dialog);
        intro->setWordWrap(true);
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("時刻 [s]"), time);
        form->addRow(QStringLiteral("高度"), altitude);
        form->addRow(QStringLiteral("高度の単位"), unit);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(intro);
        layout->addLayout(form);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
            // Choosing the same column for time and altitude is refused and the dialog stays open.
            if (time->currentIndex() == altitude->currentIndex())
                return Refuse(&dialog, altitude, AltimeterCsvFaultText({0, AltimeterCsvReason::BadColumnChoice}));
            dialog.accept();
        });
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // Converts back to 1-based column numbers.
        options.TimeColumn = time->currentIndex() + 1;
        options.AltitudeColumn = altitude->currentIndex() + 1;
        options.Unit = unit->currentIndex() == 1 ? AltitudeUnit::Feet : AltitudeUnit::Metres;
    }
    // Updates the unit combo to the unit in use, so the next file starts from the same unit and
    // TrackInfo reports it.
    AltimeterUnit->setCurrentIndex(options.Unit == AltitudeUnit::Feet ? 1 : 0);
    return options;
}

} // namespace altivane
