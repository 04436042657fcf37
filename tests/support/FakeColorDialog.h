#pragma once
// Answers the colour dialog as a person would, and records what it was shown.
#include "platform/ui/UiDialogs.h"
#include <array>
#include <cstddef>

namespace tarvik::test {

class FakeColorDialog {
public:
    // The person puts the colour into custom slot Slot as well.
    explicit FakeColorDialog(std::size_t Slot = 0) : AnswerSlot(Slot)
    {
        fPrevious = SetColorDialogService([this](TColor& Color, std::array<TColor, 16>& Custom) {
            ++Calls;
            Shown = Color;
            ShownCustom = Custom;
            if (!Confirm) return false;
            Color = Answer;
            Custom[AnswerSlot] = Answer;
            return true;
        });
    }
    ~FakeColorDialog() { SetColorDialogService(fPrevious); }
    FakeColorDialog(const FakeColorDialog&) = delete;
    FakeColorDialog& operator=(const FakeColorDialog&) = delete;

    int Calls = 0;
    bool Confirm = true;
    TColor Answer = RGB(12, 34, 56);
    std::size_t AnswerSlot;
    TColor Shown = clNone;
    std::array<TColor, 16> ShownCustom{};

private:
    TColorDialogService fPrevious;
};

} // namespace tarvik::test
