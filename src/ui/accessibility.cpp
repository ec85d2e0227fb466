/*
 * Gives Qt a factory that wraps a ByteList in a ByteListAccessible for assistive tools.
 */
#include "accessibility.h"

#include <QAccessible>

#include "bytelist.h"
#include "bytelistaccessible.h"

namespace fr {

namespace {

QAccessibleInterface* ownInterface(const QString& className, QObject* object)
{
    // The text must equal the meta-object's class name, namespace included, or the factory answers
    // nullptr.
    if (className == QLatin1String("fr::ByteList"))
        return new ByteListAccessible(static_cast<ByteList*>(object));
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(ownInterface);
}

}  // namespace fr
