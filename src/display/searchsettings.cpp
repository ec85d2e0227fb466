#include "searchsettings.h"

#include <cstdint>
#include <string>

#include "globals.h"

namespace {

// The tolerances the bars offer, in seconds: below the picked time up to a minute, above it up to
// ten seconds.
constexpr int mostBelow = 60;
constexpr int mostAbove = 10;

fr::Control& lowerBar(fr::Form& form)
{
    return fr::control(form, controlNames[HSCROLL1]);
}
fr::Control& upperBar(fr::Form& form)
{
    return fr::control(form, controlNames[HSCROLL2]);
}

// The number fields show the bare position: digits only, no leading blank.
void showPosition(fr::Form& form, fr::Control& bar, const std::string& field)
{
    fr::setText(fr::control(form, field), std::to_string(fr::scrollPosition(bar)));
}

}  // namespace

void MENUSCHSET_ON(fr::Form&)
{
    // Copied before the form opens, since by the time openModal returns the shared values have
    // been overwritten.
    const std::int16_t below = searchToleranceBelow;
    const std::int16_t above = searchToleranceAbove;
    // FORM2_END has already written the positions back; a form that was not accepted undoes that.
    if (fr::openModal(formNames[FORM2]) == 0) {
        searchToleranceBelow = below;
        searchToleranceAbove = above;
    }
}

void FORM2_START(fr::Form& form)
{
    centreOnScreen(form, fr::outerWidth(form), fr::outerHeight(form));
    fr::Control& below = lowerBar(form);
    fr::Control& above = upperBar(form);
    fr::setScrollRange(below, 0, mostBelow);
    fr::setScrollRange(above, 0, mostAbove);
    fr::setScrollSteps(below, 1, 5);
    fr::setScrollSteps(above, 1, 1);
    fr::setScrollPosition(below, searchToleranceBelow);
    fr::setScrollPosition(above, searchToleranceAbove);
    showPosition(form, below, controlNames[TEXT2]);
    showPosition(form, above, controlNames[TEXT3]);
    fr::showForm(form);
}

void HSCROLL1_CHANGE(fr::Form& form)
{
    showPosition(form, lowerBar(form), controlNames[TEXT2]);
}

void HSCROLL2_CHANGE(fr::Form& form)
{
    showPosition(form, upperBar(form), controlNames[TEXT3]);
}

// Accepts the form: any result other than 0 makes MENUSCHSET_ON keep the new tolerances.
void BUTTON4_ON(fr::Form& form)
{
    fr::closeModal(form, -1);
}

// Cancels the form: 0 is the result on which MENUSCHSET_ON puts the old tolerances back.
void BUTTON5_ON(fr::Form& form)
{
    fr::closeModal(form, 0);
}

void FORM2_END(fr::Form& form)
{
    // The narrowing loses nothing while the ranges set in FORM2_START end at 60 and 10. TIMSRCH
    // reads these values at the next search; rows already selected do not change.
    searchToleranceBelow = static_cast<std::int16_t>(fr::scrollPosition(lowerBar(form)));
    searchToleranceAbove = static_cast<std::int16_t>(fr::scrollPosition(upperBar(form)));
}
