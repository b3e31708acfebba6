// YubinFinder: the postal-code component 郵便番号辞書Class, standing in for
// the outside component the address screens call. It searches the postal
// dictionary by code prefix and by part of the address and hands back the
// code and address the user picked.
#include "finders/common/LookupForm.h"
#include "finders/common/Searches.h"
#include "finders/LookupClasses.h"
#include "platform/com/ComServer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

// Raw 番号 and 住所 of a listed row; the grid shows the code through FormatPostalCode, while this
// keeps it unformatted for the caller.
struct Choice {
    QString code;
    QString address;
};

constexpr GridColumn kYubinColumns[] = {
    {.caption = u"郵便番号", .widthTwips = 1300, .align = GridAlign::Centre},
    {.caption = u"住所", .widthTwips = 6900},
};

class Frm郵便番号検索 : public LookupForm {
public:
    Frm郵便番号検索(ServerModule& module, const Database& dictionary, Choice* choice)
        : LookupForm(u"Frm郵便番号検索"_s, module), db_(dictionary), choice_(choice) {
        SetupWindow(u"郵便番号検索"_s, 9000, 6600, false, false);
        setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));
        Frame3D* all = MakeFrame(this, u"ImFrame3D1"_s, {0, 0, 9000, 6600});
        Frame3D* boxes = MakeFrame(all, u"SearchFrame"_s, {120, 120, 5400, 1035});
        MakeLabel(boxes, u"lbl郵便番号"_s, u"郵便番号"_s, {120, 90, 1050, 345});
        code_ = Place<TextBox>(boxes, u"txt郵便番号"_s, {1200, 90, 1500, 345});
        code_->SetMaxChars(10);
        MakeLabel(boxes, u"lbl住所"_s, u"住　　所"_s, {120, 570, 1050, 345});
        addr_ = Place<TextBox>(boxes, u"txt住所"_s, {1200, 570, 4080, 345});
        addr_->SetMaxChars(100);
        // Enter in either box runs the same search as F5.
        connect(code_, &TextBox::enterPressed, this, [this] { Search(); });
        connect(addr_, &TextBox::enterPressed, this, [this] { Search(); });
        static const FormButton<Frm郵便番号検索> kButtons[] = {
            {Qt::Key_F5, u"cmd検索", u"検索", &Frm郵便番号検索::Search, {60, 60, 1020, 660}},
            {Qt::Key_F10, u"cmd選択", u"選択", &Frm郵便番号検索::Choose, {1110, 60, 1020, 660}},
            {Qt::Key_Escape, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {2160, 60, 1020, 660}},
        };
        Frame3D* buttons = MakeFrame(all, u"ButtonFrame"_s, {5640, 120, 3240, 1035});
        SetButtons(buttons, kButtons);
        MakeKeyLegend(MakeFrame(buttons, u"Legend"_s, {60, 750, 3120, 225}), u"F5 F10 ESC",
                      {u"cmd検索", u"cmd選択", u"cmd閉じる"});
        Frame3D* gridFrame = MakeFrame(all, u"GridFrame"_s, {120, 1260, 8760, 4860});
        grid_ = Place<DataGrid>(gridFrame, u"Grid郵便番号"_s, {60, 60, 8640, 4740});
        grid_->SetColumns(kYubinColumns);
        // Activating a grid row chooses it, the same as F10.
        connect(grid_, &DataGrid::RowActivated, this, [this](int) { Choose(); });

        count_ = MakeLabel(all, u"lbl件数"_s, QString(), {120, 6180, 8760, 300});
        code_->setFocus();
    }

    // Every filled box must match: the code as a prefix of 番号, the address
    // text anywhere in the joined address.
    void Search() {
        std::vector<std::vector<Value>> rows;
        // stored_ is emptied before the query so that, if the query fails, it matches the emptied
        // grid and Choose finds no row to return.
        stored_.clear();
        try {
            const PostalResult r = PostalSearch(db_, code_->text(), addr_->text());
            for (const PostalRow& p : r.rows) {
                rows.push_back({Value(FormatPostalCode(p.番号)), Value(p.住所)});
                // stored_ is filled in the same order as rows, so grid row i and stored_[i]
                // describe the same entry.
                stored_.push_back({p.番号, p.住所});
            }
            // When the search reports more rows than it returned, the text shows PostalMaxRows in
            // both places; otherwise it shows the number of rows actually listed.
            count_->setText(r.more ? u"%1 件以上あります。先頭の %1 件を表示しています。"_s.arg(PostalMaxRows)
                                   : u"%1 件"_s.arg(r.rows.size()));
        } catch (const DbError& e) {
            count_->setText(QString());
            grid_->SetRows({});
            ShowError(u"検索できませんでした。\n%1"_s.arg(e.message()));
            return;
        }
        grid_->SetRows(std::move(rows));
        // Focus moves to the list only when something was found, so after an empty search the user
        // stays in the search boxes.
        if (grid_->RowCount()) grid_->setFocus();
    }

    void Choose() {
        const int row = grid_->CurrentRow();
        // The bounds check keeps a row outside stored_ from being read; with no valid row *choice_
        // stays as ShowDialog created it, an empty Choice.
        if (row >= 0 && row < int(stored_.size())) *choice_ = Choice{stored_[size_t(row)].code, stored_[size_t(row)].address};
        Unload();
    }

private:
    Database db_;
    // Points at the Choice on ShowDialog's stack, which ShowDialog reads after ShowModal returns.
    Choice* choice_;
    std::vector<Choice> stored_;
    TextBox* code_ = nullptr;
    TextBox* addr_ = nullptr;
    DataGrid* grid_ = nullptr;
    QLabel* count_ = nullptr;
};

class 郵便番号辞書Class : public ComObjectBase {
public:
    explicit 郵便番号辞書Class(ServerModule& m) : ComObjectBase(m) {
        addProperty(u"DataFile"_s, &DataFile);
        addProperty(u"YubinFile"_s, &YubinFile);
        addMethod(u"Prepare"_s, [this] { Prepare(); return Value::empty(); });
        addMethod(u"ShowDialog"_s, [this] { return ShowDialog(); });
        addProperty(u"Ret郵便番号"_s, &Ret郵便番号, PropType::Variant, true);
        addProperty(u"Ret住所"_s, &Ret住所, PropType::Variant, true);
    }

private:
    // Opens the dictionary read-only; DataFile is accepted and not needed.
    void Prepare() {
        // prepared_ is set even when opening fails, so ShowDialog does not retry: the same
        // openError_ is shown on every later call until Prepare is called again.
        prepared_ = true;
        openError_ = OpenLookupFile(ws_, YubinFile.toString(), true, u"郵便番号辞書"_s);
        // An opened file is still refused when it has no 郵便番号 table, so the search window never
        // opens on a file that lacks it.
        if (openError_.isEmpty() && !ws_.data().hasTable(u"郵便番号"_s))
            openError_ = u"郵便番号辞書「%1」に郵便番号の表がありません"_s.arg(YubinFile.toString());
    }

    // Shows the search window; true when the user picked a row.
    Value ShowDialog() {
        // Both results are reset first, so a failed open or a window closed without a choice
        // leaves them as empty text.
        Ret郵便番号 = Value(QString());
        Ret住所 = Value(QString());
        if (!prepared_) Prepare();
        if (!openError_.isEmpty()) {
            MessageBox::Show(MessageBox::Desc{openError_, u"郵便番号検索"_s, MessageBox::Icon::Exclamation,
                                              MessageBox::Buttons::Ok, 0});
            return Value(false);
        }
        Choice choice;
        LookupForm::ShowModal(new Frm郵便番号検索(module(), ws_.data(), &choice));
        Ret郵便番号 = Value(choice.code);
        Ret住所 = Value(choice.address);
        // An empty code means no row was chosen; the method then returns false with both results
        // empty.
        return Value(!choice.code.isEmpty());
    }

    Value DataFile, YubinFile, Ret郵便番号, Ret住所;
    Workspace ws_;
    bool prepared_ = false;
    QString openError_;
};

// Registers the class information and a factory that makes a new 郵便番号辞書Class for each instance.
ServerModule g_module(ComClassInfo{PostalLookupClass.library, PostalLookupClass.className, PostalLookupClass.clsid,
                                   PostalLookupClass.iid, PostalLookupClass.typeLib},
                      [](ServerModule& m) -> ComObjectBase* { return new 郵便番号辞書Class(m); });

}  // namespace

VKT_COM_SERVER(g_module)
