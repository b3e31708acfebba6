#pragma once
// The customer and supplier lookup window: a kana pad, four search boxes and
// a two-column grid of 名称 and 住所1. The two windows differ in places,
// sizes, labels, their table and in when the grid is cleared.
#include "finders/common/LookupForm.h"
#include "finders/common/Searches.h"
#include "platform/db/Database.h"

#include <QString>

class CommandButton;
class DataGrid;
class Frame3D;
class TextBox;

struct PartyLookupDesc {
    QString formName;          // "FrmKokyakuST"
    QString caption;           // "顧客参照"
    QString table;             // "顧客マスタ"
    int width = 0, height = 0;  // client area, twips
    bool inTaskbar = false;
    bool clearOnLoad = false;          // clears boxes and grid at load
    bool clearGridBeforeSearch = false;  // the text search empties the grid first
    Twips gridFrame, grid, msgFrame, padFrame, buttonFrame;
    const char16_t* searchButtonName = nullptr;  // "cmd顧客参照"
    Twips phoneFrame, phoneBox, kanaFrame, kanaBox, nameFrame, nameBox, addrFrame, addrBox;
    QString nameBoxName, nameLabel, addrLabel;
    Twips clearButton;
    bool clearIsPicture = false;
    int nameColumnWidth = 2400, addrColumnWidth = 3600;
};

class PartyLookupWindow : public LookupForm {
    Q_OBJECT
public:
    // chosen receives the name chosen; it is left alone when the window closes
    // without a choice.
    PartyLookupWindow(const PartyLookupDesc& def, ServerModule& module, const QString& dataFile, bool twoPhones,
                      Value* chosen);

    // The kana-row search with a pad caption.
    void ReadSansyo(const QString& caption);
    // The text search over the four boxes.
    void ExecSearch();
    // Empties the grid (no rows at all) and, when boxes, the four boxes.
    void ClearLookup(bool boxes);
    // Takes the current row's 名称 ("" when there is none) and unloads.
    void Choose();

protected:
    void Form_Unload() override;
    void AfterShow() override;

private:
    void fill(const std::function<std::vector<PartyRow>()>& search);
    PartyLookupDesc desc_;
    bool twoPhones_;
    Value* chosen_;
    Workspace ws_;
    QString openError_;
    DataGrid* grid_ = nullptr;
    Frame3D* msg_ = nullptr;
    TextBox* phone_ = nullptr;
    TextBox* kana_ = nullptr;
    TextBox* name_ = nullptr;
    TextBox* addr_ = nullptr;
};
