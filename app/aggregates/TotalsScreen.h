#pragma once
// The frame of the daily and monthly totals: the start box, the five period
// sums of 集計合計 in two frames beside and under it, and the period buttons
// moving the start. Each screen gives its start box's layout and work table,
// its own boxes, the read and the print.
#include "app/aggregates/AggregateScreen.h"

class TotalsScreen : public AggregateScreen {
    Q_OBJECT
public:
    Frame3D* ImFrame3D3;
    DateBox* txt開始;
    NumberBox *num売上合計, *num仕入合計, *num粗利合計, *num入金合計, *num出金合計;

    // The start box by 年号: the frame's and the box's widths in twips and
    // the DateBox patterns (shown, edited, year and month).
    struct StartLayout {
        int frameWidth, boxWidth;
        const char16_t *pattern, *editPattern, *yearMonth;
    };
    struct Totals {
        const char16_t* startLabel;  // left of the start box
        int labelWidth, boxLeft;     // twips within ImFrame3D3
        StartLayout western, era;    // western also before the first load
        const char16_t* table;       // the work table under the grid
        const char16_t* readWhat;    // how a failed read (or bind) is reported
        const char16_t* clearWhat;   // how a failed clearing is reported
    };

protected:
    TotalsScreen(const QString& formName, const Frame& frame, const Totals& totals);

    // Places the start box by 年号 and gives its patterns.
    void PlaceStart();
    // Binds the grid to the work table.
    void BindTotals();
    // Empties the work table, the start box and the five sums.
    void ClearTotals(void (*clearTable)());
    // Runs `read` under the progress bar and shows its sums (all empty when
    // it fails, the failure reported).
    集計合計 ReadTotals(const std::function<集計合計(const AggregateProgress&)>& read);
    // The shown start moved `step` periods on; the screen's own unit.
    virtual QDate MoveStart(QDate start, int step) const = 0;
    void StepPeriod(int step) override;
    // Hands the start box's text and the five sums to the layout and runs it.
    void PrintTotals(const QString& layout, bool preview);

    Frame3D* more;  // "Frame合計2", the row under the start box, for the screen's own sum boxes
    static constexpr SumBoxSize kSumSize{900, 940, 1600};
    // The three period sums beside the start frame, a little narrower: they
    // stand right of its widest (era) layout.
    static constexpr SumBoxSize kPeriodSumSize{760, 780, 1500};

private:
    void showSums(const 集計合計& t);

    const Totals& totals_;
};
