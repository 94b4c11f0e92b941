#pragma once

namespace vsc {

// What every property setter of a preview element does: a value equal to the one held does
// nothing at all (this keeps a pass over an unchanged skin free); another is stored, then
// `stored` runs (what follows from the value, such as the element's size), and the element is
// repainted and `changed` emitted. Returns whether the value changed.
template<typename Element, typename T, typename Stored>
bool setElementProperty(Element &element, T &held, const T &value, Stored stored)
{
    if (held == value)
        return false;
    held = value;
    stored();
    element.update();
    emit element.changed();
    return true;
}

template<typename Element, typename T>
bool setElementProperty(Element &element, T &held, const T &value)
{
    return setElementProperty(element, held, value, [] {});
}

} // namespace vsc
