#pragma once
// Popup menus for controls.
#include "platform/rtl/Classes.h"
#include "platform/ui/Graphics.h"
#include <QPointer>
#include <memory>
#include <vector>

class QMenu;

namespace tarvik {

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner = nullptr);
    const String& GetCaption() const { return fCaption; }
    void SetCaption(const String& Value) { fCaption = Value; }
    bool GetEnabled() const { return fEnabled; }
    void SetEnabled(bool Value) { fEnabled = Value; }
    bool GetChecked() const { return fChecked; }
    void SetChecked(bool Value) { fChecked = Value; }
    const TNotifyEvent& GetOnClick() const { return fOnClick; }
    void SetOnClick(TNotifyEvent Value) { fOnClick = std::move(Value); }
    virtual void Click();

private:
    String fCaption;
    bool fEnabled = true;
    bool fChecked = false;
    TNotifyEvent fOnClick;
};

// A context menu. Items are owned by the menu (Add) or by anyone else.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner = nullptr);
    ~TPopupMenu() override;

    bool GetAutoPopup() const { return fAutoPopup; }
    void SetAutoPopup(bool Value) { fAutoPopup = Value; }
    // The control that asked for the menu last.
    TComponent* GetPopupComponent() const { return fPopupComponent; }
    void SetPopupComponent(TComponent* Value) { fPopupComponent = Value; }

    TMenuItem* Add(const String& Caption, TNotifyEvent OnClick = {});
    Integer Count() const { return static_cast<Integer>(fItems.size()); }
    TMenuItem* Items(Integer Index) const;

    // Shows the menu at screen position X, Y (returns at once; items run their OnClick).
    virtual void Popup(Integer X, Integer Y);
    const TNotifyEvent& GetOnPopup() const { return fOnPopup; }
    void SetOnPopup(TNotifyEvent Value) { fOnPopup = std::move(Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool fAutoPopup = true;
    TComponent* fPopupComponent = nullptr;
    std::vector<TMenuItem*> fItems;
    QPointer<QMenu> fMenu;
    TNotifyEvent fOnPopup;
};

} // namespace tarvik
