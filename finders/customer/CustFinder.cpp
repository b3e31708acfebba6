// CustFinder: the customer lookup component, class ClsKokyakuST.
#include "finders/common/PartyLookup.h"
#include "finders/LookupClasses.h"
#include "platform/com/ComServer.h"

using namespace Qt::StringLiterals;

namespace {

// The library's state for the run: the inputs of the current lookup and the
// name chosen in its window.
struct LookupStateRec {
    // Empty until FormShow copies the properties in.
    Value DataFile = Value::empty();
    Value DataMode = Value::empty();
    Value ChosenName = Value::empty();
};
// Shared by every ClsKokyakuST object in the library. FormShow overwrites it and SetRetVal reads
// it, so SetRetVal reports the last lookup shown by any object.
LookupStateRec LookupState;

// All sizes are in twips. clearOnLoad and clearGridBeforeSearch stay false, so the text search
// keeps old rows in the grid until its results arrive.
PartyLookupDesc windowDesc() {
    PartyLookupDesc s;
    s.formName = u"FrmKokyakuST"_s;
    s.caption = u"顧客参照"_s;
    s.table = u"顧客マスタ"_s;
    s.width = 9135;
    s.height = 7125;
    s.inTaskbar = false;
    s.gridFrame = {2520, 180, 6435, 5655};
    s.grid = {60, 75, 6300, 5505};
    s.msgFrame = {4080, 2010, 2160, 435};
    s.padFrame = {180, 180, 2235, 4395};
    s.buttonFrame = {180, 4620, 2235, 1215};
    s.searchButtonName = u"cmd顧客参照";
    s.phoneFrame = {180, 5880, 3420, 495};
    s.phoneBox = {1140, 75, 2190, 345};
    s.kanaFrame = {180, 6420, 3420, 495};
    s.kanaBox = {1140, 75, 2190, 345};
    s.nameFrame = {3660, 5880, 4500, 495};
    s.nameBox = {990, 75, 3420, 345};
    s.nameBoxName = u"txt顧客名"_s;
    s.nameLabel = u"顧客名"_s;
    s.addrFrame = {3660, 6420, 4500, 495};
    s.addrBox = {990, 75, 3420, 345};
    s.addrLabel = u"住 　所"_s;
    s.clearButton = {8220, 5880, 735, 1035};
    s.nameColumnWidth = 2600;
    s.addrColumnWidth = 3300;
    return s;
}

// DataMode 1 asks for the two-column phone search; a number or a text
// holding one compares as a number, as the original variant comparison does.
bool isMode1(const Value& v) {
    // For example, the text " 1 " trims and parses to 1, giving true, and "1.0" is also true;
    // "abc", an empty value and a Bool give false.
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
            // After a close without a choice this copies the Value::empty() that FormShow put in
            // place.
            pc顧客名 = LookupState.ChosenName;
            return Value::empty();
        });
    }

private:
    void FormShow() {
        LookupState.DataFile = pcDataFile;
        LookupState.DataMode = pcDataMode;
        // Reset so that a window closed without a choice does not report the previous lookup's
        // name.
        LookupState.ChosenName = Value::empty();
        // The window receives a pointer into LookupState, so Choose writes straight into
        // ChosenName.
        LookupForm::ShowModal(new PartyLookupWindow(windowDesc(), module(), LookupState.DataFile.toString(),
                                                    isMode1(LookupState.DataMode), &LookupState.ChosenName));
    }
    Value pc顧客名, pcDataFile, pcDataMode;
};

ServerModule g_module(ComClassInfo{CustomerLookupClass.library, CustomerLookupClass.className, CustomerLookupClass.clsid,
                                   CustomerLookupClass.iid, CustomerLookupClass.typeLib},
                      [](ServerModule& m) -> ComObjectBase* { return new ClsKokyakuST(m); });

}  // namespace

VKT_COM_SERVER(g_module)
