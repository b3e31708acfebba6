#pragma once
// The lookup components as the master screens call them: each returns the
// chosen name, or none when nothing was chosen. A component that cannot be
// created or fails is reported (ShowMsg) and gives none. The lookups open
// their own connection on the data file; no transaction is held meanwhile.
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

std::optional<QString> LookupProduct(QWidget* caller);

// What the product lookup handed back: the names marked in a multiple
// selection (a name holding "," whole, in the window's order; none when
// nothing was marked), or the one product chosen with its columns (商品名
// empty when nothing was chosen). The window may have been switched between
// the two.
struct ProductPick {
    bool multiple = false;
    QStringList names;
    QString 商品名;
    Value 商品区分, 単位, 単価, 仕入単価;
    bool 売上非課税 = false, 仕入非課税 = false;
};
// The lookup opened in multiple or single selection, prices with decimals or
// whole; none when the component failed (reported).
std::optional<ProductPick> PickProducts(QWidget* caller, bool multiple, bool decimals);
std::optional<QString> LookupCustomer(QWidget* caller);
std::optional<QString> LookupSupplier(QWidget* caller);
// The memo phrase picker (it refills its work table on its own connection).
std::optional<QString> LookupMemo(QWidget* caller);

struct PostalChoice {
    QString 郵便番号, 住所;
};
// The postal dictionary's dialog. A missing dictionary file is told with the
// "郵便番号辞書" notice; a dialog closed without a choice gives none.
std::optional<PostalChoice> LookupPostal(QWidget* caller);
