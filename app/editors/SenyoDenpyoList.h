#pragma once
// The catalogue of the maker's stationery: the work file's 専用伝票 in a
// grid that takes no edits; a double-click shows the row's pictures.
#include "platform/ui/Form.h"

class DataGrid;
class QLabel;

class SenyoDenpyoList : public Form {
    Q_OBJECT
public:
    SenyoDenpyoList();

    DataGrid* TDBGrid;
    QLabel* Label1;

protected:
    void Form_Load() override;

private:
    void showPictures(int row);
};
