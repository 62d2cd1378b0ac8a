// Built only by the test that checks the core's walls: with the core's include paths a Qt
// header must not be found, so this file must not compile.
#include <QString>

int QtIncludeProbe()
{
    return QString().size();
}
