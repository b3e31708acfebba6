#pragma once
// The code table screen: one code kind at a time as 99 numbered slots in a
// grid over wコードマスタ, saved in place or closed up by a delete.
#include "platform/ui/Form.h"

#include <optional>

class ComboBox;
class DataGrid;
class ProgressBar;

class CodeMaster : public Form {
    Q_OBJECT
public:
    CodeMaster();

    void FormInit();
    void Clearコード明細();
    void Readコードマスタ();
    void Entryコードマスタ();
    void Deleteコードマスタ();

    ComboBox* cmb区分;
    DataGrid* Gridコードマスタ;
    ProgressBar* PBar;

    void cmd読込_Click() { Readコードマスタ(); }
    void cmd登録_Click();
    void cmd削除_Click() { Deleteコードマスタ(); }
    void cmdクリア_Click();
    void cmdHint_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rebind();
    // Whether the grid holds the kind named in the box; when not, the named
    // kind is read instead and nothing is written.
    bool holdsNamedKind();

    // The kind whose slots the grid holds; none after a clear.
    std::optional<QString> readKind_;
};
