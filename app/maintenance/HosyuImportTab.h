#pragma once
// The tab "データインポート": customers or products taken from a text file or
// an Excel range. Two panels share one place: the parameters, and after a
// read the mapping, where cells of the source grid are dragged onto the
// columns of the master, and the import. The work is the widget-free
// routines of Import.h; the tab gathers, shows and tells.
#include <QWidget>

struct HosyuContext;
struct ImportKindDesc;
class ComboBox;
class CommandButton;
class DataGrid;
class Frame3D;
class ProgressBar;
class QLabel;
class QRadioButton;
class QStackedWidget;
class TextBox;

class HosyuImportTab : public QWidget {
    Q_OBJECT
public:
    HosyuImportTab(QWidget* parent, HosyuContext& ctx);

    // The tab's part of the screen's set-up: the parameter panel shown, the
    // lists refilled, 上書き chosen; file name and sheet name keep their texts.
    void FormInit();
    // The mapping panel in place of the parameters, captioned with the kind.
    void FormInit2();
    // Empties the file name and the format; the rest keeps its values.
    void Clearデータインポート();
    void cmdインポート元参照_Click();
    void cmd形式読取_Click();
    void cmdクリア_Click();
    void ReadTxtFile();
    void ReadExcelFile();
    void cmdインポート実行_Click();
    void ExecInp顧客();
    void ExecInp商品();

    QStackedWidget* panels;
    QWidget *Cnデータインポート1, *Cnデータインポート2;
    ComboBox* cmbデータ形式;
    TextBox* txtインポートファイル名;
    CommandButton* cmdインポート元参照;
    ComboBox* cmb情報種別;
    Frame3D* Cnエクセル条件;
    QLabel *lblシート名, *lbl開始, *lbl終了;
    TextBox* txtシート名;
    ComboBox *cmb開始行, *cmb開始列, *cmb終了行, *cmb終了列;
    QRadioButton *OptMode1, *OptMode2;
    CommandButton *cmd形式読取, *cmdクリア;

    QLabel *lblテーブル, *Lblインポート元;
    DataGrid *GridInp, *Gridマスタテーブル;
    ProgressBar* CSMeter1;
    QLabel* LblInpMag1;
    CommandButton *cmdインポート実行, *CSCmdBtn1;

private:
    void cmbデータ形式_Click();
    // A cell of GridInp dropped on the mapping grid: its value into row 1 and
    // its column's number into row 2 of the mapping grid's current column.
    void Gridマスタテーブル_DragDrop(DataGrid* source, int row, int col);
    // The grids over TextInp and the mapping table, as the work file holds them now.
    void rebindSource();
    void rebindMap();
    void execInp(const ImportKindDesc& kind);
    HosyuContext& ctx_;
};
