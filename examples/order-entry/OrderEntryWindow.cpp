#include "OrderEntryWindow.h"

#include "appearance/TarvikUICtrl.h"
#include "compute/TarvikCountries.h"
#include "editors/TarvikCountryComboBox.h"
#include "editors/TarvikCurrEdit.h"
#include "editors/TarvikDateEdit.h"
#include "editors/TarvikHexIPEdit.h"
#include "editors/TarvikNumEdit.h"
#include "links/nuvlinks.h"
#include "qt/TarvikItemDelegate.h"

#include <QCoreApplication>
#include <QDataWidgetMapper>
#include <QDate>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

using namespace tarvik;

namespace {

// The country table is read once per program from the file beside it.
void LoadCountryTableOnce()
{
    if (CountryTable.Count() > 0) return;
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/nuvcountry.xml");
    if (!QFile::exists(file)) return; // the pickers then offer no countries
    try {
        LoadCountries(CountryTable, file.toStdU16String());
    } catch (const Exception&) {
        // An unreadable file leaves the table empty, as a missing one does.
    }
}

struct Order {
    const char16_t* Country;
    QDate Date;
    qlonglong Quantity;
    double Price;
    double Discount;
    const char* Terminal;
};

const Order kOrders[] = {
    {u"Switzerland", QDate(2026, 11, 2), 12, 1249.5, 0.05, "10.0.4.21"},
    {u"Germany", QDate(2026, 11, 9), 3, 89.9, 0, "10.0.4.7"},
    {u"Japan", QDate(2026, 12, 1), 40, 12.75, 0.125, "192.168.20.3"},
};

} // namespace

TOrderEntryWindow::TOrderEntryWindow(QWidget* Parent) : QWidget(Parent)
{
    setWindowTitle(QStringLiteral("Orders"));
    LoadCountryTableOnce();
    fComponents = new TComponent(nullptr);
    // One controller for the form and the table: "<empty>" for a value left out.
    fUICtrl = new TNuvUICtrl(fComponents);
    fUICtrl->SetNullStr(u"<empty>");
    MakeModel();
    MakeTable();
    MakeForm();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fTable, 5);
    auto* form = new QWidget(this);
    auto* rows = new QFormLayout(form);
    rows->addRow(QStringLiteral("Customer country"), fCountry->Widget());
    rows->addRow(QStringLiteral("Order date"), fOrderDate->Widget());
    rows->addRow(QStringLiteral("Quantity"), fQuantity->Widget());
    rows->addRow(QStringLiteral("Price"), fPrice->Widget());
    rows->addRow(QStringLiteral("Discount"), fDiscount->Widget());
    rows->addRow(QStringLiteral("Terminal IP"), fTerminal->Widget());
    layout->addWidget(form, 3);
    resize(1040, 300);
}

TOrderEntryWindow::~TOrderEntryWindow()
{
    // The view and its editors go before the links that made them.
    delete fTable;
    fTable = nullptr;
    delete fComponents;
}

void TOrderEntryWindow::MakeModel()
{
    fModel = new QStandardItemModel(0, ColumnCount, this);
    fModel->setHorizontalHeaderLabels({QStringLiteral("Country"), QStringLiteral("Date"), QStringLiteral("Qty"),
                                       QStringLiteral("Price"), QStringLiteral("Discount"),
                                       QStringLiteral("Terminal")});
    // Typed values, as a database would give them: the country by its name, the discount
    // as a fraction (0.05 shows as 5 %).
    for (const Order& o : kOrders) {
        QList<QStandardItem*> row;
        for (const QVariant& v : {QVariant(QString::fromStdU16String(o.Country)), QVariant(o.Date),
                                  QVariant(o.Quantity), QVariant(o.Price), QVariant(o.Discount),
                                  QVariant(QString::fromLatin1(o.Terminal))}) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            row.append(item);
        }
        fModel->appendRow(row);
    }
}

void TOrderEntryWindow::MakeTable()
{
    fTable = new QTableView(this);
    fTable->setModel(fModel);
    fTable->horizontalHeader()->setStretchLastSection(true);
    fTable->verticalHeader()->hide();
    fDelegate = new TNuvItemDelegate(fTable);
    // One link per column; each makes that column's editor in the cell being edited.
    auto link = [this](TNuvStartEditLink* Link) {
        Link->SetUICtrl(fUICtrl);
        return Link;
    };
    fDelegate->SetColumnLink(Country, link(new TNuvCountryComboBoxEditLink(fComponents)));
    fDelegate->SetColumnLink(OrderDate, link(new TNuvDateEditLink(fComponents)));
    fDelegate->SetColumnLink(Quantity, link(new TNuvPosEditLink(fComponents)));
    auto* price = new TNuvCurrencyEditLink(fComponents);
    price->SetDecimalPlaces(2);
    price->SetFormatType(ecfSystem); // the regional currency symbol and layout
    fDelegate->SetColumnLink(Price, link(price));
    auto* discount = new TNuvPercentEditLink(fComponents);
    discount->SetShowPercent(false);
    fDelegate->SetColumnLink(Discount, link(discount));
    fDelegate->SetColumnLink(Terminal, link(new TNuvIPEditLink(fComponents)));
    fTable->setItemDelegate(fDelegate);
    fTable->resizeColumnsToContents();
}

void TOrderEntryWindow::MakeForm()
{
    // No owner: the window, their Qt parent, deletes them with itself.
    auto place = [this](auto* Editor) {
        Editor->SetParent(this);
        Editor->SetUICtrl(fUICtrl);
        return Editor;
    };
    fCountry = place(new TNuvCountryComboBox(nullptr));
    fOrderDate = place(new TNuvDateEdit(nullptr));
    fQuantity = place(new TNuvPosEdit(nullptr));
    fPrice = place(new TNuvCurrencyEdit(nullptr));
    fPrice->SetDecimalPlaces(2);
    fPrice->SetFormatType(ecfSystem);
    fDiscount = place(new TNuvPercentEdit(nullptr));
    fDiscount->SetShowPercent(false);
    fTerminal = place(new TNuvIPEdit(nullptr));

    fMapper = new QDataWidgetMapper(this);
    fMapper->setModel(fModel);
    // Each editor binds through its value property, typed as the model holds it (a
    // QDate, a number, a text); the country column holds the country's name, which is
    // the picker's text.
    fMapper->addMapping(fCountry->Widget(), Country, "currentText");
    fMapper->addMapping(fOrderDate->Widget(), OrderDate);
    fMapper->addMapping(fQuantity->Widget(), Quantity);
    fMapper->addMapping(fPrice->Widget(), Price);
    fMapper->addMapping(fDiscount->Widget(), Discount);
    fMapper->addMapping(fTerminal->Widget(), Terminal);
    // The form follows the table's current row.
    connect(fTable->selectionModel(), &QItemSelectionModel::currentRowChanged, fMapper,
            &QDataWidgetMapper::setCurrentModelIndex);
    fMapper->toFirst();
}

QWidget* TOrderEntryWindow::FormEditor(Column C) const
{
    switch (C) {
    case Country: return fCountry->Widget();
    case OrderDate: return fOrderDate->Widget();
    case Quantity: return fQuantity->Widget();
    case Price: return fPrice->Widget();
    case Discount: return fDiscount->Widget();
    case Terminal: return fTerminal->Widget();
    default: return nullptr;
    }
}
