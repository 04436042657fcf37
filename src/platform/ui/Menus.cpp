/*
 * Builds popup menus from component items: Add creates and registers an item, Notification drops
 * an item from the list when it is freed, and Popup turns the current list into a fresh QMenu
 * whose actions call each item's Click.
 */
#include "platform/ui/Menus.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/EventGuard.h"
#include <QAction>
#include <QMenu>
#include <algorithm>

namespace tarvik {

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

void TMenuItem::Click()
{
    if (fOnClick) fOnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

TPopupMenu::~TPopupMenu()
{
    // Unregistering from each item stops an item freed later from notifying this destroyed menu.
    if (fMenu) delete fMenu.data();
    for (TMenuItem* item : fItems) item->RemoveFreeNotification(this);
}

TMenuItem* TPopupMenu::Add(const String& Caption, TNotifyEvent OnClick)
{
    auto* item = new TMenuItem(this);
    item->SetCaption(Caption);
    item->SetOnClick(std::move(OnClick));
    fItems.push_back(item);
    item->FreeNotification(this);
    return item;
}

TMenuItem* TPopupMenu::Items(Integer Index) const
{
    // With three items, an Index of 3 or -1 throws.
    if (Index < 0 || Index >= Count()) throw EListError(u"Menu index out of bounds");
    return fItems[static_cast<std::size_t>(Index)];
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        fItems.erase(std::remove(fItems.begin(), fItems.end(), AComponent), fItems.end());
        if (AComponent == fPopupComponent) fPopupComponent = nullptr;
    }
}

void TPopupMenu::Popup(Integer X, Integer Y)
{
    if (fOnPopup) fOnPopup(this);
    if (fMenu) delete fMenu.data();
    fMenu = new QMenu();
    // The menu deletes itself when closed, which nulls the QPointer; a new popup deletes a menu
    // that is still open.
    fMenu->setAttribute(Qt::WA_DeleteOnClose);
    for (TMenuItem* item : fItems) {
        QAction* a = fMenu->addAction(QString::fromStdU16String(item->GetCaption()));
        a->setEnabled(item->GetEnabled());
        a->setCheckable(item->GetChecked());
        a->setChecked(item->GetChecked());
        QPointer<QMenu> menu = fMenu;
        TMenuItem* target = item;
        QObject::connect(a, &QAction::triggered, fMenu, [this, target] {
            // An item freed while the menu is shown has left fItems through Notification, so its
            // action does nothing.
            if (std::find(fItems.begin(), fItems.end(), target) != fItems.end()) GuardEvent([&] { target->Click(); }, target);
        });
    }
    fMenu->popup(QPoint(X, Y));
}

} // namespace tarvik
