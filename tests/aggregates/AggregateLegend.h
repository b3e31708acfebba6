#pragma once
// The aggregate screens' legend: F1, F2, F7, F9 and ESC under 戻る to 閉じる.
#include <QStringList>

inline const QStringList kAggregateLegend{"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"};
