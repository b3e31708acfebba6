/*
 * A window showing one stationery from the catalogue. The constructor lays out, in twips, a
 * caption label above two framed picture labels side by side, plus a close button. ShowStationery
 * sets the caption and asks StationeryPictures for the No's file names. It then loads the example
 * picture into the left box and the blank picture into the right box, from
 * DataEnv.DenpyoImgFolder.
 */
#include "app/editors/DenpyoImg.h"

#include "app/base/DataEnv.h"
#include "app/editors/StationeryPictures.h"

#include <QLabel>

VKT_REGISTER_FORM(DenpyoImg);

namespace {

// The only button, which unloads the form.
const FormButton<DenpyoImg> kDenpyoImgButtons[] = {
    {0, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {10380, 7680, 1000, 480}},
};

// The file is read as JPG whatever its extension. On failure the box keeps its previous picture.
// On success the picture is scaled once to the box's current inner size, keeping its aspect ratio.
void loadInto(QLabel* box, const QString& path) {
    QPixmap picture;
    if (!picture.load(path, "JPG")) return;
    box->setPixmap(picture.scaled(box->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

DenpyoImg::DenpyoImg() : Form(QStringLiteral("DenpyoImg")) {
    Setup(QStringLiteral("伝票イメージ"), 11520, 8280);
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QString(), {120, 120, 11280, 720}, Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Picture1 = MakeLabel(this, QStringLiteral("Picture1"), QString(), {120, 900, 5580, 6660}, Qt::AlignCenter);
    Picture2 = MakeLabel(this, QStringLiteral("Picture2"), QString(), {5820, 900, 5580, 6660}, Qt::AlignCenter);
    for (QLabel* p : {Picture1, Picture2}) {
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
    }
    SetButtons(this, kDenpyoImgButtons);
}

void DenpyoImg::ShowStationery(const QString& caption, const Value& no) {
    Label1->setText(caption);
    const auto files = StationeryPictures(no);
    // For a No without files only the caption changes, and the two boxes keep the pictures of the
    // previous stationery.
    if (!files) return;
    // The folder and file name are joined with no separator added.
    loadInto(Picture1, DataEnv.DenpyoImgFolder + files->example);
    loadInto(Picture2, DataEnv.DenpyoImgFolder + files->blank);
}
