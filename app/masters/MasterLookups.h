#pragma once
// The lookup components as the master screens call them: each returns the
// chosen name, or none when nothing was chosen. A component that cannot be
// created or fails is reported (ShowMsg) and gives none. The lookups open
// their own connection on the data file; no transaction is held meanwhile.
#include <QString>
#include <optional>

class QWidget;

std::optional<QString> LookupProduct(QWidget* caller);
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
