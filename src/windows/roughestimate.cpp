#include "windows/roughestimate.h"

#include "scaling/displayscaling.h"
#include "tools/roughestimate.h"
#include "widgets/enginechoice.h"
#include "widgets/errormessage.h"
#include "widgets/picturewidgets.h"
#include "widgets/placement.h"
#include "widgets/textwidgets.h"

#include <QLineEdit>

#include <string>

namespace altivane {

namespace {

// The design client area, 4200 x 4410 twips: the lowest part of the 400-pixel picture stays hidden.
constexpr QSize ClientSize(350, 368);
constexpr qreal LabelPoints = 10.5; // at creation; the display-scaling table sets 12 on other displays

// What each label shows, as the background picture captions it.
constexpr std::array<const char *, 9> LabelCaptions = {
    "火薬重量 [g]", "推進薬量 [g]", "ﾄｰﾀﾙｲﾝﾊﾟﾙｽ [N·sec]", "ｽﾗｽﾄﾃﾞｨﾚｰｼｮﾝ [sec]", "ﾀｲﾑﾃﾞｨﾚｲ [sec]",
    "平均質量 [g]", "燃焼終了速度 [m/sec]", "慣性上昇時間 [sec]", "到達高度 [m]",
};
constexpr std::size_t FirstResult = 5; // Label6

} // namespace

RoughEstimate::RoughEstimate(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("AVN-「到達高度の概算」"));
    setFixedSize(ClientSize);
    BuildControls();
    Form_Load();
    connect(Command2, &QAbstractButton::clicked, this, &RoughEstimate::Command2_Click);
    connect(Command3, &QAbstractButton::clicked, this, &RoughEstimate::Command3_Click);
}

void RoughEstimate::BuildControls()
{
    auto *background = new PictureWidget(QStringLiteral("roughestimate_background"), this);
    background->setGeometry(0, 0, 350, 400);

    Combo1 = new EngineChoice(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("使用エンジン"));

    const auto button = [this](const char *name, const char *picture, const char *caption) {
        auto *button = new PictureButton(QString::fromLatin1(picture), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(QString::fromUtf8(caption));
        return button;
    };
    Command1 = button("Command1", "button_confirm", "決定");

    Text1 = new NumericTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("本体重量 [g]（エンジンは除く）"));
    Command2 = button("Command2", "button_calculate", "計算");
    Command3 = button("Command3", "button_close", "閉じる");

    for (std::size_t i = 0; i < Label.size(); ++i) {
        auto *label = new FittedLabel(QStringLiteral("0"), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setAccessibleDescription(QString::fromUtf8(LabelCaptions[i]));
        label->setFont(ProgramFont(LabelPoints));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        WhiteOnPicture(*label);
        Label[i] = label;
    }
    Combo1->ConfirmWith(Command1, {Label[0], Label[1], Label[2], Label[3], Label[4]});

    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command3);
    Combo1->setFocus();
}

void RoughEstimate::Form_Load()
{
    PlaceControls(this, RoughEstimateGeometry(), ScreenTwipsPerPixel(screen()));
}

void RoughEstimate::Command2_Click()
{
    // The motor used is the one last confirmed: its figures are read back from the labels.
    const EngineFigureTexts engine = Combo1->Figures();
    const std::string baseMass = Text1->text().toStdString();
    const auto outcome = ComputeRoughEstimate(RoughEstimateTexts{
        engine.EngineMass, engine.PropellantMass, engine.TotalImpulse, engine.ThrustDuration, baseMass});

    // The results label by label, up to the step that failed.
    const std::vector<std::int32_t> written = outcome ? Figures(outcome.value()) : outcome.error().Obtained;
    for (std::size_t i = 0; i < written.size(); ++i)
        Label[FirstResult + i]->setText(QString::number(written[i]));
    if (!outcome) {
        const ToolFailure &why = outcome.error().Why;
        ShowInputError(this, QString::fromStdString(ToolFailureReason(why)));
        // The engine labels come from the confirmed motor: the drop-down is where to mend them.
        FocusBlamed(why.Field == ToolField::BaseMass ? static_cast<QWidget *>(Text1) : Combo1);
    }
}

void RoughEstimate::Command3_Click()
{
    hide();
}

} // namespace altivane
