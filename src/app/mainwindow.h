#pragma once

#include "analysis/analysis.h"
#include "analysis/simulationresult.h"
#include "app/help.h"
#include "app/rocketcalibrations.h"
#include "design/rocketdesign.h"
#include "launch/launchsequence.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QTimer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace altivane {

class DesignFileDialog;
class DesignView;
class DesignViewDialog;
class FlightPlanView;
class EngineGuide;
class FlightLogWindow;
class EngineChoice;
class FileAssociation;
class Measurement;
class PictureButton;
class RoughEstimate;
class Simulator;

// Today's date as the date field shows it: the date alone, in the user's short date form.
QString TodaysDate();

// The rocket designer: every field of a design in its control over the background picture,
// the engine confirm, the two mass methods, the menu bar and the simulation button.
class Main final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Main)
public:
    Main(FileAssociation &association, DesignFileDialog &dialog, QWidget *parent = nullptr);
    ~Main() override;

    // What the analysis reads: every design control, and the five engine display fields. On each
    // DesignChanged the main window hands them to the windows that follow the design.
    RocketDesign Design() const;
    EngineFigureTexts EngineFigures() const;

    const SimulationResult &Published() const { return m_published; } // the last successful run
    std::int32_t RunNumber() const { return m_runNumber; }             // successful runs so far

    // Opens a design file as the 開く command does once its dialog has answered.
    void OpenDesignFile(const QString &path);

    // Where 目次 finds the help index and how it opens it (a test records the page instead).
    void SetHelpContents(HelpContents help) { m_help = std::move(help); }

signals:
    void EngineConfirmed(); // after every run of the confirm action, whether or not a row was found
    // Once per change of what Design() or EngineFigures() returns: a keystroke in any field, a tip
    // shape, a method box, a confirmed motor; New and Open emit once for the whole design.
    void DesignChanged();
    void AboutRequested();  // ﾊﾞｰｼﾞｮﾝ情報: whoever owns the about window shows it

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildControls();
    void BuildMenus();
    void Connect();
    void Form_Load(FileAssociation &association);

    void Check1_Click();
    void Check2_Click();
    void Option1_Click(int index);
    void Combo2_Confirmed(bool figuresChanged); // after the engine choice's confirm
    void Simulate_Click();
    void FocusBlamedField(const RunFailure &failure);
    void 新規_Click();
    void 開く_Click();
    void 前回終了時の設計を開く_Click(const QString &keptFile); // restores one kept design like Open
    void FillKeptMenu();  // the kept designs, newest first, listed each time the submenu opens
    void KeepDesign();    // keeps the design in the state folder when it changed since it was last kept
    void BeginDocument(const QString &origin); // a design from New, Open or a restore: kept as a new one
    void 保存_Click();
    void 終了_Click();
    void 到達高度の概算_Click();
    void 到達高度の測定_Click();
    void 目次_Click();
    void バージョン情報_Click();
    void エンジン選択ガイド_Click();
    void EngineGuide_Chosen(const QString &designation); // as typing it and pressing 決定
    void 設計図_Click();
    void 飛行計画_Click();
    void 飛行記録_Click();
    void RecordShownFlight(); // 「この飛行を記録」 in the launch display
    void ApplyDesign(const RocketDesign &design);

    // Gathers the changes of one user action into one DesignChanged, emitted when the outermost
    // batch ends (New and Open set every control).
    class ChangeBatch
    {
    public:
        explicit ChangeBatch(Main &window) : m_window(window) { ++m_window.m_changeDepth; }
        ~ChangeBatch();
        Q_DISABLE_COPY_MOVE(ChangeBatch)
    private:
        Main &m_window;
    };
    void NoteDesignChange();
    int m_changeDepth = 0;
    bool m_changePending = false;

    QLineEdit *TextDate = nullptr;
    QComboBox *Combo1 = nullptr;
    EngineChoice *Combo2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    PictureButton *Command1 = nullptr;
    PictureButton *Simulate = nullptr;
    std::array<PictureButton *, 3> Option1{};
    std::map<DesignField, QWidget *> m_fieldControls;
    QPointer<Simulator> m_simulator; // the launch display destroys itself when closed
    QPointer<RoughEstimate> m_roughEstimate; // the tool windows too
    QPointer<Measurement> m_measurement;
    EngineGuide *m_engineGuide = nullptr; // made at its first opening, then hidden and shown

    // What outlives the launch display: the last published result, and the sequence state the
    // last closed display handed over (the shown display keeps its own).
    SimulationResult m_published;
    std::pair<RocketDesign, EngineFigureTexts> m_publishedDesign; // what the published run flew
    std::int32_t m_runNumber = 0; // successful runs so far
    LaunchState m_launch;
    QWidget *m_canvas = nullptr;
    DesignFileDialog &m_dialog;
    QString m_lastPath; // the dialog's last file name, shared by open and save
    HelpContents m_help;

    QAction *新規 = nullptr;
    QAction *開く = nullptr;
    QMenu *前回終了時の設計を開く = nullptr;
    QTimer *m_keepTimer = nullptr; // keeps the design every 60 s while it has changed
    // Only a design the user changed is kept: a careless start, or a design just opened from its
    // file, never pushes a changed design out of the kept ones.
    bool m_changedSinceKept = false;
    QString m_keptId;              // this document's kept file (NewKeptDesignId)
    QString m_origin;              // where this document came from, shown with the kept design
    bool m_keepFailureTold = false; // a failing keep is told once, not at every try
    QAction *保存 = nullptr;
    QAction *終了 = nullptr;
    QAction *到達高度の概算 = nullptr;
    QAction *到達高度の測定 = nullptr;
    QAction *エンジン選択ガイド = nullptr;
    QAction *設計図 = nullptr;
    QAction *飛行記録 = nullptr;
    QPointer<FlightLogWindow> m_flightLog; // destroys itself when closed
    QPointer<DesignView> m_designView;
    std::unique_ptr<DesignViewDialog> m_designViewDialog;
    QAction *飛行計画 = nullptr;
    QPointer<FlightPlanView> m_flightPlan;
    RocketCalibrations m_calibrations; // the design's rocket's calibration, for the guide and the plan
    QString m_designPath; // the file the design was opened from or saved to; empty after New
    QAction *目次 = nullptr;
    QAction *バージョン情報 = nullptr;
};

} // namespace altivane
