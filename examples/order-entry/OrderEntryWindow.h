#pragma once
// An order-entry window made only of ordinary Qt pieces and the suite's editors: a
// QTableView of orders over a QStandardItemModel, edited in place through the suite's
// item delegate, and beside it a QFormLayout of editors bound to the current order by a
// QDataWidgetMapper. Both edit the same model: what is typed in one shows in the other.
#include <QWidget>

class QDataWidgetMapper;
class QStandardItemModel;
class QTableView;

namespace tarvik {
class TNuvCountryComboBox;
class TNuvCurrencyEdit;
class TNuvDateEdit;
class TNuvIPEdit;
class TNuvItemDelegate;
class TNuvPercentEdit;
class TNuvPosEdit;
class TNuvUICtrl;
class TComponent;
} // namespace tarvik

class TOrderEntryWindow : public QWidget {
public:
    // The model's columns: the form's rows in the same order.
    enum Column { Country, OrderDate, Quantity, Price, Discount, Terminal, ColumnCount };

    explicit TOrderEntryWindow(QWidget* Parent = nullptr);
    ~TOrderEntryWindow() override;

    QStandardItemModel* Model() const { return fModel; }
    QTableView* Table() const { return fTable; }
    QDataWidgetMapper* Mapper() const { return fMapper; }
    // The form's editor of a column.
    QWidget* FormEditor(Column C) const;

private:
    void MakeModel();
    void MakeTable();
    void MakeForm();

    // Owner of the controller and the links (components, not widgets).
    tarvik::TComponent* fComponents = nullptr;
    tarvik::TNuvUICtrl* fUICtrl = nullptr;
    QStandardItemModel* fModel = nullptr;
    QTableView* fTable = nullptr;
    tarvik::TNuvItemDelegate* fDelegate = nullptr;
    QDataWidgetMapper* fMapper = nullptr;
    tarvik::TNuvCountryComboBox* fCountry = nullptr;
    tarvik::TNuvDateEdit* fOrderDate = nullptr;
    tarvik::TNuvPosEdit* fQuantity = nullptr;
    tarvik::TNuvCurrencyEdit* fPrice = nullptr;
    tarvik::TNuvPercentEdit* fDiscount = nullptr;
    tarvik::TNuvIPEdit* fTerminal = nullptr;
};
