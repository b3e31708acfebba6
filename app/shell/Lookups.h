#pragma once
// The lookup components as the screens call them: a new instance per
// lookup, created by class identifier, shown modally and released when the
// call returns. A component that cannot be created or fails is reported
// (ShowMsg) and gives no value, as a window closed without a choice does.
#include <QString>
#include <optional>

// The chosen customer's 名称 (ClsKokyakuST).
std::optional<QString> LookupCustomer();

struct PostalChoice {
    QString 郵便番号, 住所;
};
// The postal dictionary's window (郵便番号辞書Class). A missing dictionary
// file is told with the "郵便番号辞書" notice; an empty code means nothing
// was picked.
std::optional<PostalChoice> LookupPostal();
