/*
 * Builds the altitude measurement window over a fixed-size picture: three numeric fields, a result
 * label, calculate and close picture buttons, and a plain button that records the altitude.
 * Form_Load positions the controls from the measurement geometry table, scaled by the screen's
 * twips per pixel. Calculate passes all three texts to MeasureAltitude. On failure it shows the
 * reason and moves focus to the field blamed. On success it shows the altitude text, keeps the
 * value as shown and enables recording when that value is plausible. The record button emits
 * RecordRequested with that kept value.
 */
#include "windows/measurement.h"

#include <QPushButton>

#include <cstdlib>

#include "scaling/displayscaling.h"
#include "tools/measurement.h"
#include "widgets/errormessage.h"
#include "widgets/picturewidgets.h"
#include "widgets/placement.h"
#include "widgets/textwidgets.h"

namespace altivane {

namespace {

// The design client area, 5670 x 3825 twips; the 480 x 340 background shows from its top-left.
constexpr QSize ClientSize(473, 319);
constexpr qreal LabelPoints = 10.5; // at creation; the display-scaling table sets 12 on other displays

} // namespace

Measurement::Measurement(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // The close box destroys the window; Command2 only hides it, so its entries survive.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("AVN-「到達高度の測定」"));
    setFixedSize(ClientSize);
    // Form_Load places the controls, so BuildControls must create them first.
    BuildControls();
    Form_Load();
    connect(Command1, &QAbstractButton::clicked, this, &Measurement::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &Measurement::Command2_Click);
}

void Measurement::BuildControls()
{
    auto *background = new PictureWidget(QStringLiteral("measurement_background"), this);
    background->setGeometry(0, 0, 480, 340);

    auto *picture = new PictureWidget(QStringLiteral("measurement_diagram"), this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setAccessibleName(QStringLiteral("観測者の目の高さ T、発射台までの距離 L、仰角 A と到達高度 H の図"));

    // Each field gets an accessible name with its unit, because the picture behind it carries the
    // visible caption.
    const auto field = [this](const char *name, const char *caption) {
        auto *box = new NumericTextBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(QString::fromUtf8(caption));
        return box;
    };
    Text1 = field("Text1", "距離 (L) [m]");
    Text2 = field("Text2", "高さ (T) [m]");
    Text3 = field("Text3", "角度 (∠A) [度]");

    Label1 = new FittedLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleDescription(QStringLiteral("到達高度 (H) [m]"));
    Label1->setFont(ProgramFont(LabelPoints));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WhiteOnPicture(*Label1);

    Command1 = new PictureButton(QStringLiteral("button_calculate"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("計算"));
    Command2 = new PictureButton(QStringLiteral("button_close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("閉じる"));

    // Not part of the window's picture: a plain button in the lower left corner.
    RecordAltitude = new QPushButton(QStringLiteral("この高度を記録"), this);
    RecordAltitude->setObjectName(QStringLiteral("RecordAltitude"));
    RecordAltitude->setFont(ProgramFont(9));
    RecordAltitude->adjustSize();
    // Its position comes from its own size: 4 px in from the left and bottom edges of the fixed
    // client area.
    RecordAltitude->move(4, ClientSize.height() - RecordAltitude->height() - 4);
    RecordAltitude->setEnabled(false);
    // Emits the kept value from the last successful calculation; the label is not read again.
    connect(RecordAltitude, &QPushButton::clicked, this, [this] { emit RecordRequested(m_altitude); });

    // RecordAltitude is not placed in this chain.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Command2);
}

void Measurement::Form_Load()
{
    PlaceControls(this, MeasurementGeometry(), ScreenTwipsPerPixel(screen()));
}

void Measurement::Command1_Click()
{
    const auto altitude = MeasureAltitude(Text1->text().toStdString(), Text2->text().toStdString(),
                                          Text3->text().toStdString());
    if (!altitude) {
        const ToolFailure &why = altitude.error();
        ShowInputError(this, QString::fromStdString(ToolFailureReason(why)));
        // Angle errors focus Text3 and eye-height errors focus Text2; any other field focuses
        // Text1.
        FocusBlamed(why.Field == ToolField::Angle ? Text3 : why.Field == ToolField::EyeHeight ? Text2 : Text1);
        return;
    }
    const std::string shown = AltitudeText(altitude.value());
    Label1->setText(QString::fromStdString(shown));
    // What the label shows is what is recorded; a negative or runaway reading is not an altitude.
    m_altitude = std::strtod(shown.c_str(), nullptr);
    RecordAltitude->setEnabled(m_altitude > 0 && m_altitude < 1e6);
}

void Measurement::Command2_Click()
{
    // Only hides the window, so the typed values and the result stay for the next show.
    hide();
}

} // namespace altivane
