#pragma once
// The editors in the shape Qt Designer and uic expect of a widget: each is made from its
// Qt parent alone (`new Class(parentWidget)`, as the code uic generates writes it) and has
// a meta-object of its own, so that Designer stores a form with this class name and not
// with the Qt base's. A form made in Designer therefore names these classes; they are the
// suite's editors in every other respect (derived, nothing added).
//
// Made without an owner: the Qt parent deletes the editor with itself (the control's
// destructor unregisters it, so deleting it directly is fine too).
#include "editors/TarvikCalendarEdit.h"
#include "editors/TarvikColorComboBox.h"
#include "editors/TarvikComboBox.h"
#include "editors/TarvikComplexEdit.h"
#include "editors/TarvikCountryComboBox.h"
#include "editors/TarvikCurrComboBox.h"
#include "editors/TarvikCurrEdit.h"
#include "editors/TarvikDateEdit.h"
#include "editors/TarvikDateTimeComboBox.h"
#include "editors/TarvikDateTimeEdit.h"
#include "editors/TarvikDateTimeSpinEdit.h"
#include "editors/TarvikEdit.h"
#include "editors/TarvikFontComboBox.h"
#include "editors/TarvikFractionEdit.h"
#include "editors/TarvikHexIPEdit.h"
#include "editors/TarvikNumEdit.h"
#include "editors/TarvikSpinEdit.h"
#include <QWidget>

namespace tarvik::designer {

// An editor placed on Parent, without an owner.
template <class TEditor>
class TParented : public TEditor {
public:
    explicit TParented(QWidget* Parent = nullptr) : TEditor(static_cast<TComponent*>(nullptr))
    {
        if (Parent) this->SetParent(Parent);
    }
};

class TTarvikEdit : public TParented<tarvik::TTarvikEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvPosEdit : public TParented<tarvik::TNuvPosEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvIntEdit : public TParented<tarvik::TNuvIntEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvPosFloatEdit : public TParented<tarvik::TNuvPosFloatEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvFloatEdit : public TParented<tarvik::TNuvFloatEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvPercentEdit : public TParented<tarvik::TNuvPercentEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvHexEdit : public TParented<tarvik::TNuvHexEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvIPEdit : public TParented<tarvik::TNuvIPEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvIntSpinEdit : public TParented<tarvik::TNuvIntSpinEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvCurrencyEdit : public TParented<tarvik::TNuvCurrencyEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvComplexEdit : public TParented<tarvik::TNuvComplexEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvFractEdit : public TParented<tarvik::TNuvFractEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvYearEdit : public TParented<tarvik::TNuvYearEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvMonthEdit : public TParented<tarvik::TNuvMonthEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvDOWEdit : public TParented<tarvik::TNuvDOWEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvDateEdit : public TParented<tarvik::TNuvDateEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvTimeEdit : public TParented<tarvik::TNuvTimeEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvDateTimeEdit : public TParented<tarvik::TNuvDateTimeEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvYearSpinEdit : public TParented<tarvik::TNuvYearSpinEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvMonthSpinEdit : public TParented<tarvik::TNuvMonthSpinEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvDOWSpinEdit : public TParented<tarvik::TNuvDOWSpinEdit> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvLookUpComboBox : public TParented<tarvik::TNuvLookUpComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvFontComboBox : public TParented<tarvik::TNuvFontComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvColorComboBox : public TParented<tarvik::TNuvColorComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvCountryComboBox : public TParented<tarvik::TNuvCountryComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvMonthComboBox : public TParented<tarvik::TNuvMonthComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvDOWComboBox : public TParented<tarvik::TNuvDOWComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvTZComboBox : public TParented<tarvik::TNuvTZComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

class TNuvEMUComboBox : public TParented<tarvik::TNuvEMUComboBox> {
    Q_OBJECT
public:
    using TParented::TParented;
};

} // namespace tarvik::designer
