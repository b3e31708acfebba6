#pragma once
// The conversion tab of the maintenance screen: the product list, the path of
// the earlier product's database, and the read button that runs the product's
// driver; after a run from a sales product the balances are recalculated on
// request.
#include <QWidget>

class ComboBox;
class CommandButton;
class QLabel;
class TextBox;
struct HosyuContext;

class HosyuConversionTab : public QWidget {
    Q_OBJECT
public:
    HosyuConversionTab(QWidget* parent, HosyuContext& ctx);
    // The start state: the six products with "VKT Pro" shown, and its
    // proposed location.
    void FormInit();

    QLabel* lblコンバート2;
    ComboBox* cmbアプリ名;
    TextBox* txtSrcPath;
    CommandButton* cmdCnv参照;
    CommandButton* cmdCnv読込;

private:
    void cmbアプリ名_LostFocus();
    void cmdCnv参照_Click();
    void cmdCnv読込_Click();
    void recalculateCustomers();
    HosyuContext& ctx_;
};
