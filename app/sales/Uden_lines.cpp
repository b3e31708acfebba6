// The line side of the slip: the line grid over its work table, products in
// lines and the totals. The header calls these; the grid itself is built
// into fra明細.
#include "app/sales/Uden.h"

#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"

void Uden::Setup明細() {}

void Uden::Clear伝票明細() {}

void Uden::Read商品名(const QString&) {}

void Uden::Read売上実績(const QString&) {}

void Uden::Read単位() {}

void Uden::Read商品区分() {}

void Uden::Calc明細() {
    // No lines: the totals are empty.
    for (NumberBox* n : {txt税抜計, txt税計, txt合計, num粗利}) n->SetValue(Value());
}

void Uden::Focus明細(int) { fra明細->setFocus(Qt::TabFocusReason); }

bool Uden::Close商品詳細() { return false; }

void Uden::cmd商品_Click() {}
void Uden::cmdメモ_Click() {}
void Uden::cmd行削除_Click() {}
void Uden::cmd行挿入_Click() {}
void Uden::cmd商品詳細_Click() {}
