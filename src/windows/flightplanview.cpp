/*
 * Builds the flight plan window, with inputs on the left and a chart, an event table, advice text
 * and a launch check table on the right. The owner calls Publish with each design; Publish loads
 * the inputs kept for that design's key and then recomputes without storing them. Each user change
 * goes through Inputs_Changed to Recompute(true), which parses the texts, stores a complete set,
 * plans the flight and, when the design has a calibration, plans it again with the drag factor.
 * ShowPlan and DrawChart then redraw everything from m_plan and m_calibrated. The print button
 * writes the fin templates, a recovery page and a launch card into one PDF.
 */
#include "windows/flightplanview.h"

#include "io/planstore.h"
#include "tools/designdrawing.h"
#include "tools/flightplansheets.h"
#include "widgets/errormessage.h"
#include "widgets/textwidgets.h"
#include "windows/designfiles.h"
#include "windows/designview.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace altivane {

namespace {

// Point size of the font for the window and for the chart.
constexpr qreal Points = 9;
// Number of samples SampleCurve takes from each curve for the line series.
constexpr int ChartSamples = 240;
constexpr int FieldWidth = 110;         // [px] the most an input field takes
constexpr int ReasonColumnWidth = 230;  // [px] room for a field's reason beside it
constexpr qreal EventMarkerSize = 10;   // [px] the chart's event dots
constexpr QSize SmallestChart(520, 260); // [px]
constexpr int TableFrame = 4;           // [px] a table's frame, top and bottom together
constexpr double ChartHeadroom = 1.1;   // the axes reach 10 % beyond the curve
const QSize FirstSize(1100, 720);

// Passes an explicit length, so the view needs no terminating null.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fixed-point text with the given decimals; for example, Fixed(12.345, 1) gives "12.3".
QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// One input row of the form: the field it fills, the caption beside it, and the placeholder shown
// while the field is empty.
struct FieldRow {
    PlanField Field;
    const char *Caption;
    const char *Placeholder;
};

// The order here is the order of the rows in the form, between the two choice boxes above and the
// licence box below.
const std::array<FieldRow, 11> FieldRows = {{
    {PlanField::RodLength, "ランチロッドの長さ [m]", ""},
    {PlanField::Wind, "風速 [m/s]", ""},
    {PlanField::CanopyDiameter, "パラシュートの直径 (角から角) [mm]", ""},
    {PlanField::SpillHole, "スピルホール [直径の %]", "0"},
    {PlanField::StreamerWidth, "ストリーマーの幅 [mm]", ""},
    {PlanField::StreamerLength, "ストリーマーの長さ [mm]", ""},
    {PlanField::DragCoefficient, "抗力係数 Cd", "既定値"},
    {PlanField::TargetRate, "目標の降下速度 [m/s]", ""},
    {PlanField::FieldSize, "打ち上げ場の短い辺 [m]", "未入力"},
    {PlanField::Temperature, "気温 [℃]", "未入力 (1.225 kg/m³)"},
    {PlanField::Elevation, "標高 [m]", "未入力"},
}};

// The flags leave out Qt::ItemIsEditable, so each cell is read-only even apart from the tables'
// NoEditTriggers.
QTableWidgetItem *Cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Stop, and any value the switch does not list, falls through to the colour after the switch.
QColor VerdictColour(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Ok: return QColor(0xb9, 0xe4, 0xb4);
    case CheckVerdict::Check: return QColor(0xf6, 0xdf, 0x92);
    case CheckVerdict::Needed: return QColor(0xf6, 0xc8, 0x92);
    case CheckVerdict::Stop: break;
    }
    return QColor(0xf1, 0xb4, 0xb0);
}

} // namespace

// Qt::Window makes the view a window of its own even when it has a parent.
FlightPlanView::FlightPlanView(DesignViewDialog &dialog, QString storePath, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dialog(dialog), m_storePath(std::move(storePath))
{
    setObjectName(QStringLiteral("FlightPlanView"));
    setWindowTitle(QStringLiteral("AVN-「飛行計画」"));
    setFont(ProgramFont(Points));

    auto *form = new QGridLayout;
    // The addChoice lambda and the field loop share this counter, so rows stack in the order they
    // are added: Recovery, Shape, the eleven fields, then Licence.
    int row = 0;
    // box is a reference to the member pointer, so the lambda fills Recovery, Shape or Licence
    // directly.
    const auto addChoice = [&](QComboBox *&box, const char *name, const char *caption, QStringList items) {
        box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        form->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        form->addWidget(box, row++, 1);
    };
    addChoice(Recovery, "Recovery", "回収装置", {QStringLiteral("パラシュート"), QStringLiteral("ストリーマー")});
    addChoice(Shape, "Shape", "パラシュートの形", {QStringLiteral("円形"), QStringLiteral("六角形"), QStringLiteral("八角形")});
    for (const FieldRow &field : FieldRows) {
        auto *edit = new QLineEdit(this);
        // The object names carry the enum's integer value, one name per field.
        edit->setObjectName(QStringLiteral("Field%1").arg(int(field.Field)));
        edit->setPlaceholderText(QString::fromUtf8(field.Placeholder));
        edit->setMaximumWidth(FieldWidth);
        auto *reason = new QLabel(this);
        reason->setObjectName(QStringLiteral("Reason%1").arg(int(field.Field)));
        reason->setStyleSheet(QStringLiteral("color: #c00000"));
        auto *caption = new QLabel(QString::fromUtf8(field.Caption), this);
        caption->setBuddy(edit);
        form->addWidget(caption, row, 0);
        form->addWidget(edit, row, 1);
        form->addWidget(reason, row++, 2);
        m_fields[field.Field] = edit;
        m_reasons[field.Field] = reason;
        // textEdited is emitted only for the user's own edits, not for setText, so SetTexts
        // filling the fields does not trigger a recompute.
        connect(edit, &QLineEdit::textEdited, this, &FlightPlanView::Inputs_Changed);
    }
    addChoice(Licence, "Licence", "保有ライセンス", {QStringLiteral("なし"), QStringLiteral("4級"), QStringLiteral("3級"), QStringLiteral("2級以上")});
    // Keeps room for a red reason, so the form keeps its width when a reason appears or clears.
    form->setColumnMinimumWidth(2, ReasonColumnWidth);
    // setCurrentIndex does emit currentIndexChanged, so SetTexts sets m_filling to stop these
    // signals from recomputing and storing.
    for (QComboBox *box : {Recovery, Shape, Licence})
        connect(box, &QComboBox::currentIndexChanged, this, &FlightPlanView::Inputs_Changed);

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);
    Advice = new QLabel(this);
    Advice->setObjectName(QStringLiteral("Advice"));
    Advice->setWordWrap(true);
    Advice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Calibrated = new QLabel(this);
    Calibrated->setObjectName(QStringLiteral("Calibrated"));
    Calibrated->setWordWrap(true);
    Advice->setMinimumHeight(Advice->fontMetrics().lineSpacing() * 6); // five lines, two of them long

    auto *chart = new QChart;
    chart->setFont(ProgramFont(Points));
    chart->setTitle(QStringLiteral("高度と速度 (点火から着地まで)"));
    m_altitude = new QLineSeries(chart);
    m_altitude->setName(QStringLiteral("高度 [m]"));
    m_speed = new QLineSeries(chart);
    m_speed->setName(QStringLiteral("速度 [m/s]"));
    m_calibratedAltitude = new QLineSeries(chart);
    m_calibratedAltitude->setName(QStringLiteral("高度 (較正後) [m]"));
    m_calibratedAltitude->setPen(QPen(QColor(0x20, 0x90, 0x60), 2, Qt::DashLine));
    chart->addSeries(m_altitude);
    chart->addSeries(m_calibratedAltitude);
    chart->addSeries(m_speed);
    // The colours are indexed the same way as m_events, by PlanEventKind value; there are five of
    // each.
    const std::array<QColor, 5> markColours = {QColor(0xd0, 0x50, 0x20), QColor(0x80, 0x80, 0x80), QColor(0x20, 0x60, 0xc0),
                                               QColor(0xc0, 0x20, 0xa0), QColor(0x20, 0x20, 0x20)};
    // Series i carries event kind i, so DrawChart can append each event to m_events[kind].
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        m_events[i] = new QScatterSeries(chart);
        m_events[i]->setName(Text(EventText(PlanEventKind(i))));
        m_events[i]->setMarkerSize(EventMarkerSize);
        m_events[i]->setColor(markColours[i]);
        m_events[i]->setBorderColor(Qt::white);
        chart->addSeries(m_events[i]);
    }
    m_timeAxis = new QValueAxis(chart);
    m_timeAxis->setTitleText(QStringLiteral("時刻 [s]"));
    m_altitudeAxis = new QValueAxis(chart);
    m_altitudeAxis->setTitleText(QStringLiteral("高度 [m]"));
    m_speedAxis = new QValueAxis(chart);
    m_speedAxis->setTitleText(QStringLiteral("速度 [m/s]"));
    // The axes go into the chart before attachAxis, which needs both the series and the axis in
    // the same chart.
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_altitudeAxis, Qt::AlignLeft);
    chart->addAxis(m_speedAxis, Qt::AlignRight);
    m_altitude->attachAxis(m_timeAxis);
    m_altitude->attachAxis(m_altitudeAxis);
    m_calibratedAltitude->attachAxis(m_timeAxis);
    m_calibratedAltitude->attachAxis(m_altitudeAxis);
    // Events are plotted against the altitude axis, so their dots sit on the altitude curve.
    for (QScatterSeries *series : m_events) {
        series->attachAxis(m_timeAxis);
        series->attachAxis(m_altitudeAxis);
    }
    m_speed->attachAxis(m_timeAxis);
    m_speed->attachAxis(m_speedAxis);
    chart->legend()->setAlignment(Qt::AlignBottom);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(SmallestChart);

    // The Events table starts with five rows, and ShowPlan sets its row count to the number of
    // plan events; Checks keeps its six rows.
    Events = new QTableWidget(5, 4, this);
    Events->setObjectName(QStringLiteral("Events"));
    Events->setHorizontalHeaderLabels({QStringLiteral("事象"), QStringLiteral("時刻 [s]"), QStringLiteral("高度 [m]"),
                                       QStringLiteral("速度 [m/s]")});
    Checks = new QTableWidget(6, 3, this);
    Checks->setObjectName(QStringLiteral("Checks"));
    Checks->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("判定"), QStringLiteral("内容 (目安)")});
    for (QTableWidget *table : {Events, Checks}) {
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setStretchLastSection(true);
    }
    // Every row shown without a scroll bar.
    const auto allRows = [](const QTableWidget *table) {
        // Height is the header plus rows × default row height plus the frame; Events gets exactly
        // that height, while Checks may grow beyond it.
        return table->horizontalHeader()->sizeHint().height()
             + table->rowCount() * table->verticalHeader()->defaultSectionSize() + TableFrame;
    };
    Events->setFixedHeight(allRows(Events));
    Checks->setMinimumHeight(allRows(Checks));

    // ShowPlan enables this button only while there is a plan.
    型紙を印刷 = new QPushButton(QStringLiteral("型紙を印刷"), this);
    型紙を印刷->setObjectName(QStringLiteral("型紙を印刷"));
    connect(型紙を印刷, &QPushButton::clicked, this, &FlightPlanView::型紙を印刷_Click);

    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(Status);
    left->addStretch();
    left->addWidget(型紙を印刷, 0, Qt::AlignLeft);
    auto *right = new QVBoxLayout;
    // Stretch factor 1 gives the chart the spare vertical space of the right column.
    right->addWidget(Chart1, 1);
    right->addWidget(Events);
    right->addWidget(Calibrated);
    right->addWidget(Advice);
    right->addWidget(new QLabel(QStringLiteral("打ち上げ前の確認 (目安です。規則そのものに代わるものではありません)"), this));
    right->addWidget(Checks);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // The right column takes the spare width, and the form keeps its natural width.
    layout->addLayout(right, 1);
    resize(FirstSize);
}

// Combo indices are cast straight to the enums, so the item order in each box must match the order
// of the enum values.
PlanTexts FlightPlanView::Texts() const
{
    PlanTexts texts;
    for (const auto &[field, edit] : m_fields)
        texts.Text(field) = edit->text().toStdString();
    texts.Recovery = RecoveryKind(Recovery->currentIndex());
    texts.Shape = CanopyShape(Shape->currentIndex());
    texts.Licence = LicenceGrade(Licence->currentIndex());
    return texts;
}

// m_filling is set around every change so the combo boxes' signals do not run Recompute(true) and
// store inputs that only came from storage.
void FlightPlanView::SetTexts(const PlanTexts &texts)
{
    m_filling = true;
    for (const auto &[field, edit] : m_fields)
        edit->setText(QString::fromStdString(texts.Text(field)));
    Recovery->setCurrentIndex(int(texts.Recovery));
    Shape->setCurrentIndex(int(texts.Shape));
    Licence->setCurrentIndex(int(texts.Licence));
    m_filling = false;
}

// Recompute(false) at the end: inputs loaded here came from the store or the defaults, so they are
// not stored again.
void FlightPlanView::Publish(Source source)
{
    m_source = std::move(source);
    const QString key = PlanKey(m_source.DesignPath, m_source.Design.RocketName);
    if (key != m_key) {
        // Another design brings its own inputs, or the defaults. A design without a file that is
        // only being renamed keeps what is shown: its name is its key, changing with each keystroke.
        const bool renamed = m_source.DesignPath.isEmpty() && m_key.startsWith(QStringLiteral("name:"));
        const std::optional<PlanTexts> kept = ReadPlan(m_storePath, key);
        // For example, an unsaved design being renamed from "A" to "AB" has no stored plan under
        // its new key, so the typed fields stay; a saved design with no stored plan gets the
        // defaults.
        if (kept || !renamed)
            SetTexts(kept.value_or(PlanTexts{}));
        // m_key changes even when the fields are kept, so later edits are stored under the new
        // name.
        m_key = key;
    }
    Recompute(false);
}

void FlightPlanView::Inputs_Changed()
{
    // Set only while SetTexts fills the widgets.
    if (m_filling)
        return;
    Recompute(true);
}

// keep is true only for user edits; the enabled state, the reasons, both plans and the status are
// rebuilt on every call.
void FlightPlanView::Recompute(bool keep)
{
    const PlanTexts texts = Texts();
    const bool chute = texts.Recovery == RecoveryKind::Parachute;
    // Fields that do not apply to the current recovery device are only disabled; their text still
    // goes into Texts and is still parsed.
    for (PlanField field : {PlanField::CanopyDiameter, PlanField::SpillHole})
        m_fields[field]->setEnabled(chute);
    Shape->setEnabled(chute);
    for (PlanField field : {PlanField::StreamerWidth, PlanField::StreamerLength})
        m_fields[field]->setEnabled(!chute);

    // Every reason is cleared before parsing, so a field the user has corrected loses its old
    // message.
    for (const auto &[field, reason] : m_reasons)
        reason->clear();
    const auto inputs = ReadPlanInputs(texts);
    if (!inputs) {
        // Each failing field shows its own reason; both plans are reset, so ShowPlan empties the
        // tables and the chart.
        for (const PlanFieldError &error : inputs.error())
            m_reasons[error.Field]->setText(Text(PlanFaultText(error)));
        m_plan.reset();
        m_calibrated.reset();
        Status->setText(QStringLiteral("赤で示した欄を直すと計算します。"));
        ShowPlan();
        return;
    }
    // Only what the user typed here, and only a complete, readable set of it, so a store never
    // holds half a plan, nor a plan for each name typed on the way to a design's name.
    if (keep) {
        if (const auto failure = KeepPlan(m_storePath, m_key, texts))
            Status->setText(*failure);
    }
    // A failure here means this design and engine cannot be flown at all, whatever the inputs.
    const Result<FlightPlan, PlanFailure> plan = PlanFlight(m_source.Design, m_source.Engine, inputs.value());
    if (!plan) {
        m_plan.reset();
        Status->setText(QStringLiteral("この設計とエンジンでは飛行を計算できません。メイン画面の入力とエンジンを確かめてください。"));
    } else {
        m_plan = plan.value();
        Status->setText(QStringLiteral("エンジン %1 の飛行です。").arg(Text(m_plan->Motor.Designation)));
    }
    // The calibrated plan is rebuilt only when the main plan succeeded and a calibration exists;
    // if the calibrated flight fails, it simply stays empty.
    m_calibrated.reset();
    if (m_plan && m_source.Calibration) {
        const auto calibrated = PlanFlight(m_source.Design, m_source.Engine, inputs.value(), m_source.Calibration->DragFactor);
        if (calibrated)
            m_calibrated = calibrated.value();
    }
    ShowPlan();
}

void FlightPlanView::ShowPlan()
{
    // Everything is cleared first, so a call without a plan leaves blank tables, an empty chart
    // and a disabled print button.
    Events->clearContents();
    Checks->clearContents();
    Advice->clear();
    Calibrated->clear();
    Calibrated->setVisible(m_calibrated.has_value());
    型紙を印刷->setEnabled(m_plan.has_value());
    DrawChart();
    if (!m_plan)
        return;
    const FlightPlan &plan = *m_plan;
    // The row count follows the plan, so each event gets exactly one row.
    Events->setRowCount(int(plan.Events.size()));
    for (int i = 0; i < int(plan.Events.size()); ++i) {
        const PlanEvent &event = plan.Events[std::size_t(i)];
        Events->setItem(i, 0, Cell(Text(EventText(event.Kind))));
        Events->setItem(i, 1, Cell(Fixed(event.Time, 2)));
        Events->setItem(i, 2, Cell(Fixed(event.Altitude, 1)));
        Events->setItem(i, 3, Cell(Fixed(event.Speed, 1)));
    }
    QStringList advice;
    advice << QStringLiteral("飛行時間 %1 s").arg(Fixed(plan.Curve.LandingTime, 1));
    // The flight lands before the ejection charge fires.
    if (!plan.Curve.EjectedInAir)
        advice << QStringLiteral("放出の前に地面に落ちます。ディレイの短いエンジンを選んでください。");
    advice << Text(RodExitAdvice(plan.RodExit)) << Text(RecoveryAdvice(plan.Recovery));
    QString drift = QStringLiteral("流される距離 %1 m (風速 × 放出から着地までの時間。上昇中の風見効果は含みません)")
                        .arg(Fixed(plan.Drift.Distance, 0));
    // Fits is optional; when it holds no answer, the drift line carries no verdict about the
    // launch field.
    if (plan.Drift.Fits)
        drift += *plan.Drift.Fits ? QStringLiteral(": 打ち上げ場に収まります") : QStringLiteral(": 打ち上げ場の外に出るおそれがあります");
    advice << drift;
    Advice->setText(advice.join(u'\n'));
    // The calibrated peak is shown only when both the calibrated plan and the calibration exist.
    if (m_calibrated && m_source.Calibration)
        Calibrated->setText(QStringLiteral("較正後の最高点 %1 m（飛行記録にあるこの機体の飛行 %2 回から、抗力係数 ×%3）")
                                .arg(Fixed(m_calibrated->Curve.Top, 1))
                                .arg(m_source.Calibration->Flights)
                                .arg(Fixed(m_source.Calibration->DragFactor, 2)));
    for (int i = 0; i < int(plan.Checks.size()); ++i) {
        const CheckRow &check = plan.Checks[std::size_t(i)];
        Checks->setItem(i, 0, Cell(Text(CheckTitle(check.Id))));
        auto *verdict = Cell(Text(CheckVerdictText(check.Verdict)));
        verdict->setBackground(VerdictColour(check.Verdict));
        Checks->setItem(i, 1, verdict);
        Checks->setItem(i, 2, Cell(Text(check.Text)));
        // The last column is stretched and may cut long text, so the full text is also given as a
        // tooltip.
        Checks->item(i, 2)->setToolTip(Text(check.Text));
    }
    Events->resizeColumnsToContents();
    Checks->resizeColumnToContents(0);
    Checks->resizeColumnToContents(1);
}

void FlightPlanView::DrawChart()
{
    // Every series is cleared first, so without a plan the chart stays empty.
    m_altitude->clear();
    m_speed->clear();
    m_calibratedAltitude->clear();
    m_calibratedAltitude->setVisible(m_calibrated.has_value());
    for (QScatterSeries *series : m_events)
        series->clear();
    if (!m_plan)
        return;
    const FlightCurve &curve = m_plan->Curve;
    QList<QPointF> altitude;
    QList<QPointF> speed;
    // Starting at 0 and 1 keeps 0 inside the speed axis and gives it a span of at least 1.1; for
    // example, speeds from -12 to 80 give a range of -13.2 to 88 before nice numbers.
    double lowest = 0;
    double highest = 1;
    for (const CurveSample &sample : SampleCurve(curve, ChartSamples)) {
        altitude.append({sample.Time, sample.Point.Altitude});
        speed.append({sample.Time, sample.Point.Speed});
        lowest = std::min(lowest, sample.Point.Speed);
        highest = std::max(highest, sample.Point.Speed);
    }
    m_altitude->replace(altitude);
    m_speed->replace(speed);
    // The altitude axis must fit the higher peak of the two plans.
    double top = curve.Top;
    if (m_calibrated) {
        QList<QPointF> calibrated;
        for (const CurveSample &sample : SampleCurve(m_calibrated->Curve, ChartSamples))
            calibrated.append({sample.Time, sample.Point.Altitude});
        m_calibratedAltitude->replace(calibrated);
        top = std::max(top, m_calibrated->Curve.Top);
    }
    // The index is the event kind, so each event joins the series of its own colour.
    for (const PlanEvent &event : m_plan->Events)
        m_events[std::size_t(event.Kind)]->append(event.Time, event.Altitude);
    // The time axis reaches the later landing of the two flights.
    const double end = m_calibrated ? std::max(curve.LandingTime, m_calibrated->Curve.LandingTime) : curve.LandingTime;
    // The floor of 1 keeps the ranges from collapsing to zero when the values are tiny.
    m_timeAxis->setRange(0, std::max(end, 1.0));
    m_altitudeAxis->setRange(0, std::max(top * ChartHeadroom, 1.0));
    m_speedAxis->setRange(lowest * ChartHeadroom, highest * ChartHeadroom);
    // applyNiceNumbers rounds each range to tick-friendly values and may widen it slightly.
    m_timeAxis->applyNiceNumbers();
    m_altitudeAxis->applyNiceNumbers();
    m_speedAxis->applyNiceNumbers();
}

void FlightPlanView::型紙を印刷_Click()
{
    if (!m_plan)
        return;
    // The inputs are parsed again because the recovery page needs the parsed values, which the
    // stored plan does not carry.
    const auto inputs = ReadPlanInputs(Texts());
    if (!inputs)
        return;
    // The fin templates of the design view, then the recovery device and the launch card.
    TemplateSheets sheets = LayOutTemplates(DrawDesign(m_source.Design, m_source.Engine), m_source.Design.RocketName);
    sheets.Pages.push_back(RecoveryPage(inputs.value(), m_source.Design.RocketName));
    sheets.Pages.push_back(LaunchCard(*m_plan, m_source.Design.RocketName));
    // The last chosen path is offered again the next time, so repeated prints default to the same
    // file.
    const QString initial = m_lastPdfPath.isEmpty() ? QStringLiteral("飛行計画.pdf") : m_lastPdfPath;
    const auto path = m_dialog.AskSavePath(this, QStringLiteral("型紙を印刷"), initial, {QStringLiteral("PDF (*.pdf)")});
    if (!path)
        return;
    m_lastPdfPath = *path;
    // Saving reports a failure as a message; it is shown to the user, and the path stays
    // remembered.
    if (const auto failure = SaveTemplatesPdf(*path, sheets, font()))
        ShowErrorMessage(this, *failure);
}

} // namespace altivane
