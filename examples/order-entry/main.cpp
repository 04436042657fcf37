// An order-entry form beside a table of orders: the suite's editors in a QFormLayout
// bound with QDataWidgetMapper, and the same editors in the table's cells through the
// suite's item delegate.
#include "OrderEntryWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TOrderEntryWindow window;
    window.show();
    return app.exec();
}
