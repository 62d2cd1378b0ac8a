#include "windows/simulator.h"

#include "design/numbers.h"
#include "io/datafolder.h"
#include "scaling/displayscaling.h"
#include "widgets/picturewidgets.h"
#include "widgets/placement.h"
#include "widgets/textwidgets.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace altivane {

namespace {

constexpr QSize ClientSize(461, 429); // the background picture, in pixels
constexpr QColor BackgroundColour(0x14, 0x28, 0x6a);
constexpr qreal LabelPoints = 10.5;   // at creation; the display-scaling table sets others
constexpr qreal AdvicePoints = 7.5;
constexpr qreal RecordFlightPoints = 9;
constexpr int RecordFlightMargin = 4; // [px] from the window's lower right corner

const QString BackgroundPicture = AssetPicture(QStringLiteral("simulator_background"));
const QString RocketPicture = AssetPicture(QStringLiteral("rocket"));
// By picture index 1 .. 5 of the sky image list: "2", "1", "FIRE!!", no text, "3".
const std::array<QString, 5> SkyPictures = {
    AssetPicture(QStringLiteral("sky_2")), AssetPicture(QStringLiteral("sky_1")),
    AssetPicture(QStringLiteral("sky_fire")), AssetPicture(QStringLiteral("sky_clear")),
    AssetPicture(QStringLiteral("sky_3")),
};
// What each sky picture says, as its accessible name.
const std::array<QString, 5> SkyTexts = {
    QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("FIRE!!"), QString(), QStringLiteral("3"),
};

// What Label1 .. Label13 show: the caption drawn beside each in the background picture, and
// whether it holds a number (right-aligned) or a text (left-aligned).
struct LabelRole {
    const char *caption;
    bool number;
};
const std::array<LabelRole, 13> LabelRoles = {{
    {"使用ｴﾝｼﾞﾝ", false},
    {"全長 [mm]", true},
    {"直径 [mm]", true},
    {"平均重量 [g]", true},
    {"重心位置 [mm]", true},
    {"圧力中心 [mm]", true},
    {"安定比", true},
    {"到達高度 [m]", true},
    {"獲得速度 [m/sec]", true},
    {"名称", false},
    {"設計者", false},
    {"アドバイス", false},
    {"抗力係数", true},
}};
constexpr int AdviceLabel = 12; // Label12, the framed box

QString Figure(float value)
{
    return QString::fromStdString(DisplayNumber(value));
}

// A label's text is also its accessible name, so that tests and screen readers read what it shows.
void SetShown(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}


} // namespace

Simulator::Simulator(LaunchState carried, QWidget *parent)
    : QWidget(parent, Qt::Window), m_state(carried)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Altivane"));
    setFixedSize(ClientSize);
    BuildControls();
    // Every control at its table value in twips divided by 12; on a display other than 120 pixels
    // per inch the display-scaling rule then gives the labels their fixed font sizes.
    PlaceControls(this, SimulatorGeometry(), ScreenTwipsPerPixel(screen()));
    RenderPictures();
    connect(Timer1, &QTimer::timeout, this, &Simulator::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Simulator::Timer2_Timer);
}

void Simulator::BuildControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2 = new QLabel(this); // created after the sky, so drawn over it
    Image2->setObjectName(QStringLiteral("Image2"));

    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setAccessibleDescription(QString::fromUtf8(LabelRoles[i].caption));
        label->setPalette(white);
        const bool advice = int(i) + 1 == AdviceLabel;
        label->setFont(ProgramFont(advice ? AdvicePoints : LabelPoints));
        label->setWordWrap(advice);
        label->setAlignment(advice ? Qt::AlignLeft | Qt::AlignTop
                                   : (LabelRoles[i].number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_labels[i] = label;
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(EffectiveInterval(CountdownIntervalMs));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(EffectiveInterval(RiseIntervalMs));

    // Not part of the launch picture: a plain button in the lower right corner, once the result shows.
    RecordFlight = new QPushButton(QStringLiteral("この飛行を記録"), this);
    RecordFlight->setObjectName(QStringLiteral("RecordFlight"));
    RecordFlight->setFont(ProgramFont(RecordFlightPoints));
    RecordFlight->adjustSize();
    RecordFlight->move(ClientSize.width() - RecordFlight->width() - RecordFlightMargin,
                       ClientSize.height() - RecordFlight->height() - RecordFlightMargin);
    RecordFlight->hide();
    connect(RecordFlight, &QPushButton::clicked, this, &Simulator::RecordRequested);
}

void Simulator::RenderPictures()
{
    m_renderedRatio = devicePixelRatioF();
    m_background = RenderSvg(BackgroundPicture, ClientSize, m_renderedRatio);
    for (std::size_t i = 0; i < SkyPictures.size(); ++i)
        m_skies[i] = RenderSvg(SkyPictures[i], Image1->size(), m_renderedRatio); // stretched to fit
    Image2->setPixmap(RenderSvg(RocketPicture, Image2->size(), m_renderedRatio));
    ShowSky(m_sky);
    update();
}

bool Simulator::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        Form_Activate();
        break;
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
        if (devicePixelRatioF() != m_renderedRatio)
            RenderPictures();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Simulator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), BackgroundColour);
    else
        painter.drawPixmap(0, 0, m_background);
}

void Simulator::closeEvent(QCloseEvent *event)
{
    emit Closing(m_state);
    QWidget::closeEvent(event);
}

// The window has no control that takes the focus: becoming active is receiving it.
void Simulator::Form_Activate()
{
    Apply(StartLaunchSequence(m_state, m_runNumber, m_published.Altitude));
}

void Simulator::Publish(const SimulationResult &result, std::int32_t runNumber)
{
    m_published = result;
    m_runNumber = runNumber;
}

void Simulator::Timer1_Timer()
{
    Apply(CountdownTick(m_state));
}

void Simulator::Timer2_Timer()
{
    Apply(RiseTick(m_state, m_spriteTop));
}

void Simulator::Apply(const LaunchView &view)
{
    // Enabling a running timer leaves its rhythm alone; disabling stops it.
    const auto enable = [](QTimer *timer, bool enabled) {
        if (!enabled)
            timer->stop();
        else if (!timer->isActive())
            timer->start();
    };
    if (view.Picture)
        ShowSky(*view.Picture);
    if (view.SpriteTop)
        MoveSprite(*view.SpriteTop);
    if (view.PlayLaunchSound)
        PlayLaunchSound();
    if (view.ShowResult)
        ShowResult();
    if (view.RiseTimer)
        enable(Timer2, *view.RiseTimer);
    if (view.CountdownTimer)
        enable(Timer1, *view.CountdownTimer);
    if (view.ShowFlightFigures)
        ShowFlightFigures();
}

void Simulator::ShowResult()
{
    const SimulationResult &r = m_published;
    RecordFlight->hide(); // until this run's flight figures show
    SetShown(Label(1), QString::fromStdString(r.EngineType));
    SetShown(Label(2), Figure(r.TotalLength));
    SetShown(Label(3), Figure(r.BodyDiameter));
    SetShown(Label(4), Figure(r.AverageMass));
    SetShown(Label(5), Figure(r.CgPosition));
    SetShown(Label(6), Figure(r.CpPosition));
    SetShown(Label(7), Figure(r.StabilityRatio));
    SetShown(Label(10), QString::fromStdString(r.RocketName));
    SetShown(Label(11), QString::fromStdString(r.DesignerName));
    SetShown(Label(13), Figure(r.DragCoefficient));
    SetShown(Label(8), {});
    SetShown(Label(9), {});
    SetShown(Label(12), {});
}

void Simulator::ShowFlightFigures()
{
    SetShown(Label(8), QString::number(m_published.Altitude));
    SetShown(Label(9), Figure(m_published.BurnoutSpeed));
    SetShown(Label(12), QString::fromUtf8(m_published.Advice.data(), qsizetype(m_published.Advice.size())));
    RecordFlight->show();
}

void Simulator::ShowSky(SkyPicture picture)
{
    m_sky = picture;
    const auto index = std::size_t(int(picture) - 1);
    Image1->setPixmap(m_skies[index]);
    Image1->setAccessibleName(SkyTexts[index]);
}

void Simulator::MoveSprite(std::int32_t topTwips)
{
    m_spriteTop = topTwips;
    Image2->move(Image2->x(), TwipsToPixels(0, float(topTwips), 0, 0, DesignGrid).y());
}

// Plays "Fire.wav" from the data folder without waiting; a missing file, sound module or sound
// device is ignored.
void Simulator::PlayLaunchSound()
{
    m_sound.Play(this, DataFile(QStringLiteral("Fire.wav")));
}

} // namespace altivane
