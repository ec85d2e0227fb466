// The check marks of the menu items.
#include <QAction>

#include "formstate.h"

namespace fr {

bool menuChecked(Form& form, const std::string& item)
{
    if (!form.menuItems.contains(item)) fatal("no menu item " + item);
    // An item never set reads as unchecked: the lookup adds a false entry.
    return form.menuChecks[item];
}

void setMenuChecked(Form& form, const std::string& item, bool checked)
{
    const auto found = form.menuItems.find(item);
    if (found == form.menuItems.end()) fatal("no menu item " + item);
    // Recorded as well as shown, because buildMenu's handler restores the mark from menuChecks
    // after a click.
    form.menuChecks[item] = checked;
    found->second->setCheckable(true);
    found->second->setChecked(checked);
}

}  // namespace fr
