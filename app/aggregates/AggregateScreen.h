#pragma once
// The frame of the aggregation screens: the six command buttons with their key
// legend, the hidden print panel, the hint button, the period buttons, the
// grid over the screen's work table and the progress bar. Each screen fills in
// its routines through the virtual hooks; the frame only routes the buttons
// and keys to them and moves between screens.
#include "app/aggregates/Aggregates.h"
#include "platform/ui/Form.h"
#include "platform/ui/Place.h"

#include <QDate>
#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>

class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QLabel;

// Whether the work file's calendar is the Japanese era ("和暦"); anything
// else, an empty setting too, is Western.
bool AggregateEraDates();
// The day a date box holds; none when empty.
std::optional<QDate> BoxDay(const DateBox* box);
void SetBoxDay(DateBox* box, const std::optional<QDate>& day);

class AggregateScreen : public Form {
    Q_OBJECT
public:
    // What Esc does: unload at once, or as the close button.
    enum class EscapeKey { Unload, Close };
    struct Frame {
        const char16_t* caption;
        int widthTwips, heightTwips;
        const char16_t* legend;     // the key legend under the buttons, exactly as shown
        bool periodButtons;
        EscapeKey escape;
        bool closeTestsForms;       // the close button shows the menu first when alone
    };

    void cmd読込_Click() { ReadButton(); }
    void cmd印刷_Click();
    virtual void cmd印刷サブ_Click(int index);
    void cmdクリア_Click() { ClearButton(); }
    void cmd閉じる_Click();
    void cmdHint_Click();
    void cmdMonBef_Click() { StepPeriod(-1); }
    void cmdMonNext_Click() { StepPeriod(1); }
    void EscKey();

    Frame3D *outer, *SelEnt;
    CommandButton *cmdHint, *cmdMonBef = nullptr, *cmdMonNext = nullptr;
    QWidget* Label37;  // the key legend
    DataGrid* Grid明細;
    ProgressBar* PBar;

protected:
    AggregateScreen(const QString& formName, const Frame& frame);

    virtual void ReadButton() = 0;
    virtual void ClearButton() = 0;
    virtual void StepPeriod(int step) { Q_UNUSED(step); }
    virtual void Print(bool preview) = 0;
    // The print panel is hidden before the print routine runs (else after).
    virtual bool HidePanelFirst() const { return false; }

    // Places a period frame at left, top and its boxes by 年号 (twips); `end` and `tilde` may be null (one box).
    static void PlacePeriod(Frame3D* frame, int left, int top, DateBox* start, QLabel* tilde, DateBox* end);
    // Binds the grid to `table` of the work file, reporting a failure as `what`.
    void Bind(const QString& table, const QString& what);
    // Refreshes the grid from its work table, reporting a failure as `what`.
    void Rebind(const QString& what);
    // Empties the screen's work tables by `clearTables` (a failure reported
    // as `clearWhat`), then refreshes the grid (as Rebind).
    void ClearWork(void (*clearTables)(), const QString& clearWhat, const QString& readWhat);

    // A read-only sum box and its label, named "lbl" and the box's name past
    // "num"; `left` in twips within `frame`.
    struct SumBox {
        NumberBox** box;
        const char16_t *name, *label;
        Frame3D* frame;
        int left;
    };
    // Twips: the label's width, the box's left from the label's, the box's width.
    struct SumBoxSize {
        int labelWidth, boxOffset, boxWidth;
    };
    // Makes the boxes in table order (their tab order), pattern "##,###,###,###".
    static void MakeSumBoxes(std::initializer_list<SumBox> boxes, SumBoxSize size);

    // The rankings' period frame "Frame期間" (期間, start ～ end) at its place
    // for the Western calendar; a box left empty takes the first (last) day
    // of the current month.
    std::tuple<Frame3D*, DateBox*, QLabel*, DateBox*> MakeRankingPeriod();
    // Fills the empty boxes as a ranking reads them (Default順位期間) and
    // returns the period, both ends set.
    static 集計期間 TakeRankingPeriod(DateBox* start, DateBox* end);
    // Moves both boxes to the whole calendar month `step` months from the
    // start's; false, the boxes untouched, when either is empty or the move
    // leaves the calendar.
    static bool StepMonth(DateBox* start, DateBox* end, int step);
    // After a ranking read: the grid at its first row when rows were written,
    // else the start box.
    void FocusRanking(int rows, DateBox* start);
    // The side read: "売上" (customer ledger) or "仕入"; "売上" chosen.
    static void FillSides(ComboBox* box);
    // The ranks shown: "すべて", "１０", "５０", "１００"; "すべて" chosen.
    static void FillRankLimits(ComboBox* box);
    // Empties a category choice and refills it from `read`, none chosen; a
    // failure leaves it empty and is reported as `what`.
    static void FillCategories(ComboBox* box, const std::function<QStringList()>& read, const QString& what);
    // The customer categories (`customers`) or the supplier categories.
    static void FillPartyCategories(ComboBox* box, bool customers);

private:
    Frame frame_;
};
