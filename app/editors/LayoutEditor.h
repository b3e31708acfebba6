#pragma once
// The one frame of every print layout editor: a modeless screen built from
// an editor's description (app/editors/LayoutEditorDesc.h). It loads the
// editor's 印刷フォーム row into its controls, clears them, and saves them
// after a confirmation; the pickers, spinners, swatches, logo and company
// import only change controls. Each editor is registered under its screen
// name ("SetPrnN410") by one loop over the descriptions.
#include "app/editors/LayoutEditorDesc.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <optional>

class QLabel;
class TabStrip;

class LayoutEditor : public Form {
    Q_OBJECT
public:
    explicit LayoutEditor(const LayoutEditorDesc& desc);

    const LayoutEditorDesc& Desc() const { return desc_; }

    void Clear印刷設定();
    void Read印刷設定();
    void Entry印刷設定();

    void cmd登録_Click();
    void cmd読込_Click() { Read印刷設定(); }
    void cmdクリア_Click() { Clear印刷設定(); }
    void cmdロゴ参照_Click();
    void cmd自社情報取込_Click();

    // The aids, by the control they serve (tests drive them as the user's
    // gestures do).
    void PickFont(const QString& box);
    void PickColour(const QString& colour);
    void Spin(const QString& box, int step);

    TabStrip* SSTab1 = nullptr;  // null on an editor of one page
    QLabel* PicLogo = nullptr;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* control(const QString& name) const;
    void build();
    void show(const EditorField& f, const Value& v);
    bool loadLogo(const QString& path);
    bool checkSizes();
    void gather(印刷フォームRec& row) const;

    const LayoutEditorDesc& desc_;
    QHash<QString, QWidget*> controls_;
    // The font field a double-click on a box opens, and whether the box is the name box.
    QHash<QObject*, std::pair<const EditorField*, bool>> pickers_;
    // 0.1 mm boxes: what each showed when loaded, and the twips it was loaded from.
    QHash<QString, std::pair<qint64, Value>> loaded_;
    // The memo as loaded: an unchanged box writes back its own line ends.
    QHash<QString, std::pair<QString, Value>> loadedText_;
    // What the editor's font dialog was last left at.
    FontChoice dialog_;
};
