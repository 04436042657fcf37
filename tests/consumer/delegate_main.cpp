// Builds against the item delegate layer of the installed library (Tarvik::qt): a table
// view whose columns edit through links, as the README shows it.
#include "links/nuvlinks.h"
#include "qt/TarvikItemDelegate.h"
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tarvik::TComponent owner(nullptr);
    QStandardItemModel model(3, 3);
    auto* view = new QTableView;
    view->setModel(&model);
    auto* amounts = new tarvik::TNuvFloatEditLink(&owner);
    amounts->SetDecimalPlaces(2);
    auto* dates = new tarvik::TNuvDateEditLink(&owner);
    auto* delegate = new tarvik::TNuvItemDelegate(view);
    delegate->SetColumnLink(1, dates);
    delegate->SetColumnLink(2, amounts);
    delegate->SetOnLinkForIndex([=](const QModelIndex& i) -> tarvik::TEditLink* {
        return i.data(Qt::UserRole).toString() == "date" ? dates : nullptr;
    });
    view->setItemDelegate(delegate);
    const bool ok = delegate->LinkFor(model.index(0, 2)) == amounts;
    delete view;
    return ok ? 0 : 1;
}
