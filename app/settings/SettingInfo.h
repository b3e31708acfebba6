#pragma once
// The settings screen: tax, rounding, date display, automatic registration,
// list orders, decimals, indents, line counts, counters, completion notices,
// stock, compaction schedule, and the locations of the data file and of the
// postal dictionary. Its controls are made from the settings table.
#include "app/settings/SettingsTable.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <optional>

class CommandButton;
class ComboBox;
class DateBox;
class NumberBox;
class QCheckBox;
class TabStrip;
class TextBox;

class SettingInfo : public Form {
    Q_OBJECT
public:
    SettingInfo();

    // Every control to its cleared value; the date box takes its patterns
    // from the date display in force.
    void Clear設定();
    // The stored row into the controls; an empty table clears them.
    void Read設定();
    // Saves the settings after a confirmation; true when stored. 登録 passes
    // withLocations: the two locations go in the same transaction, and the
    // counters the user changed are written (never below the stored ones).
    // 削除 stores the defaults only, neither locations nor counters.
    // While the row cannot be read (the data file not open, say) the
    // settings are not stored: 登録 stores the two locations alone, so that a
    // wrong location can be corrected, and 削除 refuses; both say why.
    bool Entry設定(bool withLocations = false);
    void ReadEnv();
    // Entry設定 with the locations, then the shared settings reloaded.
    void cmd登録_Click();
    // The defaults stored, neither locations nor counters.
    void cmd削除_Click();

    // The controls of the settings table by name ("chk商品区分").
    QWidget* control(const QString& name) const { return controls_.value(name); }
    QCheckBox* check(const QString& name) const;
    ComboBox* list(const QString& name) const;
    NumberBox* number(const QString& name) const;
    // What a control shows, as the settings table's values.
    Value valueOf(const 設定Desc& s) const;

    TabStrip* SSTab1;
    DateBox* txt税実施;
    NumberBox *txt税率, *txt税率2;
    TextBox *txtYubinEriaName, *txtDataPath, *txtYubinPath;
    CommandButton *cmdHint, *cmdHint2, *cmdHint3, *Command5, *Command4;

protected:
    void Form_Load() override;

private:
    void build();
    // Every control empty: nothing to show.
    void Blank設定();
    // Stores the two locations on their own; true when stored.
    bool EntryEnvAlone();
    QWidget* makeControl(const 設定Desc& s, QWidget* parent);
    void setValue(const 設定Desc& s, const Value& v);
    void rememberCounters();
    EnvPaths gatherEnv() const;
    void pickFile(TextBox* box, const QString& filter, const QString& title);
    // False, after saying which, when a location names no file.
    static bool locationsExist(const EnvPaths& env);

    QHash<QString, QWidget*> controls_;
    // What each counter box showed when the screen last filled it: a counter
    // the user did not touch is not written back.
    QHash<QString, Value> counterBaseline_;
    // Why the settings row or the locations could not be read at the last load.
    std::optional<DbError> readFailure_, envFailure_;
};
