#pragma once

#include "flightlog/flightlog.h"
#include "windows/flightlogmodel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace altivane {

class DesignViewDialog;

// The flight log: one row per real flight with its prediction and measurement, sortable by any
// column and filtered by the text typed (rocket, motor, place, notes); new, edit and delete with
// 元に戻す; a chart of measured against predicted peak altitude with the line y = x, or the
// selected flight's altimeter curve; and the calibration of the selected flight's rocket in words.
class FlightLogWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlightLogWindow)
public:
    // The design and motor a new flight starts from (the main window's, as confirmed).
    using CurrentDesign = std::function<std::pair<RocketDesign, EngineFigureTexts>()>;

    FlightLogWindow(const QString &logPath, CurrentDesign current, QWidget *parent = nullptr);
    ~FlightLogWindow() override;

    // Opens the editor on a new flight of the design and motor, prefilled with the prediction
    // and, when known, the measured altitude; stored when the user accepts it.
    void RecordFlight(const RocketDesign &design, const EngineFigureTexts &engine, std::optional<double> measured,
                      MeasureMethod method);

    // Where 記録用紙を印刷 asks for the PDF's path (the desktop's save dialog unless a test sets one).
    void SetSaveDialog(DesignViewDialog &dialog) { m_saveDialog = &dialog; }

    using Column = FlightTableModel::Column;
    using enum FlightTableModel::Column;

private:
    void Reload();
    void ShowSelection();
    void 新規_Click();
    void 編集_Click();
    void 削除_Click();
    void 元に戻す_Click();
    void 書き出し_Click();
    void 読み込み_Click();
    void 記録用紙を印刷_Click(); // the two-station tracking sheet, filled with what is known
    bool Edit(FlightRecord &flight); // the editor; false when cancelled
    void Fail(const LogError &error);
    std::optional<qint64> SelectedId() const;
    void Select(qint64 id);
    void Reselect(std::optional<qint64> id);

    QString m_path;
    CurrentDesign m_current;
    std::unique_ptr<FlightLog> m_log;
    std::optional<FlightRecord> m_removed; // the last deleted flight, for 元に戻す

    QLineEdit *Filter = nullptr;
    QTableView *Table = nullptr;
    FlightTableModel *m_model = nullptr;
    QChartView *Chart = nullptr;
    QLabel *Calibration = nullptr;
    QLabel *Status = nullptr;
    QPushButton *新規 = nullptr;
    QPushButton *編集 = nullptr;
    QPushButton *削除 = nullptr;
    QPushButton *元に戻す = nullptr;
    QPushButton *書き出し = nullptr;
    QPushButton *読み込み = nullptr;
    QPushButton *記録用紙を印刷 = nullptr;
    std::unique_ptr<DesignViewDialog> m_fileDialog;
    DesignViewDialog *m_saveDialog = nullptr;
    QString m_lastSheetPath;
};

} // namespace altivane
