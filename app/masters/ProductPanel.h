#pragma once
// The fields of the product detail panel, one product of 商品マスタ: built
// into a screen's frame, emptied, filled from Current商品, gathered into the
// record that Entry商品詳細 writes, the stock value of its quantity and
// cost, and the moves of its two drop-downs' keys. The screen keeps its
// buttons and its own routines around them.
#include "app/masters/ProductMaster.h"

#include <initializer_list>
#include <span>

class ComboBox;
class DataGrid;
class NumberBox;
class QCheckBox;
class QObject;
class QWidget;
class TextBox;

// The most a product's figures may hold, either sign: prices and the stock
// unit cost, quantities, the stock value. The panel's boxes and the stock
// list's grid take typed numbers within them.
inline constexpr double 商品価格上限 = 999999999.99;
inline constexpr double 商品数量上限 = 9999999999.99;
inline constexpr double 商品在庫金額上限 = 999999999999.0;

// Which grid columns and panel boxes show two decimals when the decimals
// setting 売上小数 (sales) or 仕入小数 holds `value`.
struct ProductDecimalsRule {
    bool sales;  // 売上小数, else 仕入小数
    const char16_t* value;
    std::initializer_list<int> columns;
    std::initializer_list<const char16_t*> boxes;
};

struct ProductPanelFields {
    TextBox *txt品名 = nullptr, *txtふりがな = nullptr;
    ComboBox *cmb商品区分 = nullptr, *cmb単位 = nullptr;
    NumberBox *num単価 = nullptr, *num仕入単価 = nullptr, *num売上回数 = nullptr, *num在庫数 = nullptr,
              *num適正在庫数 = nullptr, *num在庫単価 = nullptr, *num在庫金額 = nullptr;
    QCheckBox *chk在庫管理 = nullptr, *chkクイック = nullptr, *chk売上非課税 = nullptr, *chk仕入非課税 = nullptr;

    // Builds the fields into `frame` below its title, left of x = 7000
    // twips; the reading box is named `kanaName`. The two stock boxes
    // recompute 在庫金額 as they change (四捨五入, whatever the setting).
    void Build(QWidget* frame, const QString& kanaName);
    // Empties the texts, unchecks the boxes and blanks the numbers (Null);
    // the name too with withName.
    void Clear(bool withName);
    // After Load商品マスタ for `name`: the product's stored columns when it
    // exists (a Null number as 0), otherwise `name` with empty texts, zero
    // numbers and unchecked boxes.
    void Fill(const QString& name);
    // The fields as the record the save writes; a blank number is Null.
    商品詳細 Gather() const;
    // 在庫金額 = 在庫数 x 在庫単価 rounded half away from zero; nothing when
    // either box is blank.
    void RecalcStock();
    // The drop-downs' keys: Enter or Right from the class to the unit, Left
    // back to the name; Enter or Down from the unit to the selling price, Up
    // back to the class. True when the key moved the focus.
    bool MoveKey(QObject* from, int key) const;
    // The number boxes whose pattern follows the decimals settings, by name.
    NumberBox* Box(const QString& name) const;
    // Applies, in table order, each rule whose setting (as given) equals its
    // value: its columns of `grid` take "standard", its boxes `pattern`. A
    // value no rule lists changes nothing.
    void ApplyDecimals(std::span<const ProductDecimalsRule> rules, const QString& salesSetting,
                       const QString& purchaseSetting, DataGrid* grid, const QString& pattern) const;
};
