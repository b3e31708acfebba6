// CustFinder: the customer lookup component, class ClsKokyakuST.
#include "finders/common/PartyLookup.h"
#include "platform/com/ComServer.h"

using namespace Qt::StringLiterals;

namespace {

// The library's state for the run: the inputs of the current lookup and the
// name chosen in its window.
struct LookupStateRec {
    Value DataFile = Value::empty();
    Value DataMode = Value::empty();
    Value ChosenName = Value::empty();
};
LookupStateRec LookupState;

PartyLookupSpec windowSpec() {
    PartyLookupSpec s;
    s.formName = u"FrmKokyakuST"_s;
    s.caption = u"顧客参照"_s;
    s.table = u"顧客マスタ"_s;
    s.width = 9135;
    s.height = 7125;
    s.inTaskbar = false;
    s.gridFrame = QRect(2520, 180, 6435, 5655);
    s.grid = QRect(60, 75, 6300, 5505);
    s.msgFrame = QRect(4080, 2010, 2160, 435);
    s.padFrame = QRect(180, 180, 2235, 4395);
    s.buttonFrame = QRect(180, 4620, 2235, 1215);
    s.searchButtonName = u"cmd顧客参照"_s;
    s.phoneFrame = QRect(180, 5880, 3420, 495);
    s.phoneBox = QRect(1140, 75, 2190, 345);
    s.kanaFrame = QRect(180, 6420, 3420, 495);
    s.kanaBox = QRect(1140, 75, 2190, 345);
    s.nameFrame = QRect(3660, 5880, 4500, 495);
    s.nameBox = QRect(990, 75, 3420, 345);
    s.nameBoxName = u"txt顧客名"_s;
    s.nameLabel = u"顧客名"_s;
    s.addrFrame = QRect(3660, 6420, 4500, 495);
    s.addrBox = QRect(990, 75, 3420, 345);
    s.addrLabel = u"住 　所"_s;
    s.clearButton = QRect(8220, 5880, 735, 1035);
    s.nameColumnWidth = 2600;
    s.addrColumnWidth = 3300;
    return s;
}

// DataMode 1 asks for the two-column phone search; a number or a text
// holding one compares as a number, as the original variant comparison does.
bool isMode1(const Value& v) {
    if (v.isNumber()) return v.toDouble() == 1.0;
    if (v.isText()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok && d == 1.0;
    }
    return false;
}

class ClsKokyakuST : public ComObjectBase {
public:
    explicit ClsKokyakuST(ServerModule& m) : ComObjectBase(m) {
        addProperty(u"pc顧客名"_s, &pc顧客名);
        addProperty(u"pcDataFile"_s, &pcDataFile);
        addProperty(u"pcDataMode"_s, &pcDataMode);
        addMethod(u"FormShow"_s, [this] { FormShow(); return Value::empty(); });
        addMethod(u"SetRetVal"_s, [this] {
            pc顧客名 = LookupState.ChosenName;
            return Value::empty();
        });
    }

private:
    void FormShow() {
        LookupState.DataFile = pcDataFile;
        LookupState.DataMode = pcDataMode;
        LookupState.ChosenName = Value::empty();
        LookupForm::ShowModal(new PartyLookupWindow(windowSpec(), module(), LookupState.DataFile.toString(),
                                                    isMode1(LookupState.DataMode), &LookupState.ChosenName));
    }
    Value pc顧客名, pcDataFile, pcDataMode;
};

ServerModule g_module(ComClassInfo{u"CustFinder"_s, u"ClsKokyakuST"_s,
                                   QUuid::fromString(u"{894DF931-723E-4C5B-B323-AE92B2D0F2D1}"_s),
                                   QUuid::fromString(u"{E5D42BDB-2E02-4B6D-8D85-FCE399CC4F8A}"_s),
                                   QUuid::fromString(u"{E1D13AD7-086B-449C-AA9F-0E4573AE61EC}"_s)},
                      [](ServerModule& m) -> ComObjectBase* { return new ClsKokyakuST(m); });

}  // namespace

VKT_COM_SERVER(g_module)
