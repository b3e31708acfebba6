// Reading, saving, deleting and restoring a slip.
#include "app/sales/Uden.h"

void Uden::Read売上伝票() {
    // No slip is saved under any number yet: the empty slip under the number shown.
    Clear売上伝票(false);
}

void Uden::Read見積転記() {}

void Uden::Restore売上伝票() {}

void Uden::Exec登録Choice(int) {}

void Uden::Delete売上伝票() {}
