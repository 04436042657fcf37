// The editors bound by QDataWidgetMapper with Qt's own delegate, and in a plain layout:
// a value the editor refuses never reaches the model, the person sees one real message
// box, and the editor keeps the focus and what was typed. A program that never called
// TApplication::Initialize shows its messages all the same.
#include "editors/EditorsTestUtil.h"
#include "editors/TarvikDateEdit.h"
#include "editors/TarvikDateTimeComboBox.h"
#include "editors/TarvikDateTimeEdit.h"
#include "editors/TarvikHexIPEdit.h"
#include "editors/TarvikNumEdit.h"
#include "support/Ending.h"
#include "support/ModalAnswerer.h"
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace tarvik::test {
namespace {

// A plain window: a whole number 0..100, a date and an IP address bound to one model row
// by a mapper, and a line edit and a button of Qt's own.
class MapperForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        model.setItem(0, 0, new QStandardItem);
        model.setItem(0, 1, new QStandardItem);
        model.setItem(0, 2, new QStandardItem);
        model.setData(model.index(0, 0), 42LL);
        model.setData(model.index(0, 1), QDate(2001, 2, 3));
        model.setData(model.index(0, 2), QStringLiteral("10.0.0.1"));
        auto* layout = new QVBoxLayout(&window);
        number = new TNuvIntEdit(nullptr);
        number->SetParent(&window);
        number->SetBoundLower(0);
        number->SetBoundUpper(100);
        number->SetBoundsEnabled(true);
        date = new TNuvDateEdit(nullptr);
        date->SetParent(&window);
        ip = new TNuvIPEdit(nullptr);
        ip->SetParent(&window);
        other = new QLineEdit(&window);
        submit = new QPushButton(QStringLiteral("Save"), &window);
        for (QWidget* w : {number->Widget(), date->Widget(), ip->Widget(), static_cast<QWidget*>(other),
                           static_cast<QWidget*>(submit)})
            layout->addWidget(w);
        mapper.setModel(&model);
        mapper.addMapping(number->Widget(), 0);
        mapper.addMapping(date->Widget(), 1);
        mapper.addMapping(ip->Widget(), 2);
        QObject::connect(submit, &QPushButton::clicked, &mapper, &QDataWidgetMapper::submit);
        mapper.toFirst();
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The person clicks into the editor, selects all and types Text.
    void TypeInto(TWinControl& Editor, const String& Text)
    {
        QTest::mouseClick(Editor.Widget(), Qt::LeftButton);
        Settle();
        EditorForm::Key(u'A', {ssCtrl});
        EditorForm::Type(Text);
    }
    QVariant Cell(int Column) const { return model.data(model.index(0, Column)); }

    GlobalsGuard globals;
    QStandardItemModel model{1, 3};
    QDataWidgetMapper mapper;
    QWidget window;
    TNuvIntEdit* number = nullptr;
    TNuvDateEdit* date = nullptr;
    TNuvIPEdit* ip = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* submit = nullptr;
};

struct MapperCase {
    const char* Name;
    Ending How;
    QDataWidgetMapper::SubmitPolicy Policy;
};

class MapperRefusal : public MapperForm, public ::testing::WithParamInterface<MapperCase> {};

TEST_P(MapperRefusal, TheModelKeepsItsValueAndThePersonIsTold)
{
    const MapperCase& c = GetParam();
    mapper.setSubmitPolicy(c.Policy);
    struct Entry {
        TWinControl* Editor;
        int Column;
        String Typed;
        const char* Message;
    };
    const Entry entries[] = {
        {number, 0, u"500", "Your entered Value is above the acceptable limit of 100"},
        {date, 1, u"2/31/2001", "Invalid Date 2/31/2001"},
        {ip, 2, u"300.1.1.1", "IP Address Components must be between 0 and 255"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.Column);
        const QVariant before = Cell(e.Column);
        ModalAnswerer boxes;
        TypeInto(*e.Editor, e.Typed);
        switch (c.How) {
        case Ending::Tab: EditorForm::Key(VK_TAB); break;
        case Ending::Enter: EditorForm::Key(VK_RETURN); break;
        case Ending::ClickOther: QTest::mouseClick(other, Qt::LeftButton); break;
        case Ending::ClickSave: QTest::mouseClick(submit, Qt::LeftButton); break;
        default: ADD_FAILURE() << "not a way out of the form's editors: " << Name(c.How); break;
        }
        Settle();
        EXPECT_EQ(Cell(e.Column), before);
        ASSERT_EQ(boxes.Answered(), 1);
        EXPECT_TRUE(boxes.Texts()[0].startsWith(QString::fromLatin1(e.Message))) << boxes.Texts()[0].toStdString();
        EXPECT_TRUE(e.Editor->ContainsFocus());
        EXPECT_EQ(dynamic_cast<TNuvCustomEdit&>(*e.Editor).GetText(), e.Typed);
        // Whatever asks, the value is never one made up from the refused text.
        EXPECT_EQ(e.Editor->Widget()->property("value"), before);
        // Esc-free way out for the next entry: the old value back from the model.
        mapper.revert();
        Settle();
    }
}

const MapperCase kMapperCases[] = {
    {"AutoTab", Ending::Tab, QDataWidgetMapper::AutoSubmit},
    {"AutoClick", Ending::ClickOther, QDataWidgetMapper::AutoSubmit},
    {"AutoEnter", Ending::Enter, QDataWidgetMapper::AutoSubmit},
    {"ManualClickSave", Ending::ClickSave, QDataWidgetMapper::ManualSubmit},
    {"ManualTab", Ending::Tab, QDataWidgetMapper::ManualSubmit},
};
INSTANTIATE_TEST_SUITE_P(Ways, MapperRefusal, ::testing::ValuesIn(kMapperCases),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(MapperForm, AnAcceptedValueReachesTheModelOnce)
{
    ModalAnswerer boxes;
    TypeInto(*number, u"77");
    EditorForm::Key(VK_TAB);
    TypeInto(*date, u"3/4/2005");
    QTest::mouseClick(other, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Cell(0).toLongLong(), 77);
    EXPECT_EQ(Cell(1).toDate(), QDate(2005, 3, 4));
    EXPECT_EQ(boxes.Answered(), 0);
}

// A composite: the date part of the date-time editor holds a date it refuses; the Save
// button of a manually submitting form writes nothing made up from it.
TEST(MapperComposite, APartsRefusedTextNeverReachesTheModel)
{
    GlobalsGuard globals;
    UseEnglishFormat();
    QStandardItemModel model(1, 1);
    const QDateTime stored(QDate(2001, 2, 3), QTime(4, 5, 6));
    model.setData(model.index(0, 0), stored);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* when = new TNuvDateTimeEdit(nullptr);
    when->SetParent(&window);
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    layout->addWidget(when->Widget());
    layout->addWidget(save);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    mapper.addMapping(when->Widget(), 0);
    QObject::connect(save, &QPushButton::clicked, &mapper, &QDataWidgetMapper::submit);
    mapper.toFirst();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ModalAnswerer boxes;
    QTest::mouseClick(when->DateEdit()->Widget(), Qt::LeftButton);
    Settle();
    EditorForm::Key(u'A', {ssCtrl});
    EditorForm::Type(u"2/31/2001");
    EXPECT_EQ(when->Widget()->property("value").toDateTime(), stored);
    QTest::mouseClick(save, Qt::LeftButton);
    Settle();
    EXPECT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toDateTime(), stored);
    EXPECT_TRUE(when->DateEdit()->ContainsFocus());
}

// A month picker bound by a mapper: Qt's delegate commits when the focus leaves, before
// the picker's exit. A typed text naming no month never reaches the model; the only month
// starting with the text does.
TEST(MapperPicker, OnlyATextNamingAMonthReachesTheModel)
{
    GlobalsGuard globals;
    UseEnglishFormat();
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 3);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* month = new TNuvMonthComboBox(nullptr);
    month->SetParent(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(month->Widget());
    layout->addWidget(other);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(month->Widget(), 0);
    mapper.toFirst();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(month->GetMonthLong(), u"March");

    ModalAnswerer boxes;
    const auto typeAndLeave = [&](const String& Text, bool DropCompletion) {
        QTest::mouseClick(month->Widget(), Qt::LeftButton);
        Settle();
        EditorForm::Key(u'A', {ssCtrl});
        EditorForm::Type(Text);
        if (DropCompletion) EditorForm::Key(VK_DELETE);
        QTest::mouseClick(other, Qt::LeftButton);
        Settle();
    };
    typeAndLeave(u"zz", false);
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 3);
    ASSERT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(boxes.Texts()[0], QStringLiteral("'zz' is not in the list"));
    EXPECT_TRUE(month->ContainsFocus());
    EXPECT_EQ(month->GetText(), u"zz");

    typeAndLeave(u"Sept", true);
    EXPECT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 9);
    EXPECT_EQ(month->GetText(), u"September");
    EXPECT_FALSE(month->ContainsFocus());
}

} // namespace
} // namespace tarvik::test
