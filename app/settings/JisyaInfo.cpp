#include "app/settings/JisyaInfo.h"

#include "app/core/postal.h"
#include "app/settings/CompanyInfo.h"
#include "platform/db/Database.h"
#include "app/base/CompanySettings.h"
#include "app/shell/Hint.h"
#include "app/base/Messages.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>

VKT_REGISTER_FORM(JisyaInfo);

namespace {

constexpr quint32 kGrey = 0x00CDD1D1;

struct BoxSpec {
    TextBox* JisyaInfo::*box;
    const char16_t* name;
    const char16_t* label;
    const char16_t* column;
};
const BoxSpec kBoxes[] = {
    {&JisyaInfo::txt自社名, u"txt自社名", u"自　社　名", u"自社名"},
    {&JisyaInfo::txt自社名2, u"txt自社名2", u"自社名2", u"自社名2"},
    {&JisyaInfo::txt郵便番号, u"txt郵便番号", u"郵便番号", u"郵便番号"},
    {&JisyaInfo::txt住所1, u"txt住所1", u"住　　　所", u"住所1"},
    {&JisyaInfo::txt電話番号, u"txt電話番号", u"電話番号", u"電話番号"},
    {&JisyaInfo::txtFAX, u"txtFAX", u"ＦＡＸ", u"fax"},
    {&JisyaInfo::txt取引銀行1, u"txt取引銀行1", u"取引銀行１", u"取引銀行1"},
    {&JisyaInfo::txt取引銀行2, u"txt取引銀行2", u"取引銀行２", u"取引銀行2"},
    {&JisyaInfo::txt取引銀行3, u"txt取引銀行3", u"取引銀行３", u"取引銀行3"},
};

// Reports a save that failed; what was typed stays in the boxes.
void reportFailure(const DbError& e) { ShowMsg(Msg::その他注意, e.message()); }

}  // namespace

JisyaInfo::JisyaInfo() : Form(QStringLiteral("JisyaInfo")) {
    setWindowTitle(QStringLiteral("自社情報"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    SetClientSizeTwips(8400, 6300);
    SetFormBackColor(kGrey);

    SSTab1 = new TabStrip(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    PlaceTwips(SSTab1, 60, 60, 8280, 6180);
    QWidget* page = SSTab1->AddPage(QStringLiteral("自社情報"));
    auto* frame = new Frame3D(page, QStringLiteral("Frame1"));
    PlaceTwips(frame, 60, 60, 8040, 5640);

    int top = 1100;
    for (const BoxSpec& b : kBoxes) {
        auto* label = new QLabel(QString::fromUtf16(b.label), frame);
        label->setObjectName(QStringLiteral("lbl") + QString::fromUtf16(b.name).mid(3));
        PlaceTwips(label, 240, top, 1300, 360);
        auto* box = new TextBox(frame, QString::fromUtf16(b.name));
        QPalette white = box->palette();
        white.setColor(QPalette::Base, Qt::white);
        box->setPalette(white);
        PlaceTwips(box, 1600, top, 6100, 360);
        this->*b.box = box;
        top += 480;
    }
    txt郵便番号->resize(TwipsToPixels(1600), txt郵便番号->height());
    txt電話番号->resize(TwipsToPixels(2600), txt電話番号->height());
    txtFAX->resize(TwipsToPixels(2600), txtFAX->height());

    const struct { CommandButton* JisyaInfo::*button; const char16_t* name; const char16_t* caption; } buttons[] = {
        {&JisyaInfo::cmd戻る, u"cmd戻る", u"戻る"},       {&JisyaInfo::cmdメニュー, u"cmdメニュー", u"ﾒﾆｭｰ"},
        {&JisyaInfo::cmd登録, u"cmd登録", u"登録"},       {&JisyaInfo::cmd削除, u"cmd削除", u"削除"},
        {&JisyaInfo::cmdクリア, u"cmdクリア", u"クリア"}, {&JisyaInfo::cmd閉じる, u"cmd閉じる", u"閉じる"},
    };
    int left = 3000;
    for (const auto& b : buttons) {
        auto* button = new CommandButton(QString::fromUtf16(b.name), QString::fromUtf16(b.caption), frame);
        PlaceTwips(button, left, 120, 800, 800);
        this->*b.button = button;
        left += 820;
    }

    // The boxes first, top to bottom, then the buttons left to right.
    QWidget* previous = nullptr;
    for (const BoxSpec& b : kBoxes) {
        if (previous) setTabOrder(previous, this->*b.box);
        previous = this->*b.box;
    }
    for (const auto& b : buttons) {
        setTabOrder(previous, this->*b.button);
        previous = this->*b.button;
    }

    connect(cmd戻る, &QPushButton::clicked, this, &JisyaInfo::cmd戻る_Click);
    connect(cmdメニュー, &QPushButton::clicked, this, &Form::MenuButton);
    connect(cmd登録, &QPushButton::clicked, this, &JisyaInfo::cmd登録_Click);
    connect(cmd削除, &QPushButton::clicked, this, &JisyaInfo::Delete自社情報);
    connect(cmdクリア, &QPushButton::clicked, this, &JisyaInfo::cmdクリア_Click);
    connect(cmd閉じる, &QPushButton::clicked, this, &JisyaInfo::cmd閉じる_Click);
    connect(SSTab1, &QTabWidget::tabBarDoubleClicked, this, [this](int) { ShowHint(this, QStringLiteral("SSTab1")); });
    txt郵便番号->installEventFilter(this);
    txt取引銀行3->installEventFilter(this);
}

void JisyaInfo::Form_Load() {
    // The boxes hold no more than their columns.
    try {
        for (const BoxSpec& b : kBoxes) (this->*b.box)->SetMaxChars(自社情報TextWidth(QString::fromUtf16(b.column)));
    } catch (const DbError&) {
    }
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != this) {
        QRect r = frameGeometry();
        r.moveCenter(owner->frameGeometry().center());
        move(r.topLeft());
    } else {
        CenterOnScreen();
    }
    Clear自社情報();
    Read自社情報();
}

void JisyaInfo::Clear自社情報() {
    for (const BoxSpec& b : kBoxes) (this->*b.box)->clear();
}

void JisyaInfo::Read自社情報() {
    std::optional<自社情報Fields> f;
    try {
        f = Read自社情報Fields();
    } catch (const DbError&) {
    }
    if (!f) {
        Clear自社情報();
        return;
    }
    txt自社名->setText(f->自社名);
    txt自社名2->setText(f->自社名2);
    txt住所1->setText(f->住所1);
    txt電話番号->setText(f->電話番号);
    txtFAX->setText(f->fax);
    txt郵便番号->setText(f->郵便番号);
    txt取引銀行1->setText(f->取引銀行1);
    txt取引銀行2->setText(f->取引銀行2);
    txt取引銀行3->setText(f->取引銀行3);
}

自社情報Fields JisyaInfo::gather() const {
    自社情報Fields f;
    f.自社名 = txt自社名->text();
    f.自社名2 = txt自社名2->text();
    f.郵便番号 = txt郵便番号->text();
    f.住所1 = txt住所1->text();
    f.電話番号 = txt電話番号->text();
    f.fax = txtFAX->text();
    f.取引銀行1 = txt取引銀行1->text();
    f.取引銀行2 = txt取引銀行2->text();
    f.取引銀行3 = txt取引銀行3->text();
    return f;
}

bool JisyaInfo::Entry自社情報() {
    if (!ShowMsg(Msg::登録確認, QStringLiteral("自社情報"))) return false;
    try {
        Write自社情報Fields(gather());
    } catch (const DbError& e) {
        reportFailure(e);
        return false;
    }
    txt自社名->setFocus();
    return true;
}

bool JisyaInfo::Delete自社情報() {
    if (!ShowMsg(Msg::削除確認, QStringLiteral("自社情報"))) return false;
    try {
        Reset自社情報();
    } catch (const DbError& e) {
        reportFailure(e);
        return false;
    }
    // The shared settings keep what they hold until the next load.
    Clear自社情報();
    ShowMsg(Msg::削除完了, QStringLiteral("自社情報"));
    return true;
}

void JisyaInfo::cmd登録_Click() {
    Entry自社情報();
    // Whatever the answer, the shared settings hold what the table holds.
    try {
        Load自社情報();
    } catch (const DbError&) {
    }
}

void JisyaInfo::cmdクリア_Click() {
    Clear自社情報();
    txt自社名->setFocus();
}

void JisyaInfo::cmd戻る_Click() { BackButton(); }

void JisyaInfo::cmd閉じる_Click() {
    if (LoadedCount() < 2) ShowForm(HomeFormName);
    Unload();
}

void JisyaInfo::txt郵便番号_LostFocus() {
    const QString code = txt郵便番号->text();
    if (code.isEmpty() || !txt住所1->text().isEmpty()) return;
    if (const auto address = Get住所from郵便番号(code)) txt住所1->setText(*address);
}

bool JisyaInfo::Form_KeyDown(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F1: cmd戻る_Click(); return true;
    case Qt::Key_F2: MenuButton(); return true;
    case Qt::Key_F5: cmd登録_Click(); return true;
    case Qt::Key_F6: Delete自社情報(); return true;
    case Qt::Key_F9: cmdクリア_Click(); return true;
    case Qt::Key_Escape: Unload(); return true;
    default: return false;
    }
}

bool JisyaInfo::eventFilter(QObject* o, QEvent* e) {
    if (o == txt取引銀行3 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txt自社名->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (o == txt郵便番号 && e->type() == QEvent::FocusOut) {
        // Only a move to another control of this screen, not to another window.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txt郵便番号_LostFocus();
    }
    return Form::eventFilter(o, e);
}
