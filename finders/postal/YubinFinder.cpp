// YubinFinder: the postal-code component 郵便番号辞書Class, standing in for
// the outside component the address screens call. It searches the postal
// dictionary by code prefix and by part of the address and hands back the
// code and address the user picked.
#include "finders/common/LookupForm.h"
#include "finders/common/Searches.h"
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
        SetFormBackColor(0x00CDD1D1);
        setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));
        Frame3D* all = frame(this, u"ImFrame3D1"_s, 0, 0, 9000, 6600);

        Frame3D* boxes = frame(all, u"SearchFrame"_s, 120, 120, 5400, 1035);
        label(boxes, u"lbl郵便番号"_s, u"郵便番号"_s, 120, 90, 1050, 345);
        code_ = new TextBox(boxes, u"txt郵便番号"_s);
        PlaceTwips(code_, 1200, 90, 1500, 345);
        code_->SetMaxChars(10);
        label(boxes, u"lbl住所"_s, u"住　　所"_s, 120, 570, 1050, 345);
        addr_ = new TextBox(boxes, u"txt住所"_s);
        PlaceTwips(addr_, 1200, 570, 4080, 345);
        addr_->SetMaxChars(100);
        connect(code_, &TextBox::enterPressed, this, [this] { Search(); });
        connect(addr_, &TextBox::enterPressed, this, [this] { Search(); });

        Frame3D* buttons = frame(all, u"ButtonFrame"_s, 5640, 120, 3240, 1035);
        auto* search = new CommandButton(u"cmd検索"_s, u"検索"_s, buttons);
        PlaceTwips(search, 60, 60, 1020, 660);
        connect(search, &QPushButton::clicked, this, [this] { Search(); });
        auto* choose = new CommandButton(u"cmd選択"_s, u"選択"_s, buttons);
        PlaceTwips(choose, 1110, 60, 1020, 660);
        connect(choose, &QPushButton::clicked, this, [this] { Choose(); });
        auto* close = new CommandButton(u"cmd閉じる"_s, u"閉じる"_s, buttons);
        PlaceTwips(close, 2160, 60, 1020, 660);
        connect(close, &QPushButton::clicked, this, [this] { Unload(); });
        QLabel* legend = label(buttons, u"Label8"_s, u"      F5                F10              ESC"_s, 60, 750, 3120, 225);
        legend->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 9.75));

        Frame3D* gridFrame = frame(all, u"GridFrame"_s, 120, 1260, 8760, 4860);
        grid_ = new DataGrid(gridFrame, u"Grid郵便番号"_s);
        PlaceTwips(grid_, 60, 60, 8640, 4740);
        grid_->SetColumns(kYubinColumns);
        connect(grid_, &DataGrid::RowActivated, this, [this](int) { Choose(); });

        count_ = label(all, u"lbl件数"_s, QString(), 120, 6180, 8760, 300);
        code_->setFocus();
    }

    // Every filled box must match: the code as a prefix of 番号, the address
    // text anywhere in the joined address.
    void Search() {
        std::vector<std::vector<Value>> rows;
        stored_.clear();
        try {
            const PostalResult r = PostalSearch(db_, code_->text(), addr_->text());
            for (const PostalRow& p : r.rows) {
                rows.push_back({Value(FormatPostalCode(p.番号)), Value(p.住所)});
                stored_.push_back({p.番号, p.住所});
            }
            count_->setText(r.more ? u"%1 件以上あります。先頭の %1 件を表示しています。"_s.arg(PostalMaxRows)
                                   : u"%1 件"_s.arg(r.rows.size()));
        } catch (const DbError& e) {
            count_->setText(QString());
            grid_->SetRows({});
            ShowError(u"検索できませんでした。\n%1"_s.arg(e.message()));
            return;
        }
        grid_->SetRows(std::move(rows));
        if (grid_->RowCount()) grid_->setFocus();
    }

    void Choose() {
        const int row = grid_->CurrentRow();
        if (row >= 0 && row < int(stored_.size())) *choice_ = Choice{stored_[size_t(row)].code, stored_[size_t(row)].address};
        Unload();
    }

protected:
    bool Form_KeyDown(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_F5: Search(); return true;
        case Qt::Key_F10: Choose(); return true;
        case Qt::Key_Escape: Unload(); return true;
        default: return false;
        }
    }

private:
    Database db_;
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
        prepared_ = true;
        openError_ = OpenLookupFile(ws_, YubinFile.toString(), true, u"郵便番号辞書"_s);
        if (openError_.isEmpty() && !ws_.data().hasTable(u"郵便番号"_s))
            openError_ = u"郵便番号辞書「%1」に郵便番号の表がありません"_s.arg(YubinFile.toString());
    }

    // Shows the search window; true when the user picked a row.
    Value ShowDialog() {
        Ret郵便番号 = Value(QString());
        Ret住所 = Value(QString());
        if (!prepared_) Prepare();
        if (!openError_.isEmpty()) {
            MessageBox::Show(MessageBox::Spec{openError_, u"郵便番号検索"_s, MessageBox::Icon::Exclamation,
                                              MessageBox::Buttons::Ok, 0});
            return Value(false);
        }
        Choice choice;
        LookupForm::ShowModal(new Frm郵便番号検索(module(), ws_.data(), &choice));
        Ret郵便番号 = Value(choice.code);
        Ret住所 = Value(choice.address);
        return Value(!choice.code.isEmpty());
    }

    Value DataFile, YubinFile, Ret郵便番号, Ret住所;
    Workspace ws_;
    bool prepared_ = false;
    QString openError_;
};

ServerModule g_module(ComClassInfo{u"YubinFinder"_s, u"郵便番号辞書Class"_s,
                                   QUuid::fromString(u"{DEAAE785-9BCE-4B60-B7AE-79608FCF4B24}"_s),
                                   QUuid::fromString(u"{E575DFC4-F689-441D-885A-D66262343B8B}"_s),
                                   QUuid::fromString(u"{DD707F14-40DD-4957-8B3B-4A5CA4A7123B}"_s)},
                      [](ServerModule& m) -> ComObjectBase* { return new 郵便番号辞書Class(m); });

}  // namespace

VKT_COM_SERVER(g_module)
