#pragma once
// A program folder of its own for one test, removed afterwards.
#include <QString>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString dataFolder() const { return dir_.path() + QStringLiteral("/data/"); }
    QString file(const QString& name) const { return dir_.path() + u'/' + name; }
private:
    QTemporaryDir dir_;
};
