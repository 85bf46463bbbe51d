// Which loaded binary (program or shared library) a screen's objects come from: the filter by
// which a library's exception handler takes only the errors of its own screens, while the
// program's screens keep the program's handler.
#pragma once

class QObject;

namespace torka::ui {

// True when the class of object, or of one of its parents, is code of the binary that holds
// addressInModule (any function or object of that binary). The class is that of the object as
// built (its type information), so a library's form is its own even though its buttons are
// the platform's classes.
bool IsObjectOfModule(const QObject* object, const void* addressInModule);

} // namespace torka::ui
