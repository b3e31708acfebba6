#pragma once
// Renaming a customer, supplier or product across every table that carries
// the name as text. Each rename runs its course here, widget-free: the
// required texts, the old name in the master, the confirmation, then all of
// its statements in one transaction. Names are bound, never spliced, and are
// compared without regard to letter case; texts are used as typed
// (untrimmed). A failure rolls the rename back and is reported through
// ReportDbFailure; only a rename that took effect shows its completion text.
//
// Every column that holds the renamed name follows it: the supplier's two
// names in its slip headers, the bill-to of the customers billed to a
// renamed customer (in their masters, headers and ledger rows alike), and
// the recovery copies an interrupted save left in the work file. A product's
// issued documents follow only by their switches.
//
// A new name that already belongs to another record merges into it: the
// master keeps the old row under its old name (its key refuses a second row
// of a name), and a product-history row whose new (partner, product) pair
// already exists keeps its old name, so each pair stays one row.
#include <QString>
#include <QStringList>

// Which field a rename stopped at, for the screen to focus.
enum class RenameField { None, Old, New, Reading };

struct RenameOutcome {
    bool done = false;  // the statements ran and were committed
    RenameField focus = RenameField::None;
};

struct 顧客名変更Input {
    QString 旧顧客名, 新顧客名, 新ふりがな, 新印刷名, 新請求先名, 新顧客区分;
};
struct 仕入先名変更Input {
    QString 旧仕入先名, 新仕入先名, 新ふりがな, 新仕入先区分;
};
struct 品名変更Input {
    QString 旧品名, 新品名, 新ふりがな, 新商品区分;
    bool 売上伝票品名 = false;  // issued sales slips follow the new name
    bool 仕入伝票品名 = false;  // issued purchase slips follow
    bool 見積書品名 = false;    // issued quotations follow
};

RenameOutcome Chg顧客名(const 顧客名変更Input& in);
RenameOutcome Chg仕入先名(const 仕入先名変更Input& in);
RenameOutcome Chg品名(const 品名変更Input& in);

// The `sname` of the rows of コードマスタ of one kind ("顧客区分",
// "仕入先区分", "商品区分") in order of `code`, Null texts left out.
QStringList Read区分(const QString& kcode);

// Declared width of a master's 名称 column, in characters: the rename boxes
// take no more.
inline constexpr int k名称Width = 100;
