// The README's example of the editors in a plain Qt layout, built against the installed
// package and run: the text between the two "[plain-layout]" lines is the README's code.
#include "editors/TarvikDateEdit.h"
#include "editors/TarvikNumEdit.h"
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // [plain-layout]
    QDialog dialog;
    auto* layout = new QFormLayout(&dialog);
    // No owner: the dialog, their Qt parent, deletes them with itself.
    auto* amount = new tarvik::TNuvFloatEdit(nullptr);
    amount->SetParent(&dialog);
    amount->SetDecimalPlaces(2);
    auto* due = new tarvik::TNuvDateEdit(nullptr);
    due->SetParent(&dialog);
    layout->addRow("Amount", amount->Widget());
    layout->addRow("Due", due->Widget());
    amount->SetAsFloat(1234.5);
    dialog.show(); // Enter and the arrows move along Qt's focus chain
    // [plain-layout]
    app.processEvents();
    const bool ok = amount->GetAsFloat() == 1234.5L && layout->rowCount() == 2 && due->Widget()->isVisible();
    std::cout << (ok ? "plain layout ok" : "plain layout wrong") << '\n';
    return ok ? 0 : 1;
}
