/*
 * Checks a slip's partner name box on leaving. A text too long for `limit` is first looked up in
 * the side's master and kept whole when it names a partner; any other text is held to the limit by
 * ChkTextLength.
 */
#include "app/lines/PartyName.h"

#include "app/base/DbFailure.h"
#include "app/core/party.h"
#include "app/shell/ControlHelpers.h"
#include "platform/ui/ComboBox.h"

using namespace Qt::StringLiterals;

bool ChkPartyName(ComboBox* box, const PartySide& side, int limit) {
    const QString name = box->Text();
    // Two bytes a character, as ChkTextLength measures.
    if (qint64(name.size()) * 2 > limit) {
        try {
            if (LoadPartyTerms(side, name)) return true;
        } catch (const DbError& e) {
            ReportDbFailure(e, QString::fromUtf16(side.master) + u"の読み込み"_s);
            return false;
        }
    }
    return ChkTextLength(box, limit);
}
