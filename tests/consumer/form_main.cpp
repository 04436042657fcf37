// A form made in Qt Designer, compiled by uic against the installed package: the
// generated code includes the editors' form header and builds them on the dialog.
#include "ui_form.h"
#include <QApplication>
#include <QDialog>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    Ui::PaymentForm ui;
    ui.setupUi(&dialog);
    ui.amount->SetAsFloat(1234.5);
    dialog.show();
    app.processEvents();
    const bool ok = ui.amount->GetAsFloat() == 1234.5L && ui.amount->parentWidget() == &dialog
                    && ui.due->Widget()->isVisible();
    std::cout << (ok ? "designer form ok" : "designer form wrong") << '\n';
    return ok ? 0 : 1;
}
