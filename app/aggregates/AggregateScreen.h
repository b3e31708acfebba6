#pragma once
// The frame of the aggregation screens: the six command buttons with their key
// legend, the hidden print panel, the hint button, the period buttons, the
// grid over the screen's work table and the progress bar. Each screen fills in
// its routines through the virtual hooks; the frame only routes the buttons
// and keys to them and moves between screens.
#include "platform/ui/Form.h"
#include "platform/ui/Place.h"

#include <QDate>
#include <optional>

class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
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
    QLabel* Label37;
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
    // Refreshes the grid from its work table, reporting a failure as `what`.
    void Rebind(const QString& what);

private:
    Frame frame_;
};
