/*
 * Builds and drives the recovery window shown after a watched slip save stops part-way. The
 * constructor lays out fixed labels, three buttons, a drawn picture and a read-only hint text.
 * Form_Load fills the message and the details from the shared WatchCenterInfo record. The buttons
 * then act on that record and on the work-file backup: 再表示 sets the re-show flag for the slip's
 * kind and opens its slip window, 中止 clears the backup and the flag, and 閉じる only closes. Sales
 * and receipt saves are told apart by comparing WatchCenterInfo.処理区分 with two fixed kind strings.
 */
#include "app/sales/FrmWatchCenter.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/core/ledger.h"
#include "app/sales/SalesSlip.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStyle>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(FrmWatchCenter);

namespace {

// Colours, 0x00BBGGRR.
constexpr quint32 kBand = 0x008080FF;       // (255, 128, 128)
constexpr quint32 kWarnText = 0x00000040;   // (64, 0, 0)
constexpr quint32 kTitleText = 0x00400000;  // (0, 0, 64)
constexpr quint32 kProcText = 0x00800000;   // (0, 0, 128)
constexpr quint32 kWhite = 0x00FFFFFF;

// These are the only two kinds the window acts on. Any other 処理区分 shows just its name, and 再表示 and
// 中止 do nothing for it.
const QString kSalesKind = u"売上伝票"_s;
const QString kReceiptKind = u"入金伝票"_s;

// The hint explains what the watch does, what each button does and what to check after saving
// again. The button names it quotes must stay in step with the captions set in the constructor.
const QString kHintText = u""
    "【ウォッチセンターとは】\r\n"
    "伝票の登録は、一枚の伝票について多くの処理を順に行います。\r\n"
    "売上伝票であれば、伝票の明細と見出しの書き込み、顧客と商品の登録、\r\n"
    "在庫の増減、売上実績の記録、期間の消費税と残高の計算などです。\r\n"
    "入金伝票であれば、入金の書き込みと残高の計算などです。\r\n"
    "\r\n"
    "これらの処理は一続きで行われ、途中で一つでも欠けると、\r\n"
    "伝票が登録されなかったり、残高が合わなくなったりします。\r\n"
    "停電、ディスクの故障や空き不足、ネットワークの切断などの\r\n"
    "ハードウェアやソフトウェアの障害は、この一続きの処理を\r\n"
    "途中で断ち切ることがあります。\r\n"
    "\r\n"
    "ウォッチセンターは伝票の登録を見張っています。\r\n"
    "処理が最後まで揃わなかったときは、登録を取り消して\r\n"
    "データを登録前の状態に戻し、この画面でお知らせします。\r\n"
    "登録を始める前に、画面の伝票は控えとして保存されています。\r\n"
    "\r\n"
    "【対処方法】\r\n"
    "1. 〔再表示〕を押してください。\r\n"
    "   登録しようとしていた伝票が控えから画面に表示されます。\r\n"
    "   内容を確認し、伝票の〔登録〕ボタンでもう一度登録してください。\r\n"
    "2. 登録をやめる場合は〔中止〕を押してください。\r\n"
    "   登録は取り消されたままとなり、控えは消去されます。\r\n"
    "3. 〔閉じる〕は何も変えずにこの画面を閉じます。\r\n"
    "   控えはそのまま残り、次に同じ種類の伝票を登録すると\r\n"
    "   置き換えられます。\r\n"
    "\r\n"
    "控えのデータは、次に伝票の登録が正常に終わったとき、\r\n"
    "または〔中止〕を押したときに消去されます。\r\n"
    "\r\n"
    "【登録し直した後の確認】\r\n"
    "登録し直した後は、一覧画面で伝票が正しく登録されているか\r\n"
    "確認してください。また、顧客の残高を最後に印刷した請求書と\r\n"
    "照らし合わせ、残高が正しいことを確認してください。\r\n"
    "\r\n"
    "【再表示で何も表示されない場合】\r\n"
    "控えを取る前に障害が起きたことを示しています。\r\n"
    "この場合は何も登録されていませんので、\r\n"
    "伝票をもう一度入力して登録してください。\r\n"
    "\r\n"
    "【もう一度登録しても警告が出る場合】\r\n"
    "データベースファイルが壊れているおそれがあります。\r\n"
    "データのバックアップを取った上で、メンテナンス機能の\r\n"
    "データの最適化を行うか、販売店にファイルの修復を\r\n"
    "ご依頼ください。\r\n"_s;

// A scientist in a white coat holding a flask, drawn once (169 x 247 pixels).
QPixmap scientist() {
    // Coordinates below are pixels of this pixmap; Image1 later scales the whole drawing to its
    // own box.
    QPixmap pm(169, 247);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(250, 250, 250));  // coat
    QPainterPath coat;
    coat.moveTo(40, 240), coat.lineTo(50, 110), coat.lineTo(119, 110), coat.lineTo(129, 240), coat.closeSubpath();
    p.drawPath(coat);
    p.drawLine(84, 115, 84, 240);
    p.setBrush(QColor(255, 220, 185));  // face
    p.drawEllipse(QPoint(84, 70), 30, 34);
    p.setBrush(QColor(90, 90, 90));  // hair
    // Angles are in sixteenths of a degree, so 180 * 16 draws the upper half of the ellipse as
    // hair.
    p.drawChord(QRect(54, 34, 60, 40), 0, 180 * 16);
    p.setBrush(Qt::NoBrush);  // glasses
    p.drawEllipse(QPoint(73, 70), 8, 7), p.drawEllipse(QPoint(95, 70), 8, 7);
    p.drawLine(81, 70, 87, 70);
    p.setBrush(QColor(120, 200, 255, 200));  // flask
    QPainterPath flask;
    flask.moveTo(128, 120), flask.lineTo(128, 145), flask.lineTo(108, 185), flask.lineTo(162, 185),
        flask.lineTo(142, 145), flask.lineTo(142, 120), flask.closeSubpath();
    p.drawPath(flask);
    p.setBrush(QColor(255, 220, 185));  // hand
    p.drawEllipse(QPoint(121, 170), 9, 9);
    p.setBrush(QColor(60, 160, 80));  // bubbles
    p.drawEllipse(QPoint(135, 105), 5, 5), p.drawEllipse(QPoint(142, 92), 4, 4);
    return pm;
}

// Every text label of the window is made here. The background is filled with the given 0x00BBGGRR
// colour and the text is anchored top-left, so multi-line text reads from the corner.
QLabel* label(QWidget* parent, const QString& name, const Twips& r, quint32 fore, quint32 back, double points) {
    QLabel* l = MakeLabel(parent, name, QString(), r);
    l->setAutoFillBackground(true);
    SetBackColor(l, back);
    SetForeColor(l, fore);
    l->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, points));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The message and the details fill their labels line by line.
    SetClassicLinePitch(l);
    return l;
}

}  // namespace

FrmWatchCenter::FrmWatchCenter() : Form(u"FrmWatchCenter"_s) {
    Setup(u"ウォッチセンター"_s, 8640, 8235);
    imContainer3D1 = MakeFrame(this, u"imContainer3D1"_s, {0, 0, 8655, 8235});
    QWidget* f = imContainer3D1;
    // Label1 is only the coloured band across the top; Label2 lies on it and carries the warning
    // title.
    Label1 = label(f, u"Label1"_s, {15, 15, 8595, 495}, kWarnText, kBand, 9);
    Label2 = label(f, u"Label2"_s, {180, 120, 1635, 315}, kWarnText, kBand, 14.25);
    Label2->setText(u"システム警告"_s);
    const QStyle* st = QApplication::style();
    auto button = [&](const QString& name, const QString& caption, const Twips& r, QStyle::StandardPixmap icon) {
        CommandButton* b = MakeButton(f, name, caption, r);
        b->setIcon(st->standardIcon(icon));
        return b;
    };
    cmd閉じる = button(u"cmd閉じる"_s, u"閉じる"_s, {7740, 160, 795, 840}, QStyle::SP_DialogCloseButton);
    LblTitleMsg = label(f, u"LblTitleMsg"_s, {360, 720, 5895, 1275}, kTitleText, kWhite, 12);
    cmd再表示 = button(u"cmd再表示"_s, u"再表示"_s, {7740, 1020, 795, 840}, QStyle::SP_BrowserReload);
    cmdキャンセル = button(u"cmdキャンセル"_s, u"中止"_s, {7740, 1890, 795, 840}, QStyle::SP_DialogCancelButton);
    LblProcName = label(f, u"LblProcName"_s, {600, 2100, 5355, 1575}, kProcText, kWhite, 12);
    // Image1 is a plain label used for its pixmap; setScaledContents fits the drawing to the 1395
    // x 1515 twip box.
    Image1 = MakeLabel(f, u"Image1"_s, QString(), {6240, 2100, 1395, 1515});
    Image1->setPixmap(scientist());
    Image1->setScaledContents(true);
    txtHint = new QPlainTextEdit(f);
    txtHint->setObjectName(u"txtHint"_s);
    PlaceTwips(txtHint, 200, 3840, 8235, 4215);
    txtHint->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 9));
    txtHint->setReadOnly(true);
    txtHint->setPlainText(kHintText);
    connect(cmd閉じる, &QPushButton::clicked, this, &FrmWatchCenter::cmd閉じる_Click);
    connect(cmd再表示, &QPushButton::clicked, this, &FrmWatchCenter::cmd再表示_Click);
    connect(cmdキャンセル, &QPushButton::clicked, this, &FrmWatchCenter::cmdキャンセル_Click);
}

void FrmWatchCenter::ShowRecovery() {
    // LoadForm may return nothing; then no window is shown and the call returns quietly.
    Form* f = LoadForm(u"FrmWatchCenter"_s);
    if (!f) return;
    // Clearing both the minimized and maximized flags before showing makes the window open at its
    // designed size.
    f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    ShowModal(f);
}

QString FrmWatchCenter::TitleMessage() {
    return u"下記の伝票登録中に処理異常が検出されました。\r\n"
           u"伝票を再表示し、確認してください。\r\n"
           u"\r\n"
           u"対処方法やウォッチセンターについて知りたい場合は \r\n"
           u"下の〔ヒント〕を参照してください。\r\n"_s;
}

QString FrmWatchCenter::Details() {
    // Reads the shared record that the saving code fills (Shelter売上伝票 does this for sales slips).
    // A missing date or customer prints as empty text.
    const WatchCenterInfoRec& w = WatchCenterInfo;
    QString s = u"処理区分　　  :  "_s + w.処理区分 + u"\r\n\r\n"_s;
    // For example, a failed sales save gives four lines: kind, slip number, date and customer. A
    // receipt gives the kind and the date, and any other kind gives the kind line only.
    if (w.処理区分 == kSalesKind) {
        s += u"伝票番号　　  :  "_s + w.伝票番号 + u"\r\n"_s;
        s += u"日　　　付　　  :  "_s + w.日付.value_or(QString()) + u"\r\n"_s;
        s += u"顧客名　　　   :  "_s + w.顧客名.value_or(QString()) + u"\r\n"_s;
    } else if (w.処理区分 == kReceiptKind) {
        s += u"日　　　付　　  :  "_s + w.日付.value_or(QString()) + u"\r\n"_s;
    }
    return s;
}

void FrmWatchCenter::Form_Load() {
    LblTitleMsg->setText(TitleMessage());
    LblProcName->setText(Details());
    // When the failed save was a sales slip, any open Uden window is unloaded before the user
    // chooses; 再表示 later shows Uden again.
    if (WatchCenterInfo.処理区分 == kSalesKind)
        if (Form* uden = Form::Find(u"Uden"_s)) uden->Unload();
}

namespace {
void closeHint() {
    // Closes the Hint window if one is open; a Find that finds nothing means there is no such
    // window.
    if (Form* hint = Form::Find(u"Hint"_s)) hint->Unload();
}
}  // namespace

void FrmWatchCenter::cmd再表示_Click() {
    const QString kind = WatchCenterInfo.処理区分;
    if (kind == kSalesKind) {
        // The flag is set before Uden is shown, so it is already in place when that window loads.
        WatchCenterInfo.売上伝票再表示 = true;
        Unload();
        ShowForm(u"Uden"_s);
    } else if (kind == kReceiptKind) {
        WatchCenterInfo.入金伝票再表示 = true;
        Unload();
        ShowForm(u"Nden"_s);
    }
}

void FrmWatchCenter::cmdキャンセル_Click() {
    const QString kind = WatchCenterInfo.処理区分;
    // A DbError from the clearing skips Unload. The window therefore stays open after the failure
    // is reported, and the user can try again or close it.
    try {
        if (kind == kSalesKind) {
            Clear売上伝票バック();
            WatchCenterInfo.売上伝票再表示 = false;
            Unload();
        } else if (kind == kReceiptKind) {
            Clear入金伝票バック();
            WatchCenterInfo.入金伝票再表示 = false;
            closeHint();
            Unload();
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"控えの消去"_s);
    }
}

// Leaves the backup and the re-show flags as they are; only the hint window and this window close.
void FrmWatchCenter::cmd閉じる_Click() {
    closeHint();
    Unload();
}
