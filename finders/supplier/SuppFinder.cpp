// SuppFinder: the supplier lookup component, class ClsSiiresakiST.
#include "finders/common/PartyLookup.h"
#include "finders/LookupClasses.h"
#include "platform/com/ComServer.h"

using namespace Qt::StringLiterals;

namespace {

// The library's state for the run.
struct LookupStateRec {
    // Filled by FormShow: DataFile is the file the window opens, and ChosenName receives the pick
    // through the pointer passed to PartyLookupWindow.
    Value DataFile = Value::empty();
    Value ChosenName = Value::empty();
};
LookupStateRec LookupState;

// Describes the window that PartyLookupWindow builds: its names, captions, flags and the positions
// and sizes of the frames, boxes and buttons it places.
PartyLookupDesc windowDesc() {
    PartyLookupDesc s;
    s.formName = u"FrmSiiresakiST"_s;
    s.caption = u"仕入先参照"_s;
    s.table = u"仕入先マスタ"_s;
    s.width = 8310;
    s.height = 7080;
    s.inTaskbar = true;
    s.clearOnLoad = true;
    s.clearGridBeforeSearch = true;
    s.gridFrame = {2640, 180, 5415, 5655};
    s.grid = {60, 75, 5265, 5505};
    s.msgFrame = {4200, 2070, 2160, 435};
    s.padFrame = {240, 180, 2235, 4395};
    s.buttonFrame = {240, 4620, 2235, 1215};
    s.searchButtonName = u"cmd検索";
    s.phoneFrame = {240, 5880, 3000, 495};
    s.phoneBox = {1140, 75, 1770, 345};
    s.kanaFrame = {240, 6420, 3000, 495};
    s.kanaBox = {1140, 75, 1770, 345};
    s.nameFrame = {3300, 5880, 4020, 495};
    s.nameBox = {1170, 75, 2760, 345};
    s.nameBoxName = u"txt仕入先名"_s;
    s.nameLabel = u"仕入先名"_s;
    s.addrFrame = {3300, 6420, 4020, 495};
    s.addrBox = {1170, 75, 2760, 345};
    s.addrLabel = u"住 　 　所"_s;
    s.clearButton = {7380, 5880, 675, 1035};
    s.clearIsPicture = true;
    s.nameColumnWidth = 2200;
    s.addrColumnWidth = 2800;
    return s;
}

class ClsSiiresakiST : public ComObjectBase {
public:
    explicit ClsSiiresakiST(ServerModule& m) : ComObjectBase(m) {
        addProperty(u"pc仕入先名"_s, &pc仕入先名);
        addProperty(u"pcDataFile"_s, &pcDataFile);
        addMethod(u"FormShow"_s, [this] { FormShow(); return Value::empty(); });
        addMethod(u"SetRetVal"_s, [this] {
            // Callers read the pick in two steps: FormShow runs the window, then SetRetVal copies
            // ChosenName into pc仕入先名, which stays empty unless the window stored a pick.
            pc仕入先名 = LookupState.ChosenName;
            return Value::empty();
        });
    }

private:
    void FormShow() {
        LookupState.DataFile = pcDataFile;
        // Cleared before the window opens so SetRetVal never returns a name picked during an
        // earlier FormShow.
        LookupState.ChosenName = Value::empty();
        LookupForm::ShowModal(new PartyLookupWindow(windowDesc(), module(), LookupState.DataFile.toString(), false,
                                                    &LookupState.ChosenName));
    }
    Value pc仕入先名, pcDataFile;
};

// One factory per library; each instance is a new ClsSiiresakiST, but all of them share
// LookupState.
ServerModule g_module(ComClassInfo{SupplierLookupClass.library, SupplierLookupClass.className, SupplierLookupClass.clsid,
                                   SupplierLookupClass.iid, SupplierLookupClass.typeLib},
                      [](ServerModule& m) -> ComObjectBase* { return new ClsSiiresakiST(m); });

}  // namespace

VKT_COM_SERVER(g_module)
