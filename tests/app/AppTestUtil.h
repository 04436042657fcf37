#pragma once
// Shared steps of the demonstration window tests.
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include <QDir>
#include <QString>
#include <memory>

namespace tarvik::test {

// Runs the test from a folder and restores the folder and the country table.
class InFolder {
public:
    explicit InFolder(const QString& Dir) : fOld(QDir::currentPath()) { QDir::setCurrent(Dir); }
    ~InFolder()
    {
        QDir::setCurrent(fOld);
        CountryTable.Clear();
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    QString fOld;
};

// Creates the form as Application->CreateForm does (loading state ended, OnCreate run).
inline std::unique_ptr<TForm1> CreateDemoForm()
{
    auto form = std::make_unique<TForm1>(nullptr);
    form->AfterConstruction();
    return form;
}

} // namespace tarvik::test
