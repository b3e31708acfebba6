#pragma once
// The customer master screen: the list of 顧客マスタ over w顧客一覧 with its
// kind filter and three orders, marks, the guarded delete, the customer
// detail panel, the print choice (list, details, address labels) and the
// label start-cell picker.
#include "app/masters/PartyMaster.h"
#include "platform/ui/Form.h"

class CommandButton;
class ComboBox;
class DataGrid;
class DateBox;
class Frame3D;
class ProgressBar;
class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class TabStrip;
class TextBox;

class Kokyaku : public Form {
    Q_OBJECT
public:
    Kokyaku();

    void FormInit();
    void Clear顧客一覧();
    void Read顧客一覧();
    void Delete顧客削除();
    void OnOff顧客リスト(bool on);
    void SetComb顧客();
    void SetFocusTargetLine顧客リスト(const QString& name);

    // The detail panel.
    void Read顧客詳細();
    // False when the save failed (reported; the panel keeps its contents).
    bool Entry顧客詳細();
    void 顧客詳細クリア(bool withName);

    // The printouts.
    void Prn顧客一覧(bool preview);
    void Prn顧客詳細(bool preview);
    void ExecTackPrn(bool preview);

    ComboBox *cmb顧客区分選択, *Cmb表示順;
    TextBox* txt顧客数;
    DataGrid* Grid顧客一覧;
    ProgressBar* PBar;
    Frame3D *Cn顧客詳細, *Cn印刷選択, *Cn登録日;
    TabStrip* SSTab1;
    TextBox *txt顧客名, *txtふりがな, *txt電話番号, *txtFAX, *txt郵便番号, *txt住所1, *txt住所2, *txtMail;
    TextBox *txt締日, *txt支払日, *txt請求先名, *txt印刷名;
    ComboBox *cmb敬称, *cmb顧客区分, *cmb税区分, *cmb税端数, *cmb税処理, *cmb売上区分, *cmb支払月;
    QCheckBox* chkクイック読込;
    DateBox* dt登録日;
    QPlainTextEdit* txt備考;
    QRadioButton* opt印刷種類1[6];

    void cmd読込_Click() { Read顧客一覧(); }
    void cmd顧客参照_Click();
    void cmd削除_Click() { Delete顧客削除(); }
    void cmd印刷_Click();
    void cmd詳細_Click();
    void cmdクリア_Key();
    void cmd全選択_Click() { OnOff顧客リスト(true); }
    void cmd全解除_Click() { OnOff顧客リスト(false); }
    void cmdHint_Click();
    void cmd登録_Click();
    void cmd詳細閉じる_Click();
    void cmd請求先_Click();
    void cmd郵便番号_Click();
    void cmd印刷開始_Click();
    void cmd選択閉じる_Click();
    void cmdオプション_Click();
    void keyF5();
    void keyEsc();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildPanel();
    void buildPrintPanel();
    void rebind();
    void setListControls(bool enabled);
    void registerCode(ComboBox* box, const QString& kind);
    void txt郵便番号_LostFocus();
    PartyDetail gather() const;
    void show(const PartyDetail& p);
    PartyDetail cleared() const;
};

// The label start-cell picker: twelve cells as the sheet, a click picks the
// cell on which the next label print begins (TackStartPos).
class TackForm9146 : public Form {
    Q_OBJECT
public:
    TackForm9146();
    void tacks_Click(int k);
    QWidget* tacks[12];

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void paint(int selected);
};
