#include "app/shell/Hint.h"

#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "app/base/SharedState.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/Units.h"

#include <QLabel>
#include <QPlainTextEdit>

VKT_REGISTER_FORM(Hint);

namespace {
constexpr quint32 kGrey = 0x00CDD1D1;
constexpr quint32 kEditing = 0x008080FF;
constexpr quint32 kNoteBack = 0x00C7FEF5;

QLabel* keyLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    SetBackColor(l, kGrey);
    return l;
}

// A database failure is told to the user; nothing is reported as done.
void reportFailure(const DbError& e) {
    ShowMsg(Msg::その他注意, QStringLiteral("ヒントを保存できませんでした。\n") + e.message());
}
}  // namespace

void ShowHint(const QWidget* caller, const QString& ctlName) {
    if (caller) {
        const QWidget* w = caller->window();
        HintContext.HintFormName = w->objectName();
        HintContext.HintFormTitle = w->windowTitle();
    }
    HintContext.HintCtlName = ctlName;
    ShowForm(QStringLiteral("Hint"));
}

Hint::Hint() : Form(QStringLiteral("Hint")) {
    setWindowTitle(QStringLiteral("ヒント        "));
    SetClientSizeTwips(7230, 5040);
    SetFormBackColor(kGrey);

    const struct { CommandButton** b; const char* name; const char* caption; } buttons[] = {
        {&cmd編集, "cmd編集", "編集"}, {&cmd登録, "cmd登録", "登録"}, {&cmd削除, "cmd削除", "削除"},
        {&cmdクリア, "cmdクリア", "クリア"}, {&cmd閉じる, "cmd閉じる", "閉じる"},
    };
    int left = 120;
    for (const auto& b : buttons) {
        *b.b = new CommandButton(QString::fromUtf8(b.name), QString::fromUtf8(b.caption), this);
        (*b.b)->SetBackColor(kGrey);
        PlaceTwips(*b.b, left, 180, 840, 600);
        left += 870;
    }

    auto* keys = new Frame3D(this, QStringLiteral("fraKeys"));
    PlaceTwips(keys, 4560, 60, 2550, 840);
    lblFormTitle = keyLabel(keys, QStringLiteral("lblFormTitle"));
    PlaceTwips(lblFormTitle, 60, 60, 2430, 330);
    lblFormName = keyLabel(keys, QStringLiteral("lblFormName"));
    PlaceTwips(lblFormName, 60, 435, 1200, 330);
    lblCtlName = keyLabel(keys, QStringLiteral("lblCtlName"));
    PlaceTwips(lblCtlName, 1290, 435, 1200, 330);

    txtContents = new QPlainTextEdit(this);
    txtContents->setObjectName(QStringLiteral("txtContents"));
    txtContents->setReadOnly(true);
    SetBackColor(txtContents, kNoteBack);
    txtContents->setFont(UiFont(QStringLiteral("ＭＳ ゴシック"), 11));
    PlaceTwips(txtContents, 120, 1020, 6990, 3900);

    connect(cmd登録, &QPushButton::clicked, this, &Hint::cmd登録_Click);
    connect(cmd削除, &QPushButton::clicked, this, &Hint::cmd削除_Click);
    connect(cmdクリア, &QPushButton::clicked, txtContents, &QPlainTextEdit::clear);
    connect(cmd編集, &QPushButton::clicked, this, &Hint::cmd編集_Click);
    connect(cmd閉じる, &QPushButton::clicked, this, &Hint::Unload);
}

void Hint::Form_Load() {
    lblFormName->setText(HintContext.HintFormName);
    lblFormTitle->setText(HintContext.HintFormTitle);
    lblCtlName->setText(HintContext.HintCtlName);
    ReadHint();
    show();
    txtContents->setFocus();
}

bool Hint::haveKeys() const { return !lblFormName->text().isEmpty() && !lblCtlName->text().isEmpty(); }

void Hint::ReadHint() {
    if (!haveKeys()) return;
    try {
        Recordset rs = DataEnv.WorkDB.openRecordset(
            QStringLiteral("select * from ZohHint where FormName = ? and CtlName = ?"),
            {lblFormName->text(), lblCtlName->text()});
        if (!rs.eof()) txtContents->setPlainText(rs.value(QStringLiteral("Contents")).toString());
    } catch (const DbError&) {
        // No hint table: the box stays empty.
    }
}

bool Hint::EntryHint() {
    if (!haveKeys()) return false;
    try {
        // The old note goes and the new one comes in one step: a failure
        // keeps the old note.
        Transaction t(DataEnv.Ws);
        const Params key{lblFormName->text(), lblCtlName->text()};
        DataEnv.WorkDB.execute(QStringLiteral("delete from ZohHint where FormName = ? and CtlName = ?"), key);
        DataEnv.WorkDB.execute(
            QStringLiteral("insert into ZohHint (FormName, CtlName, FormTitle, Contents) values (?, ?, ?, ?)"),
            {lblFormName->text(), lblCtlName->text(), lblFormTitle->text(), txtContents->toPlainText()});
        t.commit();
        return true;
    } catch (const DbError& e) {
        reportFailure(e);
        return false;
    }
}

bool Hint::Deleteヒント() {
    if (!haveKeys()) return false;
    int removed = 0;
    try {
        removed = DataEnv.WorkDB.execute(QStringLiteral("delete from ZohHint where FormName = ? and CtlName = ?"),
                                         {lblFormName->text(), lblCtlName->text()});
    } catch (const DbError& e) {
        reportFailure(e);
        return false;
    }
    txtContents->clear();
    return removed > 0;
}

void Hint::cmd登録_Click() {
    if (!ShowMsg(Msg::登録確認, QStringLiteral("ヒント"))) return;
    if (EntryHint()) ShowMsg(Msg::登録完了, QStringLiteral("ヒント"));
}

void Hint::cmd削除_Click() {
    if (!ShowMsg(Msg::削除確認, QStringLiteral("ヒント"))) return;
    if (Deleteヒント()) ShowMsg(Msg::削除完了, QStringLiteral("ヒント"));
}

void Hint::cmd編集_Click() {
    if (cmd編集->BackColor() == kGrey) {
        txtContents->setReadOnly(false);
        cmd編集->SetBackColor(kEditing);
    } else {
        txtContents->setReadOnly(true);
        cmd編集->SetBackColor(kGrey);
    }
    txtContents->setFocus();
}

namespace {
const SharedStateReset hintReset([] { HintContext = HintContextRec(); });
}  // namespace
