#pragma once
// Measures what a window shows against the room its controls give: each
// visible caption by its control's own font metrics against the content
// rectangle of the control's own style, each formatted box against the widest
// value its format allows, controls hidden under a sibling drawn over them or
// cut by the edge of what holds them, and the window against the available
// area of its screen.
//
// Every problem is one line naming the window, the control and the widths in
// pixels.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QTableView;
class QWidget;

// The days whose texts are widest in each calendar: every era with a
// two-digit year, two-digit months and days.
const QList<QDate>& WidestDays();

QStringList FitProblems(QWidget* window);
// The same with panels open over the window: what a panel stands over is
// hidden by it, as meant, and not reported as covered.
QStringList FitProblems(QWidget* window, const QList<QWidget*>& openPanels);
// Whatever of the controls beneath a panel shows through it: the panel's
// rectangle as the window draws it, against the same with everything drawn
// before the panel moved away. Empty when the panel hides all it stands over.
QStringList SeeThroughProblems(QWidget* window, QWidget* panel);
// The editor of a grid's cell (the parts of a grid are not measured with the
// window): the text's height within the line.
QStringList CellEditorProblems(QWidget* window, QWidget* editor);
// The same for every page of every tab control of the window in turn (each
// page's controls are visible only while it is shown); the pages shown at
// the start are shown again afterwards.
QStringList FitProblemsOnEveryPage(QWidget* window, const QList<QWidget*>& openPanels = {});
// One row of a grid, in each of its panes: every visible cell's text as the
// grid shows it (its format applied) against its column's width less the
// cell's margins, in the grid's own font. A column for which mayCut(column)
// holds shows as much of a long text as it has room for, and is not measured.
QStringList GridRowProblems(QWidget* window, QTableView* grid, int row,
                            const std::function<bool(int column)>& mayCut = {});
